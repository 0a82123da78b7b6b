/*
 * Ties a scene object to a Box2D body that lives from enabling to disabling or destruction.
 * Setters store their value in a field and pass it on when a body exists, so CreateBody can apply
 * whatever was set earlier. Creating and destroying a body also moves colliders: those whose
 * nearest body this is join it, and on destruction they look for another. Box2D derives mass from
 * the fixtures, so ApplyMass has to run again after each change that makes it recompute.
 */
#include "engine/physics/rigidbody2d.h"

#include <stdexcept>

#include <box2d/box2d.h>

#include "engine/physics/box2d_units.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"

namespace engine {

using physics_detail::kDegPerRad;
using physics_detail::ToMetres;
using physics_detail::ToPixels;

void Rigidbody2D::Register() {
  RegisterComponentType<Rigidbody2D>(
      "Rigidbody2D", Field("bodyType", &Rigidbody2D::bodyType_), Field("mass", &Rigidbody2D::mass_),
      Field("drag", &Rigidbody2D::drag_), Field("angularDrag", &Rigidbody2D::angularDrag_),
      Field("gravityScale", &Rigidbody2D::gravityScale_), Field("simulated", &Rigidbody2D::simulated_),
      Field("freezeRotation", &Rigidbody2D::freezeRotation_), Field("stepHeight", &Rigidbody2D::stepHeight_));
}

void Rigidbody2D::OnEnable() { CreateBody(); }
void Rigidbody2D::OnDisable() { DestroyBody(); }
void Rigidbody2D::OnDestroy() { DestroyBody(); }

void Rigidbody2D::CreateBody() {
  if (body_ || !sceneObject()) return;
  // Written as a negation so that NaN is replaced as well as zero and negative values.
  if (!(mass_ > 0)) mass_ = 1;  // a template may hold anything
  PhysicsWorld& w = PhysicsWorld::Instance();
  Transform& t = sceneObject()->transform();
  const Vector3 p = t.position();
  const float angle = t.eulerAngles().z;
  // Filled before NewBody receives its address. Starting from the transform's own pose means the
  // first sync sees no move to carry over.
  link_ = BodyLink{sceneObject(), this, nullptr, {p.x, p.y}, angle};
  // Mapped by name, not cast: Dynamic is 0 and Static 2 here, while Box2D numbers them the other
  // way round.
  body_ = w.NewBody(static_cast<int>(bodyType_ == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                                     : bodyType_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                               : b2_staticBody),
                    link_.lastPosition, angle, &link_);
  body_->SetGravityScale(gravityScale_);
  body_->SetFixedRotation(freezeRotation_);
  body_->SetLinearDamping(drag_);
  body_->SetAngularDamping(angularDrag_);
  // These are the velocities DestroyBody saved, or ones set while there was no body, so disabling
  // and enabling again resumes the motion.
  body_->SetLinearVelocity(ToMetres(velocity_));
  body_->SetAngularVelocity(angularVelocity_ / kDegPerRad);
  body_->SetEnabled(simulated_);
  // Colliders already in the world below this object now belong to this body.
  for (Collider2D* c : sceneObject()->GetComponentsInChildren<Collider2D>())
    if (c->hasShapes() && c->FindBody() == this) c->Rebuild();
  // Must come after the rebuilds, since adding fixtures makes Box2D compute the mass anew.
  ApplyMass();
}

void Rigidbody2D::DestroyBody() {
  if (!body_) return;
  // Read before the body goes; from here on the getters answer from these fields.
  velocity_ = ToPixels(body_->GetLinearVelocity());
  angularVelocity_ = body_->GetAngularVelocity() * kDegPerRad;
  std::vector<Collider2D*> moved;
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
    // Compares with the last entry only, so it relies on one collider's fixtures standing next to
    // each other in the list.
    if (moved.empty() || moved.back() != c) moved.push_back(c);
  }
  for (Collider2D* c : moved) {
    // The fixtures die with the body, so the pointers to them are dropped first.
    c->fixtures_.clear();
    c->attached_ = nullptr;
  }
  b2Body* body = body_;
  // Cleared before the colliders attach again, and it makes OnDestroy after OnDisable do nothing.
  body_ = nullptr;
  moveQueued_ = false;
  PhysicsWorld::Instance().FreeBody(body);
  // Colliders that stay in the scene go to the next body up, or become static.
  for (Collider2D* c : moved)
    if (c->isActiveAndEnabled() && !c->IsDestroying()) c->Attach();
}

