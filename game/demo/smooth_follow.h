#pragma once
// SmoothFollow: a chase camera. Late each frame it eases its turn about the vertical axis
// and its height towards the target's, stands `distance` behind the target and looks at it.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class SceneObject;
}

class SmoothFollow : public engine::Behaviour {
 public:
  static void Register();

  void LateUpdate() override;

  // Set by the scene that places it.
  engine::Ref<engine::SceneObject> target;
  float distance = 10;
  float height = 5;
  float rotationDamping = 0;
  float heightDamping = 0;

  // Interpolation between two angles in degrees along the shorter way.
  static float LerpAngle(float from, float to, float t);
};
