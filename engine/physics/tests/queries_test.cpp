// Overlap and ray queries with layer masks and the trigger setting.
#include <cmath>

#include "engine/physics/tests/physics_fixture.h"

namespace {

using engine::Collider2D;
using engine::Vector2;
using physicstest::PhysicsTest;
namespace P = engine::Physics2D;

// The four shapes stand in a row on y = 0 with gaps between them, so a ray along +x meets them one
// by one. The numbers in the tests are worked out from this layout; moving a shape means working
// them out again.
class Queries : public PhysicsTest {
 protected:
  // A wall (layer 16) at x 100..200, a trigger zone (layer 10) at x 300..400, a circle
  // (layer 12) of radius 20 at (600, 0), and a wall rotated by 45 degrees at (800, 0).
  void SetUp() override {
    PhysicsTest::SetUp();
    wall = Make("Wall", {150, 0});
    wall->SetLayer(16);
    Box(wall, {100, 100});
    zone = Make("Zone", {350, 0});
    zone->SetLayer(10);
    Box(zone, {100, 100})->SetIsTrigger(true);
    ball = Make("Ball", {600, 0});
    ball->SetLayer(12);
    ball->AddComponent<engine::CircleCollider2D>()->SetRadius(20);
    diamond = Make("Diamond", {800, 0});
    // Half the diagonal of a 100 px square is about 70.7, so the diamond spans x 729.3 to 870.7
    // and its upper tip is at y 70.7. It keeps the layer it was created with.
    diamond->transform().SetEulerAngles({0, 0, 45});
    Box(diamond, {100, 100});
  }
  engine::SceneObject *wall, *zone, *ball, *diamond;
};

// Turns a miss into "-", so that a table row can state a hit or a miss as text.
std::string NameOf(Collider2D* c) { return c ? c->name() : "-"; }

// The circle at x 95 with radius 10 reaches x 105, past the wall's side at 100; from x 80 it ends
// at 90. The point (620, 20) is 28.3 from the ball's centre, thus 8.3 from its edge: radius 7
// misses although the bounding boxes overlap, and radius 10 hits.
TEST_F(Queries, OverlapsHonourShapeMaskAndTriggers) {
  const std::uint32_t all = P::kAllLayers, ground = 1u << 16;
  // The flat box covers y 90 to 100, above the tip at 70.7; upright it covers y 65 to 125. The
  // point (845, 45) lies within the diamond's bounding box, but its offsets add up to 90, more
  // than 70.7, so it is outside the shape.
  struct Case {
    const char* what;
    std::function<Collider2D*()> query;
    const char* expected;
  } cases[] = {
      {"circle reaching the wall", [&] { return P::OverlapCircle({95, 0}, 10, all); }, "Wall"},
      {"circle short of the wall", [&] { return P::OverlapCircle({80, 0}, 10, all); }, "-"},
      {"circle on the wall, other mask", [&] { return P::OverlapCircle({95, 0}, 10, 1u << 12); }, "-"},
      {"circle near the ball, diagonal gap", [&] { return P::OverlapCircle({620, 20}, 7, all); }, "-"},
      {"circle touching the ball", [&] { return P::OverlapCircle({620, 20}, 10, all); }, "Ball"},
      {"box on the trigger", [&] { return P::OverlapBox({290, 0}, {30, 10}, 0, all); }, "Zone"},
      {"box on the trigger, ground mask", [&] { return P::OverlapBox({290, 0}, {30, 10}, 0, ground); }, "-"},
      // A flat box just above the diamond's tip misses; turned upright it reaches down.
      {"flat box above the diamond", [&] { return P::OverlapBox({800, 95}, {60, 10}, 0, all); }, "-"},
      {"same box turned upright", [&] { return P::OverlapBox({800, 95}, {60, 10}, 90, all); }, "Diamond"},
      {"point in the wall", [&] { return P::OverlapPoint({199, 49}, all); }, "Wall"},
      {"point outside the diamond's corner", [&] { return P::OverlapPoint({845, 45}, all); }, "-"},
  };
  for (const auto& c : cases) EXPECT_EQ(NameOf(c.query()), c.expected) << c.what;
  // The zone row of the table needs this setting on. The circle below spans x 190 to 310 and so
  // touches both the wall, which ends at 200, and the zone, which starts at 300: one hit without
  // triggers, two with them.
  P::SetQueriesHitTriggers(false);
  EXPECT_EQ(P::OverlapBox({290, 0}, {30, 10}, 0, all), nullptr) << "triggers left out";
  EXPECT_EQ(P::OverlapCircleAll({250, 0}, 60, all).size(), 1u);
  P::SetQueriesHitTriggers(true);
  EXPECT_EQ(P::OverlapCircleAll({250, 0}, 60, all).size(), 2u);
}

TEST_F(Queries, RaycastReportsDistancePointAndNormal) {
  const std::uint32_t all = P::kAllLayers;
  auto hit = P::Raycast({0, 0}, {1, 0}, 1000, all);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->name(), "Wall");
  EXPECT_NEAR(hit.distance, 100, 0.01);
  EXPECT_NEAR(hit.point.x, 100, 0.01);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4);

  EXPECT_FALSE(P::Raycast({0, 0}, {1, 0}, 50, all)) << "too short";
  EXPECT_FALSE(P::Raycast({0, 0}, {0, 0}, 50, all)) << "no direction";
  // Clearing bit 16 takes the wall out, and the next shape along the ray is the trigger zone.
  EXPECT_EQ(P::Raycast({0, 0}, {1, 0}, 1000, ~(1u << 16)).collider->name(), "Zone");

  // At x 780 the ray meets the upper left face at about y 50.7. That face's normal points up and
  // left, which is 135 degrees.
  auto down = P::Raycast({780, 200}, {0, -1}, 300, all);
  ASSERT_TRUE(down);
  EXPECT_NEAR(std::atan2(down.normal.y, down.normal.x) * 57.29578f, 135, 0.1) << "the diamond's face";

  auto every = P::RaycastAll({0, 0}, {1, 0}, 1000, all);
  std::vector<std::string> names;
  for (auto& h : every) names.push_back(h.collider->name());
  // Hits come nearest first, at about 100, 300, 580 and 729.3.
  EXPECT_EQ(names, (std::vector<std::string>{"Wall", "Zone", "Ball", "Diamond"}));
  for (std::size_t i = 1; i < every.size(); ++i) EXPECT_LT(every[i - 1].distance, every[i].distance);
}

