#pragma once
// What the event system knows of one pointer (the mouse is pointer -1, a touch its finger
// id), handed to every handler it calls for that pointer.

#include <vector>

#include "engine/scene/math_types.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace engine {

class BaseRaycaster;

struct RaycastResult {
  Ref<SceneObject> gameObject;
  BaseRaycaster* module = nullptr;
  float distance = 0;
  float index = 0;
  int depth = 0;
  int sortingLayer = 0;
  int sortingOrder = 0;
  Vector3 worldPosition;
  Vector3 worldNormal;
  Vector2 screenPosition;
  int displayIndex = 0;

  bool isValid() const { return module != nullptr && gameObject.Get() != nullptr; }
  void Clear() { *this = {}; }
};

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

class PointerEventData {
 public:
  int pointerId = 0;
  Vector2 position;
  Vector2 delta;  // since the last frame
  Vector2 pressPosition;
  Vector2 scrollDelta;
  InputButton button = InputButton::Left;
  int clickCount = 0;
  float clickTime = 0;  // unscaled time of the last press
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;

  Ref<SceneObject> pointerEnter;     // the object under the pointer that took enter
  Ref<SceneObject> pointerPress;     // the object that took the down (and gets the up)
  Ref<SceneObject> rawPointerPress;  // what was under the pointer at the down
  Ref<SceneObject> lastPress;
  Ref<SceneObject> pointerDrag;
  std::vector<Ref<SceneObject>> hovered;  // every object the pointer is inside, deepest first
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;

  // A handler that took the event may say so; the system clears it before each event.
  bool used() const { return used_; }
  void Use() { used_ = true; }
  void Reset() { used_ = false; }
  bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }

 private:
  bool used_ = false;
};

}  // namespace engine