// Scales the inertia along with the mass so the shape's proportions hold. If the fixtures give
// mass 2 and inertia 6 and mass_ is 4, the scale is 2 and the inertia becomes 12. A body whose
// fixtures give no mass uses scale 1, which avoids dividing by zero.
void Rigidbody2D::ApplyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  body_->ResetMassData();
  b2MassData md;
  body_->GetMassData(&md);
  const float scale = md.mass > 0 ? mass_ / md.mass : 1;
  md.I *= scale;
  md.mass = mass_;
  body_->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType_ = type;
  if (!body_) return;
  body_->SetType(type == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                 : type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                      : b2_staticBody);
  // Box2D's SetType recomputes the mass from the fixtures, so mass_ is put back.
  ApplyMass();
}

Vector2 Rigidbody2D::velocity() const { return body_ ? ToPixels(body_->GetLinearVelocity()) : velocity_; }
void Rigidbody2D::SetVelocity(Vector2 v) {
  velocity_ = v;
  if (body_) body_->SetLinearVelocity(ToMetres(v));
}
float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kDegPerRad : angularVelocity_;
}
void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond / kDegPerRad);
}
void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) {
    body_->SetGravityScale(scale);
    // Box2D does not wake a body for a new gravity scale; one asleep would stay hanging where it
    // is.
    body_->SetAwake(true);
  }
}
void Rigidbody2D::SetSimulated(bool on) {
  simulated_ = on;
  if (body_) body_->SetEnabled(on);
}
void Rigidbody2D::SetFreezeRotation(bool on) {
  freezeRotation_ = on;
  if (body_) {
    body_->SetFixedRotation(on);
    // Box2D's SetFixedRotation also resets the mass data.
    ApplyMass();
  }
}
void Rigidbody2D::SetMass(float mass) {
  if (!(mass > 0)) throw std::invalid_argument("Rigidbody2D mass must be above 0");
  mass_ = mass;
  ApplyMass();
}
void Rigidbody2D::SetDrag(float drag) {
  drag_ = drag;
  if (body_) body_->SetLinearDamping(drag);
}
void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  if (body_) body_->SetAngularDamping(drag);
}

Vector2 Rigidbody2D::position() const {
  if (body_) return ToPixels(body_->GetPosition());
  if (!sceneObject()) return {};
  const Vector3 p = sceneObject()->transform().position();
  return {p.x, p.y};
}
float Rigidbody2D::rotation() const {
  if (body_) return body_->GetAngle() * kDegPerRad;
  return sceneObject() ? sceneObject()->transform().eulerAngles().z : 0;
}

void Rigidbody2D::MovePosition(Vector2 position) {
  moveTarget_ = position;
  // Without a body the request is dropped, not kept for later. A second call before the step
  // replaces the target.
  moveQueued_ = body_ != nullptr;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (!body_) return;
  // An impulse changes the velocity at once, while a force adds up until the next step; both wake
  // the body.
  if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(ToMetres(force), true);
  else body_->ApplyForceToCenter(ToMetres(force), true);
}

int Rigidbody2D::Cast(Vector2 direction, float distance, std::uint32_t layerMask, bool hitTriggers,
                      std::vector<RaycastHit2D>& hits, std::size_t maxHits) {
  hits.clear();
  if (!body_) return 0;
  PhysicsWorld::Instance().CastBody(*this, direction, distance, layerMask, hitTriggers, hits, maxHits);
  return static_cast<int>(hits.size());
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }
void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

}  // namespace engine
