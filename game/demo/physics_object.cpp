/*
 * Moves a body by casting it ahead of itself instead of leaving the motion to the solver. Update
 * collects the wanted horizontal speed once a frame; FixedUpdate adds gravity to velocity, then
 * calls Movement for the ground direction and again for the vertical. Both passes share velocity,
 * grounded and groundNormal, so their order matters.
 */
#include "game/demo/physics_object.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"
#include "engine/time/time.h"

void PhysicsObject::Register() { engine::RegisterComponentType<PhysicsObject>("PhysicsObject"); }

void PhysicsObject::OnEnable() { rb2d = GetComponent<engine::Rigidbody2D>(); }

void PhysicsObject::Start() {
  contactFilter = engine::Physics2D::GetLayerCollisionMask(sceneObject()->layer());
  hitBufferList.reserve(16);
}

void PhysicsObject::Update() {
  targetVelocity = {0, 0};
  ComputeVelocity();
}

void PhysicsObject::FixedUpdate() {
  const float dt = engine::Time::deltaTime();
  velocity += engine::Physics2D::gravity() * (gravityModifier * dt);
  velocity.x = targetVelocity.x;
  grounded = false;
  const engine::Vector2 delta = velocity * dt;
  // The ground normal turned a quarter clockwise: (0, 1) gives (1, 0), and the slope (0.6, 0.8)
  // gives (0.8, -0.6), so walking right there goes downhill.
  const engine::Vector2 along{groundNormal.y, -groundNormal.x};
  Movement(along * delta.x, false);
  Movement(engine::Vector2{0, 1} * delta.y, true);
}

void PhysicsObject::Movement(engine::Vector2 move, bool yMovement) {
  engine::Rigidbody2D* body = rb2d.Get();
  if (body == nullptr) return;
  float distance = move.Magnitude();
  // Also keeps a zero move away from the division below.
  if (distance <= minMoveDistance) return;
  const engine::Vector2 dir = move * (1.0f / distance);
  body->Cast(dir, distance + shellRadius, contactFilter, false, hitBufferList, 16);
  for (const engine::RaycastHit2D& hit : hitBufferList) {
    engine::Vector2 normal = hit.normal;
    if (normal.y > minGroundNormalY) {
      grounded = true;
      if (yMovement) {
        groundNormal = normal;
        // On ground the vertical pass removes only downward speed: velocity (7, -3) on normal (0,
        // 1) projects to -3 and becomes (7, 0).
        normal.x = 0;
      }
    }
    const float projection = velocity.x * normal.x + velocity.y * normal.y;
    if (projection < 0) velocity = velocity - normal * projection;
    // The cast also reports what the body already rests on; only a surface the move heads
    // into shortens it, or a body on the ground could never walk.
    if (dir.x * hit.normal.x + dir.y * hit.normal.y < 0) distance = std::min(distance, hit.distance - shellRadius);
  }
  // A hit nearer than shellRadius makes distance negative, and the body then stays put.
  if (distance <= minMoveDistance) return;
  const engine::Vector3 p = transform()->position();
  transform()->SetPosition({p.x + dir.x * distance, p.y + dir.y * distance, p.z});
}
