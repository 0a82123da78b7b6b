#pragma once
// Colliders: the shapes of a body. A collider belongs to the nearest Rigidbody2D on its
// object or above it; without one it is static (a body of its own that follows its
// transform). Sizes and offsets are in the object's local pixels, scaled by its
// transform's scale. Changing a shape's values rebuilds it at once.
//
// PolygonCollider2D takes a convex outline (split into pieces of at most eight corners);
// a concave outline makes no shape and logs an error naming the object.

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/component.h"
#include "engine/scene/math_types.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

template <>
struct EnumNames<CapsuleDirection2D> {
  static constexpr std::pair<CapsuleDirection2D, std::string_view> values[] = {
      {CapsuleDirection2D::Vertical, "Vertical"}, {CapsuleDirection2D::Horizontal, "Horizontal"}};
};

class Collider2D : public Behaviour {
 public:
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool on);
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset);
  float friction() const { return friction_; }
  void SetFriction(float friction);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  // The body the collider is part of (null for a static collider).
  Rigidbody2D* attachedRigidbody() const { return attached_; }
  // Whether the collider has shapes in the world now.
  bool hasShapes() const { return !fixtures_.empty(); }
  // True when the world point lies inside one of the shapes.
  bool OverlapPoint(Vector2 point) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Drops the shapes and makes them again from the current values and transforms.
  void Rebuild();

 protected:
  // One shape in the collider's own unscaled local pixels, before offset and scale.
  struct LocalShape {
    enum Kind { Circle, Polygon } kind = Polygon;
    Vector2 center;  // circle
    float radius = 0;  // circle radius, or the rounding of a polygon
    std::vector<Vector2> points;  // polygon, counter-clockwise or clockwise
    bool scaleRadius = true;
    bool inset = true;  // polygon: keep Box2D's skin inside the outline
  };
  virtual void BuildShapes(std::vector<LocalShape>& out) const = 0;
  template <class T>
  static auto FieldsOf();  // the shared template fields, for registration

  bool isTrigger_ = false;
  Vector2 offset_;
  float friction_ = 0.4f;
  float bounciness_ = 0;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;
  void Attach();
  void Detach();
  Rigidbody2D* FindBody() const;

  Rigidbody2D* attached_ = nullptr;
  b2Body* ownBody_ = nullptr;  // the static body of a collider without a Rigidbody2D
  BodyLink ownLink_;
  std::vector<b2Fixture*> fixtures_;
};

class BoxCollider2D : public Collider2D {
 public:
  static void Register();  // "BoxCollider2D": enabled, isTrigger, offset, friction, bounciness, size, edgeRadius
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size);
  float edgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float r);

 protected:
  void BuildShapes(std::vector<LocalShape>& out) const override;

 private:
  Vector2 size_{1, 1};
  float edgeRadius_ = 0;
};

class CircleCollider2D : public Collider2D {
 public:
  static void Register();  // "CircleCollider2D": the shared fields and radius
  float radius() const { return radius_; }
  void SetRadius(float r);

 protected:
  void BuildShapes(std::vector<LocalShape>& out) const override;

 private:
  float radius_ = 0.5f;
};

class CapsuleCollider2D : public Collider2D {
 public:
  static void Register();  // "CapsuleCollider2D": the shared fields, size and direction
  Vector2 size() const { return size_; }
  void SetSize(Vector2 size);
  CapsuleDirection2D direction() const { return direction_; }
  void SetDirection(CapsuleDirection2D d);

 protected:
  void BuildShapes(std::vector<LocalShape>& out) const override;

 private:
  Vector2 size_{0.5f, 1};
  CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

class PolygonCollider2D : public Collider2D {
 public:
  static void Register();  // "PolygonCollider2D": the shared fields and points
  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(std::vector<Vector2> points);

  // Whether the outline is a simple convex polygon with at least three corners.
  static bool IsConvex(const std::vector<Vector2>& points);

 protected:
  void BuildShapes(std::vector<LocalShape>& out) const override;

 private:
  std::vector<Vector2> points_;
};

}  // namespace engine
