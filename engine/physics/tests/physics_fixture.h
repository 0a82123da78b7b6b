/*
 * Gives physics tests a common ground: EngineTest brings the engine up, default physics settings
 * go in after it, and builders place objects, colliders and bodies. A test steps the world through
 * Steps, and a Recorder on an object writes each callback into the journal as text. Details that
 * don't fit the text, such as normals and bodies, stay in the Recorder's fields, where each new
 * collision overwrites them.
 */
#pragma once
// A fresh engine and physics world per test, with builders for bodies and colliders and a
// behaviour that writes the physics callbacks it gets into the journal.

#include <gtest/gtest.h>

#include <string>

#include "engine/frame/tests/test_support.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/scene_object.h"

namespace physicstest {

using engine::Vector2;

// Writes "<object>:<Hook>:<other object>" for every physics callback.
class Recorder : public engine::Behaviour {
 public:
  // When set, this object is destroyed from inside an Enter callback, whether of a trigger or of a
  // collision.
  engine::Ref<engine::SceneObject> destroyOnEnter;
  Vector2 lastNormal, lastRelativeVelocity;
  std::size_t lastContactCount = 0;
  Vector2 positionAtCallback;
  engine::Ref<engine::SceneObject> lastOther;
  // Plain pointers: they don't keep a body alive, so compare them but don't follow them once the
  // body may be gone.
  engine::Rigidbody2D* lastOtherBody = nullptr;
  engine::Rigidbody2D* lastOwnBody = nullptr;

  void OnTriggerEnter2D(engine::Collider2D* other) override { Note("TriggerEnter", other); }
  void OnTriggerExit2D(engine::Collider2D* other) override { Note("TriggerExit", other); }
  void OnCollisionEnter2D(engine::Collision2D* c) override {
    // The fields are filled before Note, because Note may destroy an object. With no contacts,
    // lastNormal keeps the value of an earlier collision.
    lastContactCount = c->contactCount();
    if (c->contactCount() > 0) lastNormal = c->GetContact(0).normal;
    lastRelativeVelocity = c->relativeVelocity();
    const engine::Vector3 p = transform()->position();
    positionAtCallback = {p.x, p.y};
    lastOther = engine::Ref<engine::SceneObject>(c->gameObject());
    lastOtherBody = c->rigidbody();
    lastOwnBody = c->otherRigidbody();
    Note("CollisionEnter", c->collider());
  }
  void OnCollisionExit2D(engine::Collision2D* c) override { Note("CollisionExit", c->collider()); }
  void FixedUpdate() override { enginetest::Note(name() + ":FixedUpdate"); }

 private:
  void Note(const char* hook, engine::Collider2D* other) {
    enginetest::Note(name() + ":" + hook + ":" + other->name());
    // "Enter" is part of both TriggerEnter and CollisionEnter, and of neither Exit hook. The entry
    // is written first, so it precedes anything the destruction logs.
    if (std::string(hook).find("Enter") != std::string::npos && destroyOnEnter)
      engine::Destroy(destroyOnEnter.Get());
  }
};

class PhysicsTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::PhysicsWorld::Instance().SetSettings(engine::PhysicsSettings{});
  }
  void TearDown() override {
    EngineTest::TearDown();
    // The world is shared between tests, so layers or gravity changed by one test are put back for
    // the next.
    engine::PhysicsWorld::Instance().SetSettings(engine::PhysicsSettings{});
  }
  static engine::PhysicsWorld& World() { return engine::PhysicsWorld::Instance(); }
  // One physics step per frame.
  static void Steps(int n) { Frames(n, 0.02); }

  static engine::SceneObject* Make(const std::string& name, Vector2 at, engine::SceneObject* parent = nullptr) {
    auto* o = engine::SceneObject::Create(name, parent);
    o->transform().SetPosition({at.x, at.y, 0});
    return o;
  }
  static engine::BoxCollider2D* Box(engine::SceneObject* o, Vector2 size) {
    auto* b = o->AddComponent<engine::BoxCollider2D>();
    b->SetSize(size);
    return b;
  }
  static engine::Rigidbody2D* Body(engine::SceneObject* o,
                                   engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic) {
    auto* rb = o->AddComponent<engine::Rigidbody2D>();
    rb->SetBodyType(type);
    return rb;
  }
  // A static floor whose top is at y = 0.
  static engine::SceneObject* Ground(int layer = 0) {
    auto* g = Make("Ground", {0, -50});
    g->SetLayer(layer);
    // Centred at y -50 and 100 high, the box spans y -100 to 0, and x -2000 to 2000.
    Box(g, {4000, 100});
    return g;
  }
  static Vector2 Pos(engine::SceneObject* o) {
    const engine::Vector3 p = o->transform().position();
    return {p.x, p.y};
  }
};

}  // namespace physicstest
