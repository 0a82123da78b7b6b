/*
 * Puts transforms back to their neutral state, destroys the children of a transform and maps a
 * number from one range to another.
 */
#include "core/util/utils.h"

#include <vector>

namespace Utils {

void ResetRectTransform(engine::RectTransform* transform) {
  if (!transform || !transform->transform()) return;
  transform->SetAnchoredPosition3D(engine::Vector3{0, 0, 0});
  transform->transform()->SetLocalRotation(engine::Quaternion::Identity());
  transform->transform()->SetLocalScale(engine::Vector3{1, 1, 1});
}

void ResetTransform(engine::Transform& transform) {
  transform.SetLocalPosition(engine::Vector3{0, 0, 0});
  transform.SetLocalRotation(engine::Quaternion::Identity());
  transform.SetLocalScale(engine::Vector3{1, 1, 1});
}

void ClearAllChild(engine::Transform& transform) {
  // The children are listed first so that destroying them cannot disturb the walk.
  std::vector<engine::SceneObject*> children;
  for (engine::Transform* child : transform.children()) children.push_back(child->sceneObject());
  for (engine::SceneObject* child : children) engine::Destroy(child);
}

// Nothing is clamped: with 0 to 10 mapped onto 100 to 200, a value of 12 gives 100 + 12 * 10 =
// 220.
float RangeToRange(float value, float orignalMin, float orignalMax, float targetMin, float targetMax) {
  return targetMin + (value - orignalMin) * ((targetMax - targetMin) / (orignalMax - orignalMin));
}

}  // namespace Utils
