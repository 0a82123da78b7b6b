#pragma once
// Utils: transform resets, clearing children, a linear range remap and
// AddMissingComponent.

#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Utils {

// The object's component of type T; one is added when it has none.
template <class T>
T* AddMissingComponent(engine::SceneObject* go) {
  if (!go) return nullptr;
  if (T* found = go->GetComponent<T>()) return found;
  return go->AddComponent<T>();
}

// Anchored position (z included) zero, local rotation identity, local scale one; nothing
// for null.
void ResetRectTransform(engine::RectTransform* transform);
// Local position zero, rotation identity, scale one.
void ResetTransform(engine::Transform& transform);
// Destroys every child's object (at the end of the frame).
void ClearAllChild(engine::Transform& transform);
// targetMin + (value - orignalMin) * ((targetMax - targetMin) / (orignalMax - orignalMin)),
// in single precision; an empty source range gives an infinite or undefined result.
float RangeToRange(float value, float orignalMin, float orignalMax, float targetMin, float targetMax);

}  // namespace Utils
