/*
 * Implements the vector, hierarchy and camera helpers, which hold no state of their own. The layer
 * functions resolve a name to a number and then walk the scene tree; the searches walk the same
 * tree and stop at the first match. The camera functions build on each other: frustum sides are
 * computed from the field of view, turned into a projection matrix, and handed to the camera.
 */
#include "core/math/math_helper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/display/tag_manager.h"
#include "core/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/renderer_component.h"

namespace {

// NaN and infinities are handled first because printf spells them differently. After that an "e"
// can only be the exponent mark, so raising it to "E" is enough: "1e-05" becomes "1E-05".
std::string FloatText(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  std::string s(buf);
  for (char& c : s)
    if (c == 'e') c = 'E';
  return s;
}

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

// Checks all direct children before going down, so a shallow match beats a deeper one in an
// earlier branch. The target's own name is not compared, and target must not be null.
engine::SceneObject* FindByName(engine::SceneObject* target, std::string_view name) {
  for (engine::Transform* child : target->transform().children())
    if (child->sceneObject()->name() == name) return child->sceneObject();
  for (engine::Transform* child : target->transform().children())
    if (engine::SceneObject* found = FindByName(child->sceneObject(), name)) return found;
  return nullptr;
}

}  // namespace

std::string MathHelper::ToString2(const Vector3& a) {
  return "(" + FloatText(a.x) + "," + FloatText(a.y) + "," + FloatText(a.z) + ")";
}

// A positive quarter turn takes +x to -z: (1,0,0) becomes (0,0,-1), because z receives -s * v.x.
MathHelper::Vector3 MathHelper::RotateY(const Vector3& v, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  return {c * v.x + s * v.z, v.y, c * v.z - s * v.x};
}

// Tests the sign of the triple product of the upper 3x3 columns. For the identity, x cross y is z
// and the dot product is 1, so it is no mirror; negating one column makes it -1.
bool MathHelper::isMirror(const Matrix4x4& m) {
  const Vector3 c0(m.At(0, 0), m.At(1, 0), m.At(2, 0));
  const Vector3 c1(m.At(0, 1), m.At(1, 1), m.At(2, 1));
  const Vector3 c2(m.At(0, 2), m.At(1, 2), m.At(2, 2));
  return Vector3::Dot(Vector3::Cross(c0, c1).Normalized(), c2.Normalized()) < 0;
}

MathHelper::Vector2 MathHelper::Lerp(const Vector2& left, const Vector2& right, float t) {
  t = Clamp01(t);
  return {left.x + (right.x - left.x) * t, left.y + (right.y - left.y) * t};
}

MathHelper::Vector3 MathHelper::Lerp(const Vector3& left, const Vector3& right, float t) {
  t = Clamp01(t);
  return {left.x + (right.x - left.x) * t, left.y + (right.y - left.y) * t, left.z + (right.z - left.z) * t};
}

MathHelper::Vector4 MathHelper::Lerp(const Vector4& left, const Vector4& right, float t) {
  t = Clamp01(t);
  return {left.x + (right.x - left.x) * t, left.y + (right.y - left.y) * t, left.z + (right.z - left.z) * t,
          left.w + (right.w - left.w) * t};
}

// The name is copied into a std::string because the lookup takes a C string and a string_view need
// not end in a null.
int MathHelper::LayerOf(std::string_view layerName) {
  const int layer = TagManager::Layer::NameToLayer(std::string(layerName).c_str());
  if (layer < 0) LOG::Error("未知的层:" + std::string(layerName), true);
  return layer;
}

void MathHelper::SetLayer(engine::SceneObject* obj, std::string_view layerName, bool bFileSkillIndicator) {
  // Tested before the lookup, so a skipped call does not log an unknown name.
  if (bFileSkillIndicator) return;
  const int layer = LayerOf(layerName);
  if (layer >= 0) SetLayerRecursively(obj, layer, false);
}

