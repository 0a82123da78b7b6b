// The pulley on a small level with the real characters: the heavier board sinks at its
// speed and the other rises as much, the ropes and wheels follow, equal weights stand
// still, stones count (and what stands on them), the ends of travel, a board on the
// ground and a character under a board stop it, frozen play holds it, and the lighter
// board never sinks.
//
// Level_9 (mechanism fixture floor at y 64): pulley 1 at (640, 300), "200_100_100;120_120":
// boards 120 wide at x 440 and 840, both at y 226, each travelling between y 126 and 326.
// Pulley 2 at (1080, 250), "70_200_60;80_80": its left board (x 1010) rests on the floor
// at y 76, its right board (x 1150) hangs at y 216.

#include <cmath>
#include <vector>

#include "core/data/player_data_manger.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/mechanisms/board_ctr.h"
#include "game/mechanisms/board_trigger_ctrl.h"
#include "game/mechanisms/tests/mechanism_test_fixture.h"
#include "game/mechanisms/wheel_ctr.h"

namespace {

using P = PlayerDataManger;

class Pulley : public mechtest::MechanismTest {
 protected:
  void SetUp() override {
    MechanismTest::SetUp();
    Fresh();
  }
  // The level placed anew; both characters wait on the floor, far from the boards.
  void Fresh() {
    Place(9);
    Stand(Red(), 100, 64);
    Stand(Blue(), 200, 64);
  }

