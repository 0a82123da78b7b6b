/*
 * Turns collider values into Box2D fixtures. Enabling a collider runs Attach, which picks a body,
 * asks the subclass's BuildShapes for outlines in local pixels and converts them to the body's
 * frame in metres; disabling or destroying it runs Detach. Setters that alter geometry go through
 * Rebuild, which is Detach followed by Attach, while trigger, friction and bounciness are written
 * to the live fixtures. The fixtures belong either to a Rigidbody2D's body or to a static body the
 * collider owns, and Detach frees them differently in each case.
 */
#include "engine/physics/colliders.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/log/log_store.h"
#include "engine/physics/box2d_units.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"

namespace engine {

using physics_detail::kDegPerRad;
using physics_detail::ToMetres;

namespace {

// Positive when the path from o through a to b turns left, negative when it turns right, zero when
// the three points lie on one line.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Signed area by the shoelace sum: positive for counter-clockwise corners, negative for clockwise
// ones.
float Area(const b2Vec2* v, int n) {
  float a = 0;
  for (int i = 0; i < n; ++i) a += b2Cross(v[i], v[(i + 1) % n]);
  return 0.5f * a;
}

// Moves every edge of a convex outline inwards by r; false when the outline is too small
// for it. Box2D keeps a skin of its polygon radius around a polygon, so the outline is
// inset by that much to keep the collider's outer edge where its values put it.
bool Inset(b2Vec2* v, int n, float r) {
  // The normals below point outward for counter-clockwise corners, so a clockwise outline is
  // reversed first.
  if (Area(v, n) < 0) std::reverse(v, v + n);
  b2Vec2 out[b2_maxPolygonVertices];
  for (int i = 0; i < n; ++i) {
    const b2Vec2 prev = v[(i + n - 1) % n], cur = v[i], next = v[(i + 1) % n];
    b2Vec2 e0 = cur - prev, e1 = next - cur;
    // Normalize returns the length the edge had. At a right-angled corner each end of an edge
    // moves in by r, so a length of 4r still leaves 2r.
    if (e0.Normalize() < 4 * r || e1.Normalize() < 4 * r) return false;
    const b2Vec2 n0(e0.y, -e0.x), n1(e1.y, -e1.x);  // outward for counter-clockwise
    const float d = 1 + b2Dot(n0, n1);
    // The corner's shift grows as d shrinks. d nears zero at a needle-sharp corner, where the two
    // normals almost oppose each other and the shift would shoot far inside.
    if (d < 0.1f) return false;
    // Puts the corner r inside both edges. For a square's lower right corner the normals are (0,
    // -1) and (1, 0) and d is 1, so it moves by (-r, r).
    out[i] = cur - (r / d) * (n0 + n1);
  }
  // Results are gathered in out because each corner needs its neighbours' original positions; on
  // failure v keeps its corner positions.
  std::copy(out, out + n, v);
  return true;
}

}  // namespace

// ---- shared ----

template <class T>
auto Collider2D::FieldsOf() {
  // The casts turn pointers to base members into pointers to members of T, which lets each
  // collider type register the shared fields as its own. The return type is deduced, so this
  // definition must stay ahead of the Register functions.
  return std::make_tuple(Field("isTrigger", static_cast<bool T::*>(&Collider2D::isTrigger_)),
                         Field("offset", static_cast<Vector2 T::*>(&Collider2D::offset_)),
                         Field("friction", static_cast<float T::*>(&Collider2D::friction_)),
                         Field("bounciness", static_cast<float T::*>(&Collider2D::bounciness_)));
}

void Collider2D::SetIsTrigger(bool on) {
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  for (b2Fixture* f : fixtures_) f->SetSensor(on);
}
// The offset is baked into the fixture's corners, so changing it needs new fixtures.
void Collider2D::SetOffset(Vector2 offset) {
  offset_ = offset;
  Rebuild();
}
void Collider2D::SetFriction(float friction) {
  friction_ = friction;
  for (b2Fixture* f : fixtures_) f->SetFriction(friction);
}
void Collider2D::SetBounciness(float bounciness) {
  bounciness_ = bounciness;
  for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness);
}

void Collider2D::OnEnable() { Attach(); }
void Collider2D::OnDisable() { Detach(); }
void Collider2D::OnDestroy() { Detach(); }

