#pragma once
// PhysicsObject: a small kinematic platformer layer. Each physics step it falls under the
// world's gravity and moves by casting its body, stopping at what it meets and standing on
// surfaces steep enough to count as ground. Subclasses set targetVelocity in
// ComputeVelocity, called once a frame.

#include <vector>

#include "engine/physics/collision2d.h"
#include "engine/scene/math_types.h"
#include "engine/scene/ref.h"
#include "game/level/component_base.h"

namespace engine {
class Rigidbody2D;
}

class PhysicsObject : public ComponentBase {
 public:
  static void Register();

  // The least upward part of a surface normal that counts as ground.
  float minGroundNormalY = 0.65f;
  float gravityModifier = 1;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  virtual void ComputeVelocity() {}

  engine::Vector2 velocity;
  bool grounded = false;

 protected:
  static constexpr float minMoveDistance = 0.001f;
  static constexpr float shellRadius = 0.01f;

  engine::Vector2 targetVelocity;
  engine::Vector2 groundNormal;
  engine::Ref<engine::Rigidbody2D> rb2d;
  std::uint32_t contactFilter = 0;  // layer mask; triggers are never hit
  std::vector<engine::RaycastHit2D> hitBufferList;

 private:
  void Movement(engine::Vector2 move, bool yMovement);
};
