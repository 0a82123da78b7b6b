#pragma once
// Rigidbody2D: puts its object under the physics. Colliders on the object and on its
// children (down to the next body) are its shapes. Values are in world pixels, degrees
// and seconds; the body follows the transform when the transform is moved by anything
// else (parenting, teleports, tweens), without losing its velocity, and writes its pose
// back to the transform after each physics step.

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/scene/component.h"
#include "engine/scene/math_types.h"

class b2Body;

namespace engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

template <>
struct EnumNames<RigidbodyType2D> {
  static constexpr std::pair<RigidbodyType2D, std::string_view> values[] = {
      {RigidbodyType2D::Dynamic, "Dynamic"},
      {RigidbodyType2D::Kinematic, "Kinematic"},
      {RigidbodyType2D::Static, "Static"}};
};

// Tells the physics which scene object a Box2D body stands for, and where the wrapper
// last put it (to carry moves made by parents into the body).
struct BodyLink {
  SceneObject* object = nullptr;
  class Rigidbody2D* rigidbody = nullptr;  // null for a collider's own static body
  class Collider2D* ownerCollider = nullptr;
  Vector2 lastPosition;
  float lastAngle = 0;  // degrees
};

class Rigidbody2D : public Component {
 public:
  // Registers "Rigidbody2D" with its template fields: bodyType, mass, drag, angularDrag,
  // gravityScale, simulated, freezeRotation.
  static void Register();

  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }

  Vector2 velocity() const;
  void SetVelocity(Vector2 v);
  float angularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  // An unsimulated body takes part in nothing: no contacts, no queries, no motion.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool on);
  float mass() const { return mass_; }
  void SetMass(float mass);  // > 0, else std::invalid_argument
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  // Height (px) of a ledge the body's feet step over while it moves along (not rising or
  // falling faster than 50 px/s): a side contact with something whose top is at most this
  // far above the body's lowest point is ignored, so the body walks over the joint of two
  // bodies at about the same height. 0 (the default) steps nothing.
  float stepHeight() const { return stepHeight_; }
  void SetStepHeight(float px) { stepHeight_ = std::max(0.0f, px); }

  // The body's world pose as of the last step or transform change.
  Vector2 position() const;
  float rotation() const;  // degrees
  // Moves the body to the point during the next physics step (kinematic bodies sweep
  // there, pushing what is in the way); its velocity is as before afterwards.
  void MovePosition(Vector2 position);
  // Force in mass·px/s², impulse in mass·px/s, through the centre of mass.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  // Sweeps the body's shapes along direction up to distance (px) and fills hits with what
  // they would strike on the masked layers, nearest first, one hit per collider, at most
  // maxHits; shapes already touching at the start are not hits. Returns the count.
  int Cast(Vector2 direction, float distance, std::uint32_t layerMask, bool hitTriggers,
           std::vector<struct RaycastHit2D>& hits, std::size_t maxHits = 16);
  bool IsAwake() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  b2Body* body() const { return body_; }

 private:
  friend class PhysicsWorld;
  friend class Collider2D;
  void CreateBody();
  void DestroyBody();
  void ApplyMass();

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  float stepHeight_ = 0;
  float gravityScale_ = 1;
  bool simulated_ = true;
  bool freezeRotation_ = false;
  Vector2 velocity_;         // kept while there is no body
  float angularVelocity_ = 0;

  b2Body* body_ = nullptr;
  BodyLink link_;
  bool moveQueued_ = false;
  Vector2 moveTarget_;
  Vector2 velocityBeforeMove_;
};

}  // namespace engine