// Walks from the collider's own object up through its parents. A Rigidbody2D that has no Box2D
// body at the moment is passed over and the search goes on.
Rigidbody2D* Collider2D::FindBody() const {
  for (SceneObject* o = sceneObject(); o; o = o->parent())
    for (Rigidbody2D* rb : o->GetComponents<Rigidbody2D>())
      if (rb->body_) return rb;
  return nullptr;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
  const b2Vec2 p = ToMetres(point);
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(p)) return true;
  return false;
}

// Does nothing for a collider that has no shapes and is not active, so values can be set before it
// is enabled. The world's rebuilding_ flag is raised just around Detach, to tell this removal from
// a real one, and its former value is put back so that nested rebuilds keep it raised.
void Collider2D::Rebuild() {
  if (!hasShapes() && !isActiveAndEnabled()) return;
  PhysicsWorld& w = PhysicsWorld::Instance();
  const bool was = w.rebuilding_;
  w.rebuilding_ = true;
  Detach();
  w.rebuilding_ = was;
  if (isActiveAndEnabled() && !IsDestroying()) Attach();
}

// A second call finds nothing left and returns, so OnDisable followed by OnDestroy is fine. A
// static collider gives up its whole body; one on a Rigidbody2D removes just its own fixtures and
// has the mass worked out again.
void Collider2D::Detach() {
  if (fixtures_.empty() && !ownBody_) return;
  PhysicsWorld& w = PhysicsWorld::Instance();
  if (ownBody_) {
    b2Body* body = ownBody_;
    // Cleared before FreeBody, so whatever looks at the collider during that call finds no shapes.
    ownBody_ = nullptr;
    fixtures_.clear();
    w.FreeBody(body);
    return;
  }
  Rigidbody2D* rb = attached_;
  attached_ = nullptr;
  if (rb && rb->body_) {
    for (b2Fixture* f : fixtures_) w.FreeFixture(rb->body_, f);
    rb->ApplyMass();
  }
  fixtures_.clear();
}

