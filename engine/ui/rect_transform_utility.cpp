/*
 * Turns a screen point into a ray, meets it with the rect's plane, and takes the hit into local
 * space, where it can be compared with the rect. Each conversion calls the one before it and
 * passes its failure on. Results are zeroed first and written only once they are known to be
 * finite.
 */
#include "engine/ui/rect_transform_utility.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The determinant of the upper 3x3 of the matrix.
float Determinant3(const Matrix4x4& m) {
  auto a = [&](int r, int c) { return m.At(r, c); };
  return a(0, 0) * (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) - a(0, 1) * (a(1, 0) * a(2, 2) - a(1, 2) * a(2, 0)) +
         a(0, 2) * (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0));
}
}  // namespace

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vector2 p) {
  // With no camera, world x and y are already pixels, so the ray starts there and runs straight
  // along z.
  if (!camera) return {{p.x, p.y, -100}, {0, 0, 1}};
  const Vector3 forward = camera->transform() ? camera->transform()->rotation() * Vector3{0, 0, 1} : Vector3{0, 0, 1};
  // Orthographic rays are parallel: the pixel moves the origin, not the direction.
  if (camera->orthographic()) return {camera->ScreenToWorldPoint({p.x, p.y, camera->nearClipPlane()}), forward};
  const Vector3 eye = camera->transform() ? camera->transform()->position() : Vector3{};
  // In perspective the eye and one point at depth 1 under the pixel fix the direction.
  const Vector3 far = camera->ScreenToWorldPoint({p.x, p.y, 1});
  Vector3 dir = far - eye;
  const float len = dir.Magnitude();
  return {eye, len > 0 ? dir / len : forward};
}

// The determinant is tested as "not greater than", so a NaN matrix is refused along with a
// flattened one.
bool RectTransformUtility::WorldToLocal(const Transform& transform, Vector3 world, Vector3& local) {
  local = {};
  const Matrix4x4 m = transform.localToWorldMatrix();
  // Scaled to (next to) nothing: the inverse would blow up or be meaningless.
  if (!(std::fabs(Determinant3(m)) > 1e-12f)) return false;
  const Vector3 p = m.Inverse().MultiplyPoint(world);
  if (!Finite(p)) return false;
  local = p;
  return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
  worldPoint = {};
  const Transform* t = rect.transform();
  if (!t) return false;
  const Ray ray = ScreenPointToRay(camera, screenPoint);
  const Vector3 normal = t->rotation() * Vector3{0, 0, -1};
  const float denom = Vector3::Dot(normal, ray.direction);
  // The ray runs along the plane, and the division below would blow up.
  if (std::fabs(denom) < 1e-8f) return false;
  // For an unrotated rect at z 0 and an overlay ray from z -100, this is -100 / -1 = 100. The
  // normal's sign cancels out.
  const float distance = Vector3::Dot(normal, t->position() - ray.origin) / denom;
  const Vector3 hit = ray.GetPoint(distance);
  if (!Finite(hit)) return false;
  worldPoint = hit;
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
  localPoint = {};
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
  Vector3 local;
  if (!WorldToLocal(*rect.transform(), world, local)) return false;
  localPoint = local.xy();
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
  const Rect r = rect.rect();
  // All four edges count as inside.
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
  if (!camera) return world.xy();
  return camera->WorldToScreenPoint(world).xy();
}

}  // namespace engine
