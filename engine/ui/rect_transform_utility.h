#pragma once
// Between screen points (pixels, origin at the bottom-left, y up) and points on a rect
// transform's plane. A null camera means a screen-space overlay canvas, where world x and
// y are screen pixels.
//
// A conversion that has no answer (the view runs along the plane, or the rect is scaled to
// nothing so its local space does not exist) returns false and leaves the point at zero;
// it never yields a NaN or an infinity.

#include "engine/scene/math_types.h"
#include "engine/scene/rect_transform.h"

namespace engine {

class Camera;

struct Ray {
  Vector3 origin;
  Vector3 direction;
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class RectTransformUtility {
 public:
  static Ray ScreenPointToRay(const Camera* camera, Vector2 screenPoint);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                 Vector3& worldPoint);
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                 Vector2& localPoint);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera);
  static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
  // A world point into the transform's local space; false (and zero) when its scale
  // leaves no local space.
  static bool WorldToLocal(const Transform& transform, Vector3 world, Vector3& local);
};

}  // namespace engine