// Returns early if shapes or an own body exist, so a repeated call does not double the fixtures.
void Collider2D::Attach() {
  if (hasShapes() || ownBody_ || !sceneObject()) return;
  PhysicsWorld& w = PhysicsWorld::Instance();
  Rigidbody2D* rb = FindBody();
  b2Body* body = nullptr;
  const Transform* frame = nullptr;
  if (rb) {
    body = rb->body_;
    frame = &rb->sceneObject()->transform();
  } else {
    Transform& t = sceneObject()->transform();
    const Vector3 p = t.position();
    const float angle = t.eulerAngles().z;
    // The body is given a pointer to this member, so ownLink_ must stay in place for as long as
    // the body lives.
    ownLink_ = BodyLink{sceneObject(), nullptr, this, {p.x, p.y}, angle};
    ownBody_ = w.NewBody(b2_staticBody, ownLink_.lastPosition, angle, &ownLink_);
    body = ownBody_;
    frame = &t;
  }
  // The body's frame from its transform (the body itself may lag a move not yet synced).
  const Vector3 fp = frame->position();
  const b2Transform bodyXf(ToMetres({fp.x, fp.y}), b2Rot(frame->eulerAngles().z / kDegPerRad));
  const Transform& own = sceneObject()->transform();
  const Vector3 scale = own.lossyScale();
  // A circle cannot become an ellipse, so radii take the larger axis: radius 10 under scale (2, 3)
  // becomes 30 pixels.
  const float radiusScale = std::max(std::abs(scale.x), std::abs(scale.y));
  // Goes from local pixels plus offset to world pixels, then metres, then the body's frame. This
  // lets a collider on a child object sit correctly on a parent's body.
  auto toBody = [&](Vector2 local) {
    const Vector3 wp = own.TransformPoint({local.x + offset_.x, local.y + offset_.y, 0});
    return b2MulT(bodyXf, ToMetres({wp.x, wp.y}));
  };

  std::vector<LocalShape> shapes;
  BuildShapes(shapes);
  b2FixtureDef def;
  def.density = 1;
  def.friction = friction_;
  def.restitution = bounciness_;
  def.isSensor = isTrigger_;
  // Leads from a fixture back to its collider.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  for (const LocalShape& s : shapes) {
    const float radius = s.radius * (s.scaleRadius ? radiusScale : 1) / kPixelsPerMetre;
    if (s.kind == LocalShape::Circle) {
      // Written as a negation so that a NaN radius is skipped along with zero.
      if (!(radius > 0)) continue;
      b2CircleShape c;
      c.m_p = toBody(s.center);
      c.m_radius = radius;
      def.shape = &c;
      fixtures_.push_back(body->CreateFixture(&def));
      continue;
    }
    // Pieces of at most eight corners, fanned from the first.
    const int n = static_cast<int>(s.points.size());
    // Each piece takes corner 0 and up to seven in a row, and the next starts at the last one
    // used, so neighbours share an edge. Twelve corners give 0, 1 to 7 and then 0, 7 to 11.
    for (int start = 1; start + 1 < n; start += b2_maxPolygonVertices - 2) {
      b2Vec2 v[b2_maxPolygonVertices];
      int count = 0;
      v[count++] = toBody(s.points[0]);
      for (int i = start; i < n && count < b2_maxPolygonVertices; ++i) v[count++] = toBody(s.points[i]);
      // The absolute value is needed because outlines may run clockwise. A piece this thin would
      // give Box2D no usable hull.
      if (std::abs(Area(v, count)) < b2_linearSlop * b2_linearSlop) {
        LogStore::Instance().Add(LogSeverity::Error,
                                 TypeName() + " on " + sceneObject()->Path() + ": a piece has no area; left out");
        continue;
      }
      // The skin is added back just when the inset succeeded, so the outer edge stays where it
      // was. Otherwise the full outline is used with its own rounding, or at least b2_linearSlop.
      const float skin = s.inset && Inset(v, count, b2_polygonRadius) ? b2_polygonRadius : 0;
      b2PolygonShape poly;
      poly.Set(v, count);
      poly.m_radius = std::max(skin + radius, b2_linearSlop);
      def.shape = &poly;
      fixtures_.push_back(body->CreateFixture(&def));
    }
  }
  attached_ = rb;
  // Must follow the loop: creating a fixture with density makes Box2D recompute the body's mass
  // from its shapes.
  if (rb) rb->ApplyMass();
  // With no shape made, an own body would be left empty in the world, so it is given back.
  if (fixtures_.empty() && ownBody_) {
    w.FreeBody(ownBody_);
    ownBody_ = nullptr;
  }
}

// ---- box ----

void BoxCollider2D::Register() {
  std::apply(
      [](auto... shared) {
        RegisterComponentType<BoxCollider2D>("BoxCollider2D", shared..., Field("size", &BoxCollider2D::size_),
                                             Field("edgeRadius", &BoxCollider2D::edgeRadius_));
      },
      FieldsOf<BoxCollider2D>());
}
void BoxCollider2D::SetSize(Vector2 size) {
  size_ = size;
  Rebuild();
}
void BoxCollider2D::SetEdgeRadius(float r) {
  edgeRadius_ = std::max(0.0f, r);
  Rebuild();
}
// A negative size counts as positive. The edge radius lies outside the size: 10 by 4 with radius 1
// reaches 6 and 3 from the centre.
void BoxCollider2D::BuildShapes(std::vector<LocalShape>& out) const {
  const float hx = std::abs(size_.x) / 2, hy = std::abs(size_.y) / 2;
  LocalShape s;
  s.points = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
  s.radius = edgeRadius_;
  out.push_back(std::move(s));
}

// ---- circle ----

void CircleCollider2D::Register() {
  std::apply(
      [](auto... shared) {
        RegisterComponentType<CircleCollider2D>("CircleCollider2D", shared...,
                                                Field("radius", &CircleCollider2D::radius_));
      },
      FieldsOf<CircleCollider2D>());
}
void CircleCollider2D::SetRadius(float r) {
  radius_ = r;
  Rebuild();
}
void CircleCollider2D::BuildShapes(std::vector<LocalShape>& out) const {
  LocalShape s;
  s.kind = LocalShape::Circle;
  s.radius = std::abs(radius_);
  out.push_back(std::move(s));
}

// ---- capsule ----

