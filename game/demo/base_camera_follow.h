#pragma once
// BaseCameraFollow: a base for cameras that follow a target. It finds "Main Camera" when
// made; its owner or subclass calls cameraFollow() once a frame while it is active.

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/math_types.h"
#include "engine/scene/ref.h"

namespace engine {
class SceneObject;
}

class BaseCameraFollow : public engine::Behaviour {
 public:
  static void Register();

  void Awake() override;

  void SetTarget(engine::SceneObject* vTarget);
  bool ActiveCamera() const { return acviteCamera; }
  void SetActiveCamera(bool on) { acviteCamera = on; }
  engine::SceneObject* MainCameraTrans() const { return cameraTranform.Get(); }
  // Eases the camera towards the target + offsetPos by frame time × smoothing.
  void cameraFollow();

 protected:
  engine::Ref<engine::SceneObject> cameraTranform;
  engine::Ref<engine::SceneObject> targetTranform;
  engine::Vector3 offsetPos;
  std::int32_t smoothing = 4;
  bool acviteCamera = false;
};