TEST_F(Queries, BodyCastFindsWhatTheBodyWouldStrike) {
  // A 20 px box whose right side is at x 60, 40 px short of the wall.
  auto* mover = Make("Mover", {50, 0});
  auto* rb = Body(mover, engine::RigidbodyType2D::Kinematic);
  Box(mover, {20, 20});
  std::vector<engine::RaycastHit2D> hits;
  // One hit, the wall, also shows that the body's own collider isn't reported.
  ASSERT_EQ(rb->Cast({1, 0}, 100, P::kAllLayers, false, hits), 1);
  EXPECT_EQ(hits[0].collider->name(), "Wall");
  EXPECT_NEAR(hits[0].distance, 40, 1.5);
  EXPECT_NEAR(hits[0].normal.x, -1, 1e-3);
  EXPECT_EQ(rb->Cast({1, 0}, 30, P::kAllLayers, false, hits), 0) << "too short";
  EXPECT_EQ(rb->Cast({1, 0}, 100, ~(1u << 16), false, hits), 0) << "masked out";
  // The right side is now at x 260, 40 px short of the zone, and the wall lies behind. A cast of
  // 100 ends well before the ball at 580.
  mover->transform().SetPosition({250, 0, 0});
  EXPECT_EQ(rb->Cast({1, 0}, 100, P::kAllLayers, false, hits), 0) << "the trigger is left out";
  ASSERT_EQ(rb->Cast({1, 0}, 100, P::kAllLayers, true, hits), 1);
  EXPECT_EQ(hits[0].collider->name(), "Zone");
  // Zone, Ball and Diamond all lie within 1000 px, so only the limit brings the count down to 2.
  EXPECT_EQ(rb->Cast({1, 0}, 1000, P::kAllLayers, true, hits, 2), 2) << "capped at the most asked for";
}

// No step runs between the move and the queries, so they have to take up the new transform
// themselves. Both the new and the old place are checked.
TEST_F(Queries, SeeTransformsMovedSinceTheLastStep) {
  wall->transform().SetPosition({150, 500, 0});
  EXPECT_EQ(NameOf(P::OverlapPoint({150, 500})), "Wall");
  EXPECT_EQ(P::OverlapPoint({150, 0}), nullptr);
}

}  // namespace
