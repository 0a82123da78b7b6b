// Levers and gate blocks on a small level: throws pushed by a running character from the
// side the handle leans to, springing back and falling over when let go, gate travel and
// the bodies a sliding gate takes along, frozen play.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/data/player_data_manger.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/draw_pass.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/audio/audio_manager.h"
#include "game/components/water_ctrl.h"
#include "game/mechanisms/block_start_point_ctr.h"
#include "game/mechanisms/kaiguan_ba.h"
#include "game/mechanisms/tests/mechanism_test_fixture.h"

namespace {

using engine::Vector3;
using Gate = Block_startPointCtr;
using Lever = Kaiguan_Ba;

class LeverGateTest : public mechtest::MechanismTest {
 protected:
  void SetUp() override {
    MechanismTest::SetUp();
    // Place runs 30 frames after placing the level, so the levers are already bound to their gates
    // when a test body begins.
    Place(2);
  }
  // The three lookups below give null when the point is missing or has nothing spawned on it.
  static Gate* GateOf(int n) { return Spawned<Gate>("Block_startPoint_" + std::to_string(n)); }
  static Lever* LeftLever(int n) { return Spawned<Lever>("Block_Stick_left_" + std::to_string(n)); }
  static Lever* RightLever(int n) { return Spawned<Lever>("Block_Stick_right_" + std::to_string(n)); }
  static Vector3 At(const engine::Component* c) { return Pos(c->sceneObject()); }
  static engine::AudioSource* Tone(AudioTones t) { return AudioManager::Instance()->ToneSource(t); }
  // The two flags are static and keep their value, so a test that sets one must call Hold(false,
  // false), or the character runs on through the following frames.
  static void Hold(bool right, bool left) {
    PlayerDataManger::PlayMoveR = right;
    PlayerDataManger::PlayMoveL = left;
  }
  // Blue stands at x and runs the given way until the lever's throw count changes (or
  // two seconds pass), then stops.
  static bool RunInto(Lever* lever, float x, bool right) {
    PlayerCtrl* blue = Blue();
    blue->sceneObject()->transform().SetPosition({x, 64, 0});
    Frames(3);
    // The count is compared with its value at the start, not with zero, so the helper also works
    // on a lever already thrown: a second run waits for 1 to become 2.
    const int before = lever->Number;
    Hold(right, !right);
    for (int i = 0; i < 120 && lever->Number == before; ++i) Frames(1);
    // Reached after a throw and after a timeout alike, so the character never keeps running once
    // the helper returns.
    Hold(false, false);
    return lever->Number != before;
  }
};

TEST_F(LeverGateTest, GatesTakeTheirSizeFromTheirPointsAndAStandingGateTurnsItsSprite) {
  // Gate 1 stands upright: its collider is 20 x 100, but its sprite stays 100 x 20 and is turned
  // by 90 degrees to cover the same area. Gate 2 lies flat, so both sizes agree and nothing is
  // turned.
  struct Case {
    int n;
    engine::Vector2 collider, drawn;
    float turn;
    bool moveX;
    engine::Vector2 probe;
  } cases[] = {{1, {20, 100}, {100, 20}, 90, false, {2, 20}}, {2, {100, 20}, {100, 20}, 0, true, {2, 20}}};
  for (const Case& k : cases) {
    Gate* g = GateOf(k.n);
    ASSERT_NE(g, nullptr) << k.n;
    EXPECT_EQ(g->sceneObject()->GetComponent<engine::BoxCollider2D>()->size(), k.collider) << k.n;
    EXPECT_EQ(g->SpriteImage->size(), k.drawn) << k.n;
    EXPECT_FLOAT_EQ(g->SpriteImage->sceneObject()->transform().localEulerAngles().z, k.turn) << k.n;
    EXPECT_EQ(g->isMoveX, k.moveX) << k.n;
    EXPECT_EQ(g->checkNearSize, k.probe) << k.n;
    EXPECT_EQ(g->SpriteImage->sprite(), engine::Sprite::Load("ComponentUI/dangban_" + std::to_string(k.n)));
    EXPECT_EQ(g->sceneObject()->layer(), 11);
  }
  // Levers: their pose by side, their gate, their colour.
  EXPECT_FLOAT_EQ(LeftLever(1)->HandleAngle(), 50);
  // The sign of the angle tells the lean: 50 is left, -50 is right, and a throw takes the handle
  // through 0 to the other value.
  EXPECT_FLOAT_EQ(RightLever(1)->HandleAngle(), -50);
  EXPECT_EQ(LeftLever(1)->selfCtrGo.Get(), GateOf(1)->sceneObject());
  EXPECT_EQ(RightLever(1)->selfCtrGo.Get(), GateOf(1)->sceneObject());
  EXPECT_EQ(LeftLever(2)->selfCtrGo.Get(), GateOf(2)->sceneObject());
  EXPECT_EQ(LeftLever(2)->Bazi->sprite(), engine::Sprite::Load("ComponentUI/dangban_2_ba_2"));
  EXPECT_EQ(LeftLever(2)->Taizi->sprite(), engine::Sprite::Load("ComponentUI/dangban_2_tai_2"));
  // The message after the macro is evaluated only when the check fails, so front() is not called
  // on an empty list.
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(LeverGateTest, RunningIntoALeverFromItsLeanSideThrowsItAndTheGateTravelsAndReturns) {
  Lever* lever = LeftLever(1);
  Gate* gate = GateOf(1);
  const Vector3 start = At(gate);
  // The handle at x 400 leans left, so the run has to start below 400 and go right. ASSERT stops
  // the test here, since everything after it depends on the throw.
  ASSERT_TRUE(RunInto(lever, 320, true));
  EXPECT_EQ(lever->Number, 1);
  EXPECT_EQ(lever->laiGuanType, KaiGuanType::Right);
  // No frame passes between the count changing and this check, so the handle must already be at
  // its end position when the throw is counted.
  EXPECT_FLOAT_EQ(lever->HandleAngle(), -50);
  EXPECT_TRUE(gate->isMoving);
  EXPECT_TRUE(Tone(AudioTones::block_stick)->isPlaying());
  EXPECT_TRUE(Tone(AudioTones::block)->isPlaying());
  // Measured after the throw, because the gate may already have moved a little by the time RunInto
  // returns.
  const float y0 = At(gate).y;
  Frames(30);  // 25 physics steps at 100 per second
  // The gate moves 2 units a step, so 25 steps give 50. The tolerance allows one step more or
  // fewer to fall inside the 30 frames.
  EXPECT_NEAR(At(gate).y - y0, 50, 2.01f);
  Frames(60);
  // Compared exactly: the gate must end on the point itself, neither short of it nor past it. The
  // 100 units take about a second and 90 frames have run by now.
  EXPECT_EQ(At(gate), Pos(gate->overPoint.Get()));

  // The lever now leans right: thrown back from the right, the gate comes home.
  ASSERT_TRUE(RunInto(lever, 480, false));
  // The second throw makes the count even, and an even count sends the gate back to its start.
  EXPECT_EQ(lever->Number, 2);
  EXPECT_EQ(lever->laiGuanType, KaiGuanType::Left);
  EXPECT_FLOAT_EQ(lever->HandleAngle(), 50);
  EXPECT_FALSE(gate->isMoving);
  Frames(80);
  EXPECT_EQ(At(gate), start);
}

TEST_F(LeverGateTest, ALeverRunIntoFromTheOtherSideDoesNotMove) {
  Lever* lever = LeftLever(1);  // leans left, towards x below 400
  // False means that the whole two seconds passed without a throw, so the count needs no check of
  // its own.
  EXPECT_FALSE(RunInto(lever, 480, false));
  EXPECT_FLOAT_EQ(lever->HandleAngle(), 50);
  EXPECT_EQ(lever->laiGuanType, KaiGuanType::Left);
  EXPECT_FALSE(GateOf(1)->isMoving);
}

// Sets the handle's angle directly instead of running a character into it, so the exact limit can
// be tested. A left lever let go at 20 returns to 50 with no throw; at 0 or -20 it falls to -50
// and counts one. The right lever mirrors this, and 0 counts as over for both.
TEST_F(LeverGateTest, ALetGoHandleSpringsBackBeforeTheVerticalAndFallsOverFromIt) {
  struct Case {
    KaiGuanType lean;
    float released;
    float settles;
    int throws;
  } cases[] = {{KaiGuanType::Left, 20, 50, 0},   {KaiGuanType::Left, 0, -50, 1},  {KaiGuanType::Left, -20, -50, 1},
               {KaiGuanType::Right, -20, -50, 0}, {KaiGuanType::Right, 0, 50, 1}, {KaiGuanType::Right, 20, 50, 1}};
  for (const Case& k : cases) {
    // The first case uses the level the framework has set up. Later cases rebuild it so that the
    // throw count and the gate start afresh; the framework's own TearDown then closes the last
    // one.
    if (&k != cases) {
      TearDown();
      SetUp();
    }
    const bool left = k.lean == KaiGuanType::Left;
    Lever* lever = left ? LeftLever(1) : RightLever(1);
    // A push from the lean side got the handle this far, then the character let go.
    lever->PlayerIsLR = k.lean;
    lever->BaziTr->transform().SetLocalEulerAngles({0, 0, k.released});
    // The side and the angle must be in place before this call, which stands for the character
    // leaving the handle.
    lever->OnTrigerExit(nullptr);
    Frames(60);
    SCOPED_TRACE(std::string(left ? "left " : "right ") + std::to_string(k.released));
    EXPECT_FLOAT_EQ(lever->HandleAngle(), k.settles);
    EXPECT_EQ(lever->Number, k.throws);
    EXPECT_EQ(GateOf(1)->isMoving, k.throws == 1);
    const KaiGuanType other = left ? KaiGuanType::Right : KaiGuanType::Left;
    EXPECT_EQ(lever->laiGuanType, k.throws == 1 ? other : k.lean);
  }
}

TEST_F(LeverGateTest, ACharacterThatStopsRunningHoldsTheHandleWhereItIs) {
  Lever* lever = LeftLever(1);
  PlayerCtrl* blue = Blue();
  blue->sceneObject()->transform().SetPosition({320, 64, 0});
  Frames(3);
  Hold(true, false);
  // Stops about halfway between the resting 50 and the vertical; the frame limit keeps a lever
  // that is never reached from looping forever.
  for (int i = 0; i < 120 && lever->HandleAngle() > 25; ++i) Frames(1);
  Hold(false, false);
  // A few frames let the character come to rest before the angle is taken as the reference.
  Frames(3);
  const float held = lever->HandleAngle();
  // Strictly between 0 and 50 shows that the handle was pushed but has not passed the vertical,
  // which is what the rest of the test needs.
  ASSERT_GT(held, 0);
  ASSERT_LT(held, 50);
  Frames(20);
  EXPECT_FLOAT_EQ(lever->HandleAngle(), held);
  // Stepping back ends the contact: before the vertical it springs back.
  blue->sceneObject()->transform().SetPosition({250, 64, 0});
  Frames(40);
  EXPECT_FLOAT_EQ(lever->HandleAngle(), 50);
  EXPECT_EQ(lever->Number, 0);
}

// Calls AddNumber directly, leaving handles and characters out. An odd count sends the gate out
// and an even one brings it back, counted per lever. With one shared count the right lever's first
// throw would be the second and would call the gate back.
TEST_F(LeverGateTest, EachLeverOfAGateCountsItsOwnThrows) {
  Gate* gate = GateOf(1);
  LeftLever(1)->AddNumber();
  EXPECT_TRUE(gate->isMoving);
  RightLever(1)->AddNumber();  // its first throw: out again
  EXPECT_TRUE(gate->isMoving);
  LeftLever(1)->AddNumber();
  EXPECT_FALSE(gate->isMoving);
  RightLever(1)->AddNumber();
  EXPECT_FALSE(gate->isMoving);
}

TEST_F(LeverGateTest, ASidewaysGateTakesTheBodiesAtItsFrontAlongAndHandsThemBackOnArrival) {
  Gate* gate = GateOf(2);
  // A loose crate hanging at the gate's right edge, and one at its left edge.
  engine::SceneObject* front = Crate(At(gate).x + 50 + 14, 200, "Front");
  // Half the gate is 50 and half a crate is 15, so centres 64 apart overlap by 1 unit and each
  // crate touches its edge of the gate.
  engine::SceneObject* back = Crate(At(gate).x - 50 - 14, 200, "Back");
  // Without gravity the crates stay at the gate's height instead of dropping to the floor.
  for (auto* c : {front, back}) c->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
  Frames(2);
  gate->ToDo(true);
  Frames(20);
  EXPECT_EQ(front->parent(), gate->sceneObject());
  EXPECT_EQ(back->parent(), nullptr);
  // The crate started at 160 + 64 = 224, so passing 244 shows that it really travels with the gate
  // and is not merely its child.
  EXPECT_GT(Pos(front).x, 160 + 64 + 20);
  Frames(180);
  ASSERT_EQ(At(gate), Pos(gate->overPoint.Get()));
  EXPECT_EQ(front->parent(), nullptr);  // a root again
  // The crate keeps its offset of 64 from the gate over the whole track, from 160 to 400.
  EXPECT_NEAR(Pos(front).x, 400 + 64, 2);
  // On the way back nothing is taken along.
  gate->ToDo(false);
  Frames(20);
  EXPECT_EQ(front->parent(), nullptr);

  // A vertical gate never takes anything along.
  Gate* standing = GateOf(1);
  // Half widths of 10 and 15 with centres 24 apart again overlap by 1. This crate has gravity and
  // needs the next frames to land, still beside the gate, which reaches down to the floor.
  engine::SceneObject* beside = Crate(At(standing).x + 10 + 14, 114, "Beside");
  Frames(12);
  standing->ToDo(true);
  Frames(30);
  EXPECT_EQ(beside->parent(), nullptr);
}

TEST_F(LeverGateTest, FrozenPlayFreezesGatesAndLevers) {
  Gate* gate = GateOf(1);
  Lever* lever = LeftLever(1);
  gate->ToDo(true);
  Frames(10);
  const Vector3 where = At(gate);
  lever->PlayerIsLR = KaiGuanType::Left;
  lever->BaziTr->transform().SetLocalEulerAngles({0, 0, 10});
  // At 10 degrees a left lever springs back, but play is frozen before another frame runs, so the
  // handle must stay at exactly 10.
  lever->OnTrigerExit(nullptr);
  PlayerDataManger::isPlayerCanMove = false;
  Frames(30);
  EXPECT_EQ(At(gate), where);
  EXPECT_FLOAT_EQ(lever->HandleAngle(), 10);
  PlayerDataManger::isPlayerCanMove = true;
  Frames(30);
  // Neither command is given again: the gate's travel and the handle's return both survive the
  // freeze and carry on.
  EXPECT_GT(At(gate).y, where.y);
  EXPECT_FLOAT_EQ(lever->HandleAngle(), 50);
}

TEST_F(LeverGateTest, GatesAreDrawnOverTheBackgroundTilesAndUnderTheWallTilesTheySlideInto) {
  // A gate lifted into a wall goes behind the wall; on its way it stays in front of the
  // background tiles and behind the characters.
  auto* eye = camera()->AddComponent<engine::Camera>();
  GateOf(1)->ToDo(true);
  GateOf(2)->ToDo(true);
  // Samples the order at 0, 40 and 80 frames. At 100 units a second gate 1 is at rest, then about
  // 64 units up, then arrived.
  for (int step = 0; step < 3; ++step) {
    // The list runs from back to front, so a higher index is drawn over a lower one.
    const std::vector<const engine::RendererComponent*> order = engine::VisibleRenderers(*eye);
    auto place = [&](const engine::RendererComponent* r) {
      return static_cast<int>(std::find(order.begin(), order.end(), r) - order.begin());
    };
    // Collects the frontmost background tile and the rearmost wall tile; a gate has to lie between
    // them.
    int lastBack = -1, firstWall = static_cast<int>(order.size());
    for (int i = 0; i < static_cast<int>(order.size()); ++i) {
      // Tiles are recognised by their parent's name; renderers on root objects have no parent and
      // are skipped.
      const engine::SceneObject* layer = order[i]->sceneObject()->parent();
      if (layer == nullptr) continue;
      if (layer->name() == "Back") lastBack = std::max(lastBack, i);
      if (layer->name() == "Collision") firstWall = std::min(firstWall, i);
    }
    // Both start values would let the gate checks pass without any tiles, so the test first makes
    // sure that each layer was found.
    ASSERT_GE(lastBack, 0);
    ASSERT_LT(firstWall, static_cast<int>(order.size()));
    const int character = place(Blue()->sceneObject()->GetComponent<engine::SpriteRenderer>());
    for (int n : {1, 2}) {
      const int gate = place(GateOf(n)->SpriteImage.Get());
      EXPECT_GT(gate, lastBack) << n << " at step " << step;
      EXPECT_LT(gate, firstWall) << n << " at step " << step;
      EXPECT_LT(gate, character) << n;
    }
    Frames(40);
  }
}

TEST_F(LeverGateTest, GatesAreDrawnInFrontOfWaterSoABridgeOverAPoolCoversIt) {
  auto* eye = camera()->AddComponent<engine::Camera>();
  const std::vector<const engine::RendererComponent*> order = engine::VisibleRenderers(*eye);
  auto place = [&](const engine::RendererComponent* r) {
    return static_cast<int>(std::find(order.begin(), order.end(), r) - order.begin());
  };
  int lastBack = -1;
  for (int i = 0; i < static_cast<int>(order.size()); ++i) {
    const engine::SceneObject* layer = order[i]->sceneObject()->parent();
    // Indices only grow here, so the last match is the frontmost background tile.
    if (layer != nullptr && layer->name() == "Back") lastBack = i;
  }
  const WaterCtrl* pool = Spawned<WaterCtrl>("river_black");
  ASSERT_NE(pool, nullptr);
  const int water = place(pool->spriteRender.Get());
  // An index equal to the list's size means not found, so this makes sure that the pool is really
  // drawn.
  ASSERT_LT(water, static_cast<int>(order.size()));
  EXPECT_GT(water, lastBack) << "the pool stays in front of the background";
  for (int n : {1, 2}) EXPECT_GT(place(GateOf(n)->SpriteImage.Get()), water) << n;
}

}  // namespace