void MathHelper::SetLayer(engine::SceneObject* obj, int layer, bool bFileSkillIndicator) {
  SetLayerRecursively(obj, layer, bFileSkillIndicator);
}

void MathHelper::SetLayerRecursively(engine::SceneObject* obj, int layer, bool bFileSkillIndicator) {
  if (bFileSkillIndicator || !obj) return;
  obj->SetLayer(layer);
  for (engine::Transform* child : obj->transform().children()) SetLayerRecursively(child->sceneObject(), layer, false);
}

engine::SceneObject* MathHelper::FindSubObject(engine::SceneObject* target, std::string_view path) {
  if (!target) return nullptr;
  if (path.find('/') != std::string_view::npos) return target->Find(path);
  return FindByName(target, path);
}

MathHelper::Matrix4x4 MathHelper::PerspectiveOffCenter(float left, float right, float bottom, float top, float near,
                                                      float far) {
  // Cleared first, since only seven of the sixteen entries are written below.
  Matrix4x4 m;
  for (auto& column : m.m)
    for (float& e : column) e = 0;
  // m.m is [column][row].
  m.m[0][0] = 2 * near / (right - left);
  // These two terms shift the picture off the axis; both are zero when the sides are symmetric.
  m.m[2][0] = (right + left) / (right - left);
  m.m[1][1] = 2 * near / (top - bottom);
  m.m[2][1] = (top + bottom) / (top - bottom);
  // With the next line this maps near to -1 and far to 1 after the divide. For near 1 and far 3
  // the entries are -2 and -3, so z = -1 gives (2 - 3) / 1 = -1 and z = -3 gives (6 - 3) / 3 = 1.
  m.m[2][2] = (far + near) / (near - far);
  m.m[3][2] = 2 * far * near / (near - far);
  // Makes the clip w equal to -z, so the view looks down negative z.
  m.m[2][3] = -1;
  return m;
}

MathHelper::Frustum MathHelper::OffsetXFrustum(float fieldOfViewDegrees, float aspect, float near, float offsetX) {
  const float h = 2 * std::tan(fieldOfViewDegrees * 0.017453292f * 0.5f) * near;
  const float w = h * aspect;
  offsetX = std::clamp(offsetX, -1.0f, 1.0f);
  // The width stays w whatever the offset; both sides move together. With w = 4 and offset 0.5,
  // right is (4 - 2) / 2 = 1 and left is -3.
  const float right = (w - offsetX * w) * 0.5f;
  return {right - w, right, -h / 2, h / 2};
}

// Defined here because the search needs the complete renderer type, which the header only
// forward-declares.
engine::RendererComponent* MathHelper::GetRendererInChildren(engine::SceneObject* obj) {
  return FindInChildren<engine::RendererComponent>(obj);
}

bool MathHelper::IsInCameraView(const engine::Camera* cam, const Vector3& worldPos) {
  if (!cam || !cam->transform()) return false;
  // A point level with the camera's own z is rejected too, before any projection is done.
  if (worldPos.z - cam->transform()->position().z <= 0) return false;
  const Vector3 vp = cam->WorldToViewportPoint(worldPos);
  return vp.x >= 0 && vp.x <= 1 && vp.y >= 0 && vp.y <= 1;
}

void MathHelper::SetOffsetX(engine::Camera* camera, float offsetX) {
  if (!camera) return;
  const Frustum f = OffsetXFrustum(camera->fieldOfView(), camera->aspect(), camera->nearClipPlane(), offsetX);
  // The near distance used to size the sides must be the one given to the matrix, or the field of
  // view would change.
  SetPerspectiveOffCenter(camera, f.left, f.right, f.bottom, f.top, camera->nearClipPlane(), camera->farClipPlane());
}

void MathHelper::SetPerspectiveOffCenter(engine::Camera* camera, float left, float right, float bottom, float top,
                                         float near, float far) {
  if (!camera) return;
  camera->SetProjectionMatrix(PerspectiveOffCenter(left, right, bottom, top, near, far));
}
