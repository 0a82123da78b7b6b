#pragma once
// What the physics hands to behaviours: a collision with its contact points, and a ray
// cast's hit. Positions and velocities are in world pixels.

#include <array>
#include <cstddef>

#include "engine/scene/math_types.h"
#include "engine/scene/ref.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;

struct ContactPoint2D {
  Vector2 point;
  Vector2 normal;  // from the other collider towards the receiver's
};

// Valid for the callback it is passed to only.
class Collision2D {
 public:
  // The other object's collider and body (body null when the other is static), and the
  // receiver's own.
  Collider2D* collider() const { return collider_; }
  Collider2D* otherCollider() const { return otherCollider_; }
  Rigidbody2D* rigidbody() const;
  Rigidbody2D* otherRigidbody() const;
  SceneObject* gameObject() const;
  // The other's velocity relative to the receiver's at the moment of first contact.
  Vector2 relativeVelocity() const { return relativeVelocity_; }
  std::size_t contactCount() const { return count_; }
  const ContactPoint2D& GetContact(std::size_t i) const { return contacts_[i]; }

 private:
  friend class PhysicsWorld;
  Collider2D* collider_ = nullptr;
  Collider2D* otherCollider_ = nullptr;
  Vector2 relativeVelocity_;
  std::array<ContactPoint2D, 2> contacts_{};
  std::size_t count_ = 0;
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;
  Vector2 normal;
  float distance = 0;
  float fraction = 0;  // of the cast's length
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
