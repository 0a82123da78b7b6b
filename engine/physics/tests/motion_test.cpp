// Bodies under gravity, the transform link both ways, and resting contact.
#include <cmath>

#include "engine/physics/tests/physics_fixture.h"
#include "engine/template/template.h"

namespace {

using engine::RigidbodyType2D;
using engine::Vector2;
using physicstest::PhysicsTest;

class Motion : public PhysicsTest {};

TEST_F(Motion, FallsAsTheFormulaSaysAfterFixedSteps) {
  // The second case, for example, falls for 0.5 s at 1962 px/s², which gives -981 px/s and a drop
  // of about 245 px.
  struct Case {
    float gravityScale;
    int steps;
  } cases[] = {{1, 50}, {20, 25}, {0.5f, 100}};
  for (const auto& c : cases) {
    // Each case starts with an empty scene and default settings, because the expected values
    // assume a gravity of 98.1.
    engine::Engine::Instance().Reset();
    World().SetSettings(engine::PhysicsSettings{});
    auto* o = Make("Faller", {0, 10000});
    auto* rb = Body(o);
    Box(o, {10, 10});
    rb->SetGravityScale(c.gravityScale);
    Steps(c.steps);
    const float g = 98.1f * c.gravityScale, t = c.steps * 0.02f;
    // Semi-implicit Euler runs ahead of ½gt² by at most one step's worth of speed.
    EXPECT_NEAR(rb->velocity().y, -g * t, g * 1e-3f) << "scale " << c.gravityScale;
    // Allows one step's travel at the final speed plus half a pixel: 20.1 px in the second case.
    EXPECT_NEAR(Pos(o).y, 10000 - 0.5f * g * t * t, g * t * 0.02f + 0.5f) << "scale " << c.gravityScale;
    EXPECT_FLOAT_EQ(Pos(o).y, rb->position().y) << "the transform follows the body";
  }
}

TEST_F(Motion, ThrowAt800WithScale20RisesAbout160) {
  auto* o = Make("Thrown", {0, 0});
  auto* rb = Body(o);
  Box(o, {40, 80});
  rb->SetGravityScale(20);
  rb->SetVelocity({0, 800});
  float top = 0;
  // The limit of 100 ends the loop if the body never stops rising.
  for (int i = 0; i < 100 && rb->velocity().y > 0; ++i) {
    Steps(1);
    top = std::max(top, Pos(o).y);
  }
  // 800² / (2 · 1962) is 163. Steps of 0.02 s lower the peak to about 155.2, which the tolerance
  // of 8 just takes in.
  EXPECT_NEAR(top, 163, 8);
}

TEST_F(Motion, TeleportKeepsVelocity) {
  auto* o = Make("Runner", {0, 0});
  auto* rb = Body(o);
  Box(o, {10, 10});
  rb->SetGravityScale(0);
  rb->SetVelocity({200, 0});
  Steps(1);
  o->transform().SetPosition({1000, 500, 0});
  Steps(1);
  // The new position replaces the old one, then one step at 200 px/s adds 4 px.
  EXPECT_NEAR(Pos(o).x, 1004, 0.01);
  EXPECT_NEAR(Pos(o).y, 500, 0.01);
  EXPECT_NEAR(rb->velocity().x, 200, 1e-3);
}

TEST_F(Motion, ChildOfAMovingPlatformKeepsBothMotions) {
  // The platform moves as a kinematic body with a velocity, or as a plain collider whose
  // transform a behaviour moves; either way its child body travels with it and keeps its
  // own velocity.
  struct Mover : engine::Behaviour {
    void FixedUpdate() override {
      // 2 px a step equals the kinematic platform's 100 px/s, so both cases expect the same
      // numbers.
      auto p = transform()->position();
      transform()->SetPosition({p.x + 2, p.y, p.z});
    }
  };
  for (bool kinematic : {true, false}) {
    engine::Engine::Instance().Reset();
    auto* platform = Make("Platform", {0, 0});
    Box(platform, {200, 20});
    if (kinematic) Body(platform, RigidbodyType2D::Kinematic)->SetVelocity({100, 0});
    else platform->AddComponent<Mover>();
    // The rider has a body of its own under the platform, so the platform's motion reaches it
    // through the transform, while its own 50 px/s adds 50 px in a second.
    auto* rider = Make("Rider", {0, 200}, platform);
    auto* rb = Body(rider);
    Box(rider, {10, 10});
    rb->SetGravityScale(0);
    rb->SetVelocity({0, 50});
    Steps(50);
    EXPECT_NEAR(Pos(platform).x, 100, 0.05) << (kinematic ? "kinematic" : "moved transform");
    EXPECT_NEAR(Pos(rider).x, 100, 0.05) << (kinematic ? "kinematic" : "moved transform");
    EXPECT_NEAR(Pos(rider).y, 250, 0.05) << (kinematic ? "kinematic" : "moved transform");
    EXPECT_NEAR(rb->velocity().y, 50, 1e-3);
    EXPECT_NEAR(rb->position().x, Pos(rider).x, 0.01) << "the body is where its transform is";
  }
}

TEST_F(Motion, EveryStaticColliderOfAnObjectFollowsItsMove) {
  // A map's ground is one object with many static boxes; moving the map moves them all.
  auto* ground = Make("Ground", {0, 0});
  // Without a rigidbody each collider has its own static body, so a sync that moved only one body
  // per object would leave the others behind. The boxes reach 25 px to each side and do not
  // overlap, so each probe point tests one box.
  for (float x : {0.0f, 100.0f, 200.0f}) Box(ground, {50, 50})->SetOffset({x, 0});
  Steps(1);
  ground->transform().SetPosition({0, 400, 0});
  Steps(1);
  for (float x : {0.0f, 100.0f, 200.0f}) {
    EXPECT_NE(World().OverlapPoint({x, 400}, engine::Physics2D::kAllLayers), nullptr) << "box at " << x;
    EXPECT_EQ(World().OverlapPoint({x, 0}, engine::Physics2D::kAllLayers), nullptr) << "box at " << x;
  }
}

TEST_F(Motion, KinematicMovePositionSweepsAndKeepsVelocity) {
  auto* o = Make("Lift", {0, 0});
  auto* rb = Body(o, RigidbodyType2D::Kinematic);
  Box(o, {100, 10});
  // For this one step the move becomes a velocity of 500 by 200 px/s; the earlier velocity, zero
  // here, must be back afterwards.
  rb->MovePosition({10, 4});
  Steps(1);
  EXPECT_NEAR(Pos(o).x, 10, 0.01);
  EXPECT_NEAR(Pos(o).y, 4, 0.01);
  EXPECT_EQ(rb->velocity(), Vector2(0, 0));
}

TEST_F(Motion, ImpulseChangesVelocityByImpulseOverMass) {
  auto* o = Make("Box", {0, 0});
  auto* rb = Body(o);
  Box(o, {10, 10});
  rb->SetGravityScale(0);
  // Has to win over the mass Box2D works out from the box's area.
  rb->SetMass(4);
  rb->AddForce({0, 400}, engine::ForceMode2D::Impulse);
  // 400 / 4 is 100, and it shows without a step because an impulse acts at once.
  EXPECT_NEAR(rb->velocity().y, 100, 1e-3);
}

TEST_F(Motion, CapsuleRestsOnASlopePolygon) {
  auto* slope = Make("Slope", {0, 0});
  auto* poly = slope->AddComponent<engine::PolygonCollider2D>();
  poly->SetFriction(1);
  // The slope is 0.375, below the friction of 1 set on both sides, so the capsule should hold and
  // not slide.
  poly->SetPoints({{-400, 0}, {400, 0}, {400, 300}});  // rises 3 in 8
  auto* o = Make("Capsule", {0, 200});
  auto* rb = Body(o);
  // Free to turn, an upright capsule would topple on the slope.
  rb->SetFreezeRotation(true);
  auto* cap = o->AddComponent<engine::CapsuleCollider2D>();
  cap->SetSize({40, 100});
  cap->SetFriction(1);
  Steps(150);
  // The height of the slope under the capsule's centre; at x = 0 it is 150.
  const float surface = (Pos(o).x + 400) * 3.0f / 8.0f;
  // The bottom circle (radius 20, 30 below the centre) touches the slope, so its centre
  // sits 20/cos above the surface beneath it.
  const float cosine = 8.0f / std::sqrt(73.0f);
  // The cosine is about 0.936, so the centre should be 30 + 21.4, or about 51.4 px, above the
  // surface.
  EXPECT_NEAR(Pos(o).y - surface, 30 + 20 / cosine, 3);
  EXPECT_LT(std::abs(rb->velocity().x) + std::abs(rb->velocity().y), 1.0f) << "at rest, not sliding";
  EXPECT_EQ(o->transform().eulerAngles().z, 0) << "rotation frozen";
}

TEST_F(Motion, ConcavePolygonIsRefusedWithAClearError) {
  auto* o = Make("Bad", {0, 0});
  auto* poly = o->AddComponent<engine::PolygonCollider2D>();
  // The corner at (50, 20) dents the right side. Box2D's own polygon would take the convex hull
  // and silently fill the dent, so the collider must refuse the outline and make no shapes.
  poly->SetPoints({{0, 0}, {100, 0}, {50, 20}, {100, 100}, {0, 100}});
  EXPECT_FALSE(poly->hasShapes());
  EXPECT_TRUE(ErrorContains("Bad: the outline is not a convex polygon"));
}

// A Box2D polygon holds at most 8 corners, so 20 need several pieces. Together they must leave no
// gap and add nothing outside.
TEST_F(Motion, LargeConvexPolygonSplitsAndKeepsItsOutline) {
  auto* o = Make("Round", {0, 0});
  auto* poly = o->AddComponent<engine::PolygonCollider2D>();
  std::vector<Vector2> pts;
  for (int i = 0; i < 20; ++i) {
    const float a = i * 2 * 3.14159265f / 20;
    pts.push_back({100 * std::cos(a), 100 * std::sin(a)});
  }
  poly->SetPoints(pts);
  ASSERT_TRUE(poly->hasShapes());
  // These lie 80 to 95 px from the centre, inside the outline, which comes no nearer than 98.8 px
  // even at the middle of an edge.
  for (Vector2 p : {Vector2(90, 10), Vector2(-60, -60), Vector2(0, 95), Vector2(10, -80)})
    EXPECT_TRUE(poly->OverlapPoint(p)) << p.x << "," << p.y;
  // About 113 px from the centre, so outside, although both coordinates are below 100.
  EXPECT_FALSE(poly->OverlapPoint({80, 80}));
}

TEST_F(Motion, CollidersMoveBetweenBodiesAsBodiesComeAndGo) {
  auto* root = Make("Cart", {0, 100});
  auto* wheel = Make("Wheel", {30, 100}, root);
  auto* circle = wheel->AddComponent<engine::CircleCollider2D>();
  circle->SetRadius(10);
  EXPECT_EQ(circle->attachedRigidbody(), nullptr) << "static without a body";
  auto* rb = Body(root);
  EXPECT_EQ(circle->attachedRigidbody(), rb) << "joins the body added above it";
  auto* own = Body(wheel);
  EXPECT_EQ(circle->attachedRigidbody(), own) << "the nearest body wins";
  engine::Destroy(own);
  // Destroying the component takes effect later, so a step has to pass before the collider changes
  // body.
  Steps(1);
  EXPECT_EQ(circle->attachedRigidbody(), rb) << "back to the parent's body once its own is gone";
  EXPECT_TRUE(circle->OverlapPoint(Pos(wheel)));
  root->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
  // The step above ran with gravity on, so the cart has picked up a little speed.
  rb->SetVelocity({0, 0});
  const Vector2 before = Pos(wheel);
  rb->SetSimulated(false);
  // The velocity is accepted but must move nothing; a simulated body would travel 20 px in the ten
  // steps.
  rb->SetVelocity({100, 0});
  Steps(10);
  EXPECT_EQ(Pos(wheel), before) << "an unsimulated body stands still";
  EXPECT_EQ(engine::Physics2D::OverlapPoint(before), nullptr) << "and is not found";
}

TEST_F(Motion, TemplatesMakeBodiesAndColliders) {
  auto tpl = engine::Template::Parse(R"({"name":"Weight","layer":9,"components":[
      {"type":"Rigidbody2D","bodyType":"Kinematic","mass":3,"gravityScale":0,"freezeRotation":true},
      {"type":"BoxCollider2D","size":[40,20],"offset":[0,10],"friction":0.1},
      {"type":"CapsuleCollider2D","size":[10,30],"direction":"Horizontal","isTrigger":true}],
    "children":[{"name":"Probe","components":[{"type":"CircleCollider2D","radius":5}]}]})",
                                     "weight.json");
  engine::SceneObject* o = engine::Instantiate(*tpl);
  auto* rb = o->GetComponent<engine::Rigidbody2D>();
  ASSERT_TRUE(rb);
  EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
  EXPECT_TRUE(rb->freezeRotation());
  auto* box = o->GetComponent<engine::BoxCollider2D>();
  EXPECT_EQ(box->size(), Vector2(40, 20));
  EXPECT_EQ(box->attachedRigidbody(), rb);
  // The box covers x from -20 to 20 and, lifted by 10, y from 0 to 20. Asking the collider itself
  // keeps the capsule out of the answer.
  EXPECT_TRUE(box->OverlapPoint({19, 19}));
  EXPECT_FALSE(box->OverlapPoint({0, -5})) << "the offset lifts the box";
  EXPECT_EQ(o->GetComponent<engine::CapsuleCollider2D>()->direction(), engine::CapsuleDirection2D::Horizontal);
  EXPECT_EQ(o->Find("Probe")->GetComponent<engine::CircleCollider2D>()->attachedRigidbody(), rb)
      << "a child's collider joins the nearest body above it";
  // An unknown enum name must fail while the template is parsed, before any object is made from
  // it.
  EXPECT_THROW(engine::Template::Parse(R"({"name":"X","components":[{"type":"Rigidbody2D","bodyType":"Floaty"}]})",
                                       "bad.json"),
               std::exception);
}

}  // namespace