  static wheelCtr* Wheel(std::size_t i = 0) { return Spawned<wheelCtr>("PullyPoint", i); }
  static float Y(const engine::Ref<engine::SceneObject>& o) { return o->transform().position().y; }
  static float LeftY(std::size_t i = 0) { return Y(Wheel(i)->leftBoard); }
  static float RightY(std::size_t i = 0) { return Y(Wheel(i)->rightBoard); }
  static float Angle(const engine::Ref<engine::SceneObject>& o) { return o->transform().localEulerAngles().z; }
  static void Stand(PlayerCtrl* c, float x, float y) {
    c->transform()->SetPosition({x, y, 0});
    Frames(2);
  }
  // On top of a board of the first pulley.
  static void OnBoard(PlayerCtrl* c, bool left, std::size_t i = 0) {
    const engine::Ref<engine::SceneObject>& b = left ? Wheel(i)->leftBoard : Wheel(i)->rightBoard;
    Stand(c, b->transform().position().x, Y(b) + 9);
  }
  // Physics steps: 50 a second, 6 frames make 5.
  static void Steps(int n) { Frames(n * 6 / 5); }
};

TEST_F(Pulley, OneCharacterSinksItsBoardAndTheOtherRisesWithRopesAndWheels) {
  wheelCtr* w = Wheel();
  OnBoard(Red(), true);
  Frames(6);
  const float left0 = LeftY(), right0 = RightY();
  const float angle0 = Angle(w->wheelLeft);
  Steps(25);  // half a second
  const float sunk = left0 - LeftY();
  EXPECT_NEAR(sunk, 50, 3) << "100 a second";
  EXPECT_NEAR(RightY() - right0, sunk, 2.5) << "the other board follows one step behind";
  EXPECT_NEAR(w->leftLineRender->size().y - w->rightLineRender->size().y, 2 * (RightY() - 226), 0.01);
  EXPECT_NEAR(w->leftLineRender->size().y + w->rightLineRender->size().y, 200, 0.01);
  EXPECT_NEAR(Angle(w->wheelLeft) - angle0, -2 * (RightY() - right0), 0.5) << "two degrees a unit";
  EXPECT_FLOAT_EQ(Angle(w->wheelLeft), Angle(w->wheelRight));
  EXPECT_TRUE(Red()->movePrefabIsMove) << "the rider is told the board moves";

  Steps(150);  // far past the end of travel
  EXPECT_NEAR(LeftY(), 126, 2.5);
  EXPECT_NEAR(RightY(), 326, 2.5);
  const float stopped = LeftY();
  Steps(20);
  EXPECT_FLOAT_EQ(LeftY(), stopped) << "still heavier, but at the end";
  EXPECT_FALSE(Red()->movePrefabIsMove);

  // The other board heavier: it moves the other way at once.
  OnBoard(Red(), false);
  Steps(10);
  EXPECT_LT(RightY(), 326 - 10);
  EXPECT_GT(LeftY(), stopped + 10);
}

TEST_F(Pulley, WeightsCountCharactersAndStonesByName) {
  struct Case {
    const char* what;
    int leftStones;    // crates named "Stone" on the left board
    bool redOnLeft;    // red on the left board (on the stones when there are any)
    bool blueOnRight;
    int leftWeight, rightWeight;
    int sinks;  // -1 left, 0 none, 1 right
  } cases[] = {
      {"nothing on either", 0, false, false, 0, 0, 0},
      {"one character on each", 0, true, true, 1, 1, 0},
      {"a character on a stone against one character", 1, true, true, 2, 1, -1},
      {"two stones of one name against one character", 2, false, true, 1, 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Fresh();
    wheelCtr* w = Wheel();
    const float x = w->leftBoard->transform().position().x;
    std::vector<engine::SceneObject*> stones;
    for (int i = 0; i < k.leftStones; ++i) stones.push_back(Crate(x - 20.0f * static_cast<float>(k.leftStones - 1) + 40.0f * static_cast<float>(i), LeftY() + 24, "Stone"));
    Frames(10);
    if (k.redOnLeft) Stand(Red(), x, LeftY() + 9 + (k.leftStones > 0 ? 32 : 0));
    if (k.blueOnRight) OnBoard(Blue(), false);
    Frames(4);
    EXPECT_EQ(w->leftBoardCtr->getAboveNum(), k.leftWeight);
    EXPECT_EQ(w->rightBoardCtr->getAboveNum(), k.rightWeight);
    if (k.leftStones > 0) {
      EXPECT_FLOAT_EQ(w->leftBoardCtr->triggerBoxCollider2D->size().y, 72);
    }
    const float l0 = LeftY(), r0 = RightY();
    Steps(25);
    if (k.sinks == 0) {
      EXPECT_NEAR(LeftY(), l0, 0.01);
      EXPECT_NEAR(RightY(), r0, 0.01);
    } else {
      EXPECT_LT((k.sinks < 0 ? LeftY() - l0 : RightY() - r0), -30);
    }
    for (engine::SceneObject* stone : stones) engine::Destroy(stone);
  }
}

TEST_F(Pulley, ABoardOnTheGroundDoesNotSinkButTheOtherStillCan) {
  wheelCtr* w = Wheel(1);
  EXPECT_EQ(w->leftBoardCtr->boardStatus, BoardStatus::GroundLeft);
  OnBoard(Red(), true, 1);
  const float l0 = LeftY(1), r0 = RightY(1);
  Steps(25);
  EXPECT_NEAR(LeftY(1), l0, 0.01);
  EXPECT_NEAR(RightY(1), r0, 0.01);
  OnBoard(Red(), false, 1);
  Steps(25);
  EXPECT_LT(RightY(1), r0 - 30);
  EXPECT_GT(LeftY(1), l0 + 30);
}

TEST_F(Pulley, ASinkingBoardStopsOnACharacterUnderItAndSinksOnOnceItHasLeft) {
  // Blue weighs a board down while red stands on the floor under it: the board must not
  // press red into the floor.
  for (const bool left : {true, false}) {
    SCOPED_TRACE(left ? "left board" : "right board");
    Fresh();
    const engine::Ref<engine::SceneObject>& board = left ? Wheel()->leftBoard : Wheel()->rightBoard;
    Stand(Red(), board->transform().position().x, 64);
    OnBoard(Blue(), left);
    Steps(150);  // past the end of travel, were nothing in the way
    EXPECT_NEAR(Red()->transform()->position().y, 64, 1) << "red still stands on the floor";
    EXPECT_GE(Y(board) - 8, 64 + 90 - 1) << "the board's underside stays above red's head";
    EXPECT_LT(Y(board), 226 - 30) << "it did sink until it met red";
    EXPECT_FALSE(Blue()->movePrefabIsMove);

    Stand(Red(), 100, 64);  // red steps out from under it
    Steps(150);
    EXPECT_NEAR(Y(board), 126, 2.5) << "the board sinks on to the end of its travel";
  }
}

TEST_F(Pulley, FrozenPlayHoldsTheBoards) {
  OnBoard(Red(), true);
  Steps(10);
  P::isPlayerCanMove = false;
  Frames(1);
  const float l0 = LeftY(), r0 = RightY();
  Steps(30);
  EXPECT_FLOAT_EQ(LeftY(), l0);
  EXPECT_FLOAT_EQ(RightY(), r0);
  EXPECT_FLOAT_EQ(Wheel()->rigidbodyLeft->velocity().y, 0);
  P::isPlayerCanMove = true;
  Steps(10);
  EXPECT_LT(LeftY(), l0 - 5);
}

TEST_F(Pulley, TheLighterBoardNeverSinksAfterAnEndOfTravel) {
  OnBoard(Red(), true);
  Steps(150);  // the left board at its bottom
  ASSERT_NEAR(LeftY(), 126, 2.5);
  OnBoard(Red(), false);
  Steps(25);  // the right board part way down
  const float r0 = RightY();
  ASSERT_LT(r0, 326 - 20);
  OnBoard(Red(), true);  // now the left is heavier again
  Steps(10);
  EXPECT_GT(RightY(), r0) << "the right board, now the lighter, rises";
  EXPECT_LT(LeftY(), 126 + 50);
}

}  // namespace
