/*
 * Places a camera behind its target from the target's position and yaw. LateUpdate eases yaw and
 * height, steps back by distance along the eased yaw, then turns to face the target from the new
 * position. Without a target it leaves the transform alone.
 */
#include "game/demo/smooth_follow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/math_types.h"
#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"
#include "engine/time/time.h"

namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

// The rotation whose forward (+z) points along dir, kept upright.
engine::Quaternion LookRotation(engine::Vector3 dir) {
  const float flat = std::sqrt(dir.x * dir.x + dir.z * dir.z);
  const float yaw = std::atan2(dir.x, dir.z) * kDegrees;
  // Negated because a positive pitch looks down: a direction of (0, -5, 10) gives about +26.6
  // degrees.
  const float pitch = -std::atan2(dir.y, flat) * kDegrees;
  return engine::Quaternion::Euler({pitch, yaw, 0});
}

}  // namespace

void SmoothFollow::Register() { engine::RegisterComponentType<SmoothFollow>("SmoothFollow"); }

float SmoothFollow::LerpAngle(float from, float to, float t) {
  // From 350 to 10 the raw difference -340 becomes +20, so halfway is 360; the result is not
  // wrapped back below 360.
  float delta = std::fmod(to - from, 360.0f);
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  return from + delta * std::clamp(t, 0.0f, 1.0f);
}

void SmoothFollow::LateUpdate() {
  engine::SceneObject* t = target.Get();
  if (t == nullptr) return;
  const engine::Vector3 targetPos = t->transform().position();
  const float wantedAngle = t->transform().eulerAngles().y;
  const float wantedHeight = targetPos.y + height;
  const float dt = engine::Time::deltaTime();
  const engine::Vector3 own = transform()->position();
  const float angle = LerpAngle(transform()->eulerAngles().y, wantedAngle, rotationDamping * dt);
  const float h = own.y + (wantedHeight - own.y) * heightDamping * dt;
  const engine::Vector3 forward = engine::Quaternion::Euler({0, angle, 0}) * engine::Vector3{0, 0, 1};
  // The position must be final before LookRotation takes its direction from it.
  engine::Vector3 pos = targetPos - forward * distance;
  pos.y = h;
  transform()->SetPosition(pos);
  transform()->SetRotation(LookRotation(targetPos - pos));
}
