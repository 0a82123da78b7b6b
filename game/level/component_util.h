#pragma once
// The functions the level components share: colour index and colour tests from names,
// the selected-character test, a layer-mask test, the nearest checkpoint and the advance
// to the next level.

#include <cstdint>

#include "engine/scene/math_types.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

struct ComponentUtil {
  // 1 to 4 from the name of the component's point (its parent): the first of "1", "2",
  // "3", "4" that the name contains; 1 when none is.
  static int getColorIndex(const engine::Component* component);
  static bool isParentBlue(const engine::Component* component);
  static bool isBlue(const engine::SceneObject* object);
  static bool isRed(const engine::SceneObject* object);
  // The object is the character now selected.
  static bool collIsNowPlayer(const engine::SceneObject* object);
  // The object's layer is in the mask (layer 31 never is).
  static bool checkLayerInWhat(const engine::SceneObject* object, std::int32_t mask);
  // The checkpoint nearest to p (the first of equally near ones), at p's depth; p itself
  // when the level has none.
  static engine::Vector3 getRebornPosition(engine::Vector3 p);
  // After a win: the next level is placed, or the main screen opens after the last one.
  static void GoNextLevel();
  static bool isAllKeyGet();
};