void CapsuleCollider2D::Register() {
  std::apply(
      [](auto... shared) {
        RegisterComponentType<CapsuleCollider2D>("CapsuleCollider2D", shared...,
                                                 Field("size", &CapsuleCollider2D::size_),
                                                 Field("direction", &CapsuleCollider2D::direction_));
      },
      FieldsOf<CapsuleCollider2D>());
}
void CapsuleCollider2D::SetSize(Vector2 size) {
  size_ = size;
  Rebuild();
}
void CapsuleCollider2D::SetDirection(CapsuleDirection2D d) {
  direction_ = d;
  Rebuild();
}
void CapsuleCollider2D::BuildShapes(std::vector<LocalShape>& out) const {
  const bool vertical = direction_ == CapsuleDirection2D::Vertical;
  const float across = std::abs(vertical ? size_.x : size_.y);
  const float along = std::abs(vertical ? size_.y : size_.x);
  LocalShape s;
  if (along <= across) {  // as wide as long: a circle
    s.kind = LocalShape::Circle;
    s.radius = across / 2;
    out.push_back(std::move(s));
    return;
  }
  // A thin core rounded by the capsule's radius: a rounded polygon of the capsule's size.
  constexpr float kCore = 0.5f;  // half-thickness of the core, px
  // For a vertical 20 by 60 capsule r is 9.5 and half is 20.5; adding the rounding to the core
  // gives 10 across and 30 along, half the size each way.
  const float r = std::max(across / 2 - kCore, 0.0f);
  const float half = along / 2 - r;
  if (vertical) s.points = {{-kCore, -half}, {kCore, -half}, {kCore, half}, {-kCore, half}};
  else s.points = {{-half, -kCore}, {half, -kCore}, {half, kCore}, {-half, kCore}};
  s.radius = r;
  s.inset = false;  // the rounding is the skin
  out.push_back(std::move(s));
}

// ---- polygon ----

void PolygonCollider2D::Register() {
  std::apply(
      [](auto... shared) {
        RegisterComponentType<PolygonCollider2D>("PolygonCollider2D", shared...,
                                                 Field("points", &PolygonCollider2D::points_));
      },
      FieldsOf<PolygonCollider2D>());
}
void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
  points_ = std::move(points);
  Rebuild();
}

// All corners must turn the same way and the turns must add up to one full circle. A five-pointed
// star turns 144 degrees five times, 720 in all, and is refused; the 0.01 allows for rounding.
bool PolygonCollider2D::IsConvex(const std::vector<Vector2>& p) {
  const std::size_t n = p.size();
  if (n < 3) return false;
  int sign = 0;
  float turning = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const float c = Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]);
    if (!std::isfinite(c)) return false;
    // Corners on a straight line and repeated points have no turning sign and are passed over. If
    // every corner is like that, sign stays 0 and the outline is refused.
    if (c == 0) continue;
    const int s = c > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
    // A star keeps one turning sign but winds more than once.
    const Vector2 a = p[(i + 1) % n] - p[i], b = p[(i + 2) % n] - p[(i + 1) % n];
    turning += std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);
  }
  return sign != 0 && std::abs(turning) < 2 * 3.14159265f + 0.01f;
}

// Pushing nothing to out is how a bad outline ends up without fixtures. Attach has already checked
// that sceneObject() is set, which the message relies on.
void PolygonCollider2D::BuildShapes(std::vector<LocalShape>& out) const {
  if (!IsConvex(points_)) {
    LogStore::Instance().Add(LogSeverity::Error, "PolygonCollider2D on " + sceneObject()->Path() +
                                                     ": the outline is not a convex polygon of three or more "
                                                     "corners; it has no shape");
    return;
  }
  LocalShape s;
  s.points = points_;
  out.push_back(std::move(s));
}

}  // namespace engine

namespace engine {

// These accessors give null when the collider is null; a static collider also has no rigidbody, so
// callers must check.
Rigidbody2D* Collision2D::rigidbody() const { return collider_ ? collider_->attachedRigidbody() : nullptr; }
Rigidbody2D* Collision2D::otherRigidbody() const {
  return otherCollider_ ? otherCollider_->attachedRigidbody() : nullptr;
}
SceneObject* Collision2D::gameObject() const { return collider_ ? collider_->sceneObject() : nullptr; }

}  // namespace engine
