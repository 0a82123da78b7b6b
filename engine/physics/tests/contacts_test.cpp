// Trigger and collision callbacks: when they come, how often, and who gets them.
#include <gmock/gmock.h>

#include "engine/physics/tests/physics_fixture.h"

namespace {

using engine::RigidbodyType2D;
using engine::Vector2;
using enginetest::Journal;
using enginetest::JournalWith;
using physicstest::PhysicsTest;
using physicstest::Recorder;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

class Contacts : public PhysicsTest {};

// Each of the ball's three fixtures begins and ends its own Box2D contact, so callbacks sent per
// contact would come three times. At 10 px a step the ball touches the zone's edge once its centre
// reaches -80, after 220 px, and leaves it at 80, after 380 px.
TEST_F(Contacts, TriggerEnterAndExitOncePerColliderPair) {
  auto* zone = Make("Zone", {0, 0});
  Box(zone, {100, 100})->SetIsTrigger(true);
  zone->AddComponent<Recorder>();
  auto* mover = Make("Ball", {-300, 0});
  auto* rb = Body(mover);
  rb->SetGravityScale(0);
  // Twenty corners make three fixtures, all inside the zone at once.
  auto* poly = mover->AddComponent<engine::PolygonCollider2D>();
  std::vector<Vector2> pts;
  for (int i = 0; i < 20; ++i) {
    // Corners lie 18 degrees apart on a circle of radius 30: i = 5 gives (0, 30).
    const float a = i * 2 * 3.14159265f / 20;
    pts.push_back({30 * std::cos(a), 30 * std::sin(a)});
  }
  poly->SetPoints(pts);
  mover->AddComponent<Recorder>();
  rb->SetVelocity({500, 0});
  Steps(70);  // 700 px: in and out again
  EXPECT_THAT(JournalWith("Trigger"), ElementsAre("Zone:TriggerEnter:Ball", "Ball:TriggerEnter:Zone",
                                                  "Zone:TriggerExit:Ball", "Ball:TriggerExit:Zone"));
  // The pair must be forgotten once its last fixture contact ends, not merely reported as left.
  EXPECT_EQ(World().touchingPairs(), 0u);
}

TEST_F(Contacts, ABodyAtRestMovedIntoATriggerEntersIt) {
  auto* zone = Make("Zone", {0, 0});
  Box(zone, {100, 100})->SetIsTrigger(true);
  zone->AddComponent<Recorder>();
  auto* mover = Make("Ball", {-300, 0});
  auto* rb = Body(mover);
  rb->SetGravityScale(0);
  Box(mover, {20, 20});
  // Two seconds, well over the half second of stillness Box2D asks for before sleep.
  Steps(100);  // long enough to fall asleep
  ASSERT_FALSE(rb->IsAwake());
  // Box2D does not update contacts between a sleeping and a static body, so carrying the transform
  // over must wake the ball too.
  mover->transform().SetPosition({0, 0, 0});
  Steps(2);
  // One line only, because the ball has no Recorder.
  EXPECT_THAT(JournalWith("Trigger"), ElementsAre("Zone:TriggerEnter:Ball"));
}

TEST_F(Contacts, CollisionCallbacksComeAfterTheStepWithContactData) {
  auto* ground = Ground();
  ground->AddComponent<Recorder>();
  auto* box = Make("Crate", {0, 40});
  auto* rb = Body(box);
  Box(box, {20, 20});
  auto* rec = box->AddComponent<Recorder>();
  // Gives 1962 px/s², so the 30 px drop takes about 0.18 s and the crate lands at roughly 340
  // px/s, far above the 100 checked below.
  rb->SetGravityScale(20);
  Steps(30);
  auto lines = JournalWith("Collision");
  ASSERT_THAT(lines, UnorderedElementsAre("Ground:CollisionEnter:Crate", "Crate:CollisionEnter:Ground"));
  // Every FixedUpdate of the step comes before the callbacks it caused.
  const auto& j = Journal();
  const auto enter = std::find(j.begin(), j.end(), "Crate:CollisionEnter:Ground") - j.begin();
  // Leaves room to look two entries back.
  ASSERT_GT(enter, 1);
  // Either side may be called first. If the entry just before is the ground's callback, the one
  // before that must be the FixedUpdate.
  EXPECT_EQ(j[enter - 1].find("Collision") == std::string::npos ? j[enter - 1] : j[enter - 2],
            "Crate:FixedUpdate");
  EXPECT_GT(rec->lastContactCount, 0u);
  EXPECT_EQ(rec->lastOther.Get(), ground);
  EXPECT_EQ(rec->lastOtherBody, nullptr) << "the ground is static";
  EXPECT_EQ(rec->lastOwnBody, rb);
  EXPECT_NEAR(rec->lastNormal.x, 0, 1e-4);
  EXPECT_NEAR(rec->lastNormal.y, 1, 1e-4) << "the normal points from the ground to the crate";
  // The other side's velocity minus the crate's own: 0 minus about -340 is positive.
  EXPECT_GT(rec->lastRelativeVelocity.y, 100) << "the ground comes up at the falling crate";
  EXPECT_LT(rec->positionAtCallback.y, 40) << "the crate's transform already shows the step";
}

// Both callbacks are queued by the same step, and each would destroy the other object. Delivery
// therefore has to check both sides again before each call, not once when the event is queued.
TEST_F(Contacts, DestroyInACallbackStopsTheOtherSidesCallback) {
  auto* zone = Make("Zone", {0, 0});
  Box(zone, {100, 100})->SetIsTrigger(true);
  auto* zr = zone->AddComponent<Recorder>();
  auto* coin = Make("Drop", {0, 200});
  Body(coin)->SetGravityScale(20);
  Box(coin, {10, 10});
  auto* cr = coin->AddComponent<Recorder>();
  zr->destroyOnEnter = engine::Ref<engine::SceneObject>(coin);
  cr->destroyOnEnter = engine::Ref<engine::SceneObject>(zone);
  Steps(40);
  EXPECT_EQ(JournalWith("TriggerEnter").size(), 1u) << "whoever went first destroyed the other";
  // Shapes removed because their object is going away queue no exit.
  EXPECT_TRUE(JournalWith("TriggerExit").empty());
}

TEST_F(Contacts, DestroyedObjectLeavesTheWorldAtOnce) {
  auto* wall = Make("Wall", {0, 0});
  Box(wall, {100, 100});
  engine::Destroy(wall);
  // No step runs in between: the query itself first strips the shapes of objects being destroyed.
  EXPECT_EQ(engine::Physics2D::OverlapPoint({0, 0}), nullptr) << "gone before the end of the frame";
}

TEST_F(Contacts, DeactivatedObjectGetsAndCausesNoCallbacks) {
  auto* ground = Ground();
  ground->AddComponent<Recorder>();
  // Half the crate's height is 10, so it starts out resting on the ground and touches right away.
  auto* box = Make("Crate", {0, 10});
  Body(box);
  Box(box, {20, 20});
  box->AddComponent<Recorder>();
  Steps(5);
  ASSERT_EQ(JournalWith("CollisionEnter").size(), 2u);
  // From here the journal holds only what deactivation and the return cause; the empty check below
  // also rules out an exit.
  Journal().clear();
  box->SetActive(false);
  EXPECT_EQ(engine::Physics2D::OverlapPoint({0, 10}), nullptr);
  Steps(5);
  EXPECT_TRUE(JournalWith("Collision").empty());
  EXPECT_EQ(World().touchingPairs(), 0u);
  box->SetActive(true);
  Steps(5);
  EXPECT_EQ(JournalWith("CollisionEnter").size(), 2u) << "back in the world, it touches again";
}

// New shapes end the old Box2D contact even where the collider still overlaps. The world marks
// such a pair as suspended and reports an exit only if it does not touch again. The probe spans 35
// to 45: a zone reaching 60 still covers it, one reaching 20 does not.
TEST_F(Contacts, ResizingATouchingColliderIsNoNewEntry) {
  auto* zone = Make("Zone", {0, 0});
  auto* box = Box(zone, {100, 100});
  box->SetIsTrigger(true);
  zone->AddComponent<Recorder>();
  auto* probe = Make("Probe", {40, 0});
  Body(probe)->SetGravityScale(0);
  Box(probe, {10, 10});
  Steps(2);
  ASSERT_EQ(JournalWith("TriggerEnter").size(), 1u);
  box->SetSize({120, 100});  // still overlapping
  Steps(2);
  EXPECT_EQ(JournalWith("TriggerEnter").size(), 1u);
  EXPECT_TRUE(JournalWith("TriggerExit").empty());
  box->SetSize({40, 100});  // no longer reaches the probe
  Steps(2);
  EXPECT_THAT(JournalWith("Trigger"), ElementsAre("Zone:TriggerEnter:Probe", "Zone:TriggerExit:Probe"));
}

TEST_F(Contacts, LayerMatrixDecidesWhatCollides) {
  engine::PhysicsSettings s;
  s.SetLayersCollide(8, 16, false);
  // Set before the objects exist, since a new matrix counts only for contacts found afterwards.
  World().SetSettings(s);
  Ground(16);
  auto* ghost = Make("Ghost", {-100, 30});
  ghost->SetLayer(8);
  Body(ghost);
  Box(ghost, {20, 20});
  auto* crate = Make("Crate", {100, 30});
  Body(crate);
  Box(crate, {20, 20});
  // Two seconds of fall cover about 196 px, taking the ghost from 30 to about -166, while the
  // crate stops after 20.
  Steps(100);
  EXPECT_LT(Pos(ghost).y, -100) << "layer 8 falls through layer 16";
  EXPECT_NEAR(Pos(crate).y, 10, 1) << "layer 0 rests on it";
}

}  // namespace
