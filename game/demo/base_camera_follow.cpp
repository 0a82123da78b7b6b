/*
 * Eases the main camera towards a target, a fraction of the remaining distance per call. Awake
 * must find the camera before SetTarget runs, or the offset is left unset; following also needs
 * the active flag, which starts off.
 */
#include "game/demo/base_camera_follow.h"

#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"
#include "engine/time/time.h"

void BaseCameraFollow::Register() { engine::RegisterComponentType<BaseCameraFollow>("BaseCameraFollow"); }

void BaseCameraFollow::Awake() { cameraTranform = engine::SceneManager::Instance().FindObjectByName("Main Camera"); }

void BaseCameraFollow::SetTarget(engine::SceneObject* vTarget) {
  targetTranform = vTarget;
  if (cameraTranform.Get() != nullptr && vTarget != nullptr) offsetPos = {0, 8, -4};
}

void BaseCameraFollow::cameraFollow() {
  engine::SceneObject* camera = cameraTranform.Get();
  engine::SceneObject* target = targetTranform.Get();
  if (camera == nullptr || target == nullptr || !acviteCamera) return;
  // At 60 frames a second this is 4 / 60, so the camera covers about 7% of the gap.
  const float t = engine::Time::deltaTime() * static_cast<float>(smoothing);
  camera->transform().SetPosition(
      engine::Vector3::Lerp(camera->transform().position(), target->transform().position() + offsetPos, t));
}
