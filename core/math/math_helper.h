#pragma once
// MathHelper: vector helpers for 3D scenes (dot products, the XZ plane, interpolation, a
// rotation about y), a mirror test for matrices, layer setting down a hierarchy, searches
// for a component below an object, and camera projections.
//
// The camera functions take the host's Camera and the renderer search its
// RendererComponent; the particle and mesh variants stay templates over a component type,
// since the host draws no such kinds.

#include <string>
#include <string_view>

#include "engine/scene/math_types.h"
#include "engine/scene/scene_object.h"

namespace engine {
class Camera;
class RendererComponent;
}

class MathHelper {
 public:
  using Vector2 = engine::Vector2;
  using Vector3 = engine::Vector3;
  using Vector4 = engine::Vector4;
  using Matrix4x4 = engine::Matrix4x4;

  static float Dot3(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static float Dot3(const Vector3& a, const Vector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static float DotXZ(const Vector3& a, const Vector3& b) { return a.x * b.x + a.z * b.z; }
  static Vector3 Mul(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 Mul(const Vector3& a, const Vector3& b, float f) {
    return {a.x * b.x * f, a.y * b.y * f, a.z * b.z * f};
  }
  static float XZSqrMagnitude(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
  }
  static Vector2 xz(const Vector3& a) { return {a.x, a.z}; }
  // "(x,y,z)" with each component in the platform's default float text (7 significant
  // digits, "1E-05" style exponents).
  static std::string ToString2(const Vector3& a);
  static Vector3 toVec3(const Vector4& a) { return {a.x, a.y, a.z}; }
  static Vector4 toVec4(const Vector3& v, float a) { return {v.x, v.y, v.z, a}; }

  // Rotation about the y axis by angle radians.
  static Vector3 RotateY(const Vector3& v, float angle);
  // The first two columns' cross product points away from the third column.
  static bool isMirror(const Matrix4x4& m);

  // Component-wise, t clamped to [0, 1].
  static Vector2 Lerp(const Vector2& left, const Vector2& right, float t);
  static Vector3 Lerp(const Vector3& left, const Vector3& right, float t);
  static Vector4 Lerp(const Vector4& left, const Vector4& right, float t);

  // Layers: the object and all its descendants, depth-first; nothing when
  // bFileSkillIndicator is set. A layer name goes through the project's layer table; an
  // unknown name is logged and changes nothing.
  static void SetLayer(engine::SceneObject* obj, std::string_view layerName, bool bFileSkillIndicator);
  static void SetLayer(engine::SceneObject* obj, int layer, bool bFileSkillIndicator);
  static void SetLayerRecursively(engine::SceneObject* obj, int layer, bool bFileSkillIndicator);
  // The same, except that the object itself takes layerParticles when it carries a
  // ParticleSystem component.
  template <class ParticleSystem>
  static void SetLayer(engine::SceneObject* obj, std::string_view layerName, std::string_view layerNameParticles,
                       bool flag) {
    const int layer = LayerOf(layerName);
    const int particles = LayerOf(layerNameParticles);
    if (layer < 0 || particles < 0) return;
    SetLayerRecursively<ParticleSystem>(obj, layer, particles, flag);
  }
  template <class ParticleSystem>
  static void SetLayer(engine::SceneObject* obj, int layer, int layerParticles, bool flag) {
    SetLayerRecursively<ParticleSystem>(obj, layer, layerParticles, flag);
  }
  template <class ParticleSystem>
  static void SetLayerRecursively(engine::SceneObject* obj, int layer, int layerParticles, bool flag) {
    if (flag || !obj) return;
    for (engine::Transform* child : obj->transform().children()) SetLayerRecursively(child->sceneObject(), layer, false);
    obj->SetLayer(obj->GetComponent<ParticleSystem>() ? layerParticles : layer);
  }

  // The object's own renderer, else the first one depth-first among its children in
  // child order (inactive ones included); null when there is none.
  static engine::RendererComponent* GetRendererInChildren(engine::SceneObject* obj);
  // The same search for the two mesh renderer kinds, named by the host's types.
  template <class SkinnedMeshRenderer>
  static SkinnedMeshRenderer* GetSkinnedMeshRendererInChildren(engine::SceneObject* obj) {
    return FindInChildren<SkinnedMeshRenderer>(obj);
  }
  template <class MeshRenderer>
  static MeshRenderer* GetMeshRendererInChildren(engine::SceneObject* obj) {
    return FindInChildren<MeshRenderer>(obj);
  }

  // A path with "/" is looked up below target; a plain name among target's direct
  // children first, then depth-first in each child in order.
  static engine::SceneObject* FindSubObject(engine::SceneObject* target, std::string_view path);

  // The off-centre perspective projection (OpenGL's frustum matrix).
  static Matrix4x4 PerspectiveOffCenter(float left, float right, float bottom, float top, float near, float far);
  // The frustum sides of a camera shifted sideways by offsetX (clamped to [-1, 1]): 0 is
  // centred, 1 wholly left of the axis, -1 wholly right.
  struct Frustum {
    float left, right, bottom, top;
  };
  static Frustum OffsetXFrustum(float fieldOfViewDegrees, float aspect, float near, float offsetX);

  // False for a point not in front of the camera along world z; else whether its viewport
  // x and y both lie in [0, 1]. False for a null camera.
  static bool IsInCameraView(const engine::Camera* cam, const Vector3& worldPos);
  // Shifts a perspective camera's frustum sideways (see OffsetXFrustum), keeping its clip
  // distances. Nothing for a null camera.
  static void SetOffsetX(engine::Camera* camera, float offsetX);
  // Gives the camera the off-centre perspective projection. Nothing for a null camera.
  static void SetPerspectiveOffCenter(engine::Camera* camera, float left, float right, float bottom, float top,
                                      float near, float far);

 private:
  template <class Kind>
  static Kind* FindInChildren(engine::SceneObject* obj) {
    if (!obj) return nullptr;
    if (auto* own = obj->GetComponent<Kind>()) return own;
    for (engine::Transform* child : obj->transform().children())
      if (auto* found = FindInChildren<Kind>(child->sceneObject())) return found;
    return nullptr;
  }
  // The layer of a name, or -1 (logged) for an unknown one.
  static int LayerOf(std::string_view layerName);
};
