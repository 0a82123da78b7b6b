// The pushable stone on a small level with the real characters: side pushes at its speed,
// only by the selected character, what releasing or walking away leaves; pushes from on
// top against a wall; riding a moving platform and coming back under its point.
//
// Level_12 (768 x 256, floor top at y 64, a block from x 448 to 480 up to y 192): stones
// (64 x 64, centred) at x 250, 418 (against the block's left) and 510 (against its right).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "core/data/key_name.h"
#include "core/data/player_data_manger.h"
#include "core/event/event_dispatcher.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/scene_object.h"
#include "game/components/stone_ctrl.h"
#include "game/level/component_data_manage.h"
#include "game/level/component_manage.h"
#include "game/level/tests/game_test_fixture.h"
#include "game/player/player_ctrl.h"

namespace {

using P = PlayerDataManger;
namespace fs = std::filesystem;

const std::filesystem::path& Resources() {
  static const gametest::ShippedResourcesWithLevels copy("stone", REDBLUE_FIXTURES "/LevelPreb");
  return copy.dir();
}

class Stone : public gametest::GameTest {
 protected:
  Stone() : GameTest(Resources()) {}

  void SetUp() override {
    GameTest::SetUp();
    Fresh();
  }
  // The level placed anew, the stones settled.
  void Fresh() {
    PlaceLevel(12);
    Frames(20);
  }

  static PlayerCtrl* Character(bool red) {
    engine::SceneObject* o = (red ? P::Instance()->redPlayer : P::Instance()->bluePlayer).Get();
    return o != nullptr ? o->GetComponent<PlayerCtrl>() : nullptr;
  }
  static StoneCtrl* StoneAt(std::size_t i) {
    auto points = ComponentManage::Instance()->GetComponentPoint(KeyName::StonePoint);
    return (*points)[i]->GetChild(0)->GetComponent<StoneCtrl>();
  }
  static float X(const StoneCtrl* s) { return s->transform()->position().x; }
  static float Vx(const StoneCtrl* s) { return s->rig->velocity().x; }
  static void Put(bool red, float x, float y = 64) {
    Character(red)->transform()->SetPosition({x, y, 0});
    Frames(3);
  }
  static void Hold(bool right, bool left) {
    P::PlayMoveR = right;
    P::PlayMoveL = left;
    EventDispatcher::Dispatch(KeyName::PlayerMove, {}, "");
  }
  static void Select(int which) {
    P::NowCtrPlayer = which;
    EventDispatcher::Dispatch(KeyName::PlayerMoveStope, {}, "");
    EventDispatcher::Dispatch(KeyName::PlayerChange, {}, "");
  }
  // Moves the blue character out of the way, to the far right.
  void ParkBlue() { Put(false, 650); }
};

TEST_F(Stone, TheSelectedCharacterPushesItSidewaysAtItsSpeed) {
  struct Case {
    const char* what;
    bool right;
  } cases[] = {{"from the left, walking right", true}, {"from the right, walking left", false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Fresh();
    Select(1);
    ParkBlue();
    StoneCtrl* s = StoneAt(0);
    const float x0 = X(s);
    Put(true, k.right ? x0 - 52 : x0 + 52);
    Hold(k.right, !k.right);
    Frames(6);  // the push under way
    const float sign = k.right ? 1.0f : -1.0f;
    const float x1 = X(s);
    Frames(30);
    EXPECT_NEAR((X(s) - x1) * sign, 0.5f * ComponentDataManage::Stone_moveR_speed, 15)
        << "half a second of pushing";
    Hold(false, false);
  }
}

TEST_F(Stone, OnlyTheSelectedCharacterPushesUntilASwitch) {
  Select(2);
  StoneCtrl* s = StoneAt(0);
  const float x0 = X(s);
  Put(true, x0 - 50);  // just touching
  ParkBlue();
  Hold(true, false);
  Frames(30);
  EXPECT_NEAR(X(s), x0, 1) << "blue is selected: red neither walks nor pushes";
  Select(1);
  Hold(true, false);
  Frames(30);
  EXPECT_GT(X(s) - x0, 50);
}

TEST_F(Stone, ReleasingOrWalkingAwayLeavesTheStonesVelocity) {
  Select(1);
  ParkBlue();
  StoneCtrl* s = StoneAt(0);
  Put(true, X(s) - 52);
  Hold(true, false);
  Frames(20);
  ASSERT_GT(Vx(s), 190);
  Hold(false, false);
  Frames(1);
  EXPECT_GT(Vx(s), 150) << "no button: the stone is left to slide";

  Put(true, X(s) - 52);
  Hold(true, false);
  Frames(10);
  ASSERT_GT(Vx(s), 190);
  Hold(false, true);  // turns away with the button held
  Frames(1);
  EXPECT_GT(Vx(s), 150);
  EXPECT_FALSE(Character(true)->isPromote);
  Hold(false, false);
}

TEST_F(Stone, FromOnTopAgainstAWallItMovesAwayFromTheWall) {
  struct Case {
    const char* what;
    std::size_t stone;
    float standX;
    bool holdRight;
    float sign;
  } cases[] = {{"wall on the right", 1, 427, true, -1}, {"facing left, wall on the left", 2, 501, false, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Fresh();
    Select(1);
    ParkBlue();
    StoneCtrl* s = StoneAt(k.stone);
    const float x0 = X(s);
    Put(true, k.standX, 130);
    Frames(10);
    ASSERT_TRUE(s->redPlayerProp.isTop);
    Hold(k.holdRight, !k.holdRight);
    Frames(6);
    EXPECT_NEAR((X(s) - x0) * k.sign, 200 * 0.1f, 6) << "a tenth of a second at the stone's speed";
    Hold(false, false);
  }
}

TEST_F(Stone, ItRidesAPlatformAndComesBackUnderItsPoint) {
  StoneCtrl* s = StoneAt(0);
  engine::SceneObject* home = s->sceneObject()->parent();
  engine::SceneObject* platform = engine::SceneObject::Create("Platform");
  platform->SetLayer(8);
  platform->transform().SetPosition({620, 150, 0});
  platform->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
  platform->AddComponent<engine::BoxCollider2D>()->SetSize({160, 20});
  s->transform()->SetPosition({620, 193, 0});
  Frames(5);
  ASSERT_EQ(s->sceneObject()->parent(), platform);

  const float x0 = X(s);
  for (int i = 0; i < 25; ++i) {
    platform->transform().SetPosition(platform->transform().position() + engine::Vector3{2, 0, 0});
    Frames(1);
  }
  EXPECT_NEAR(X(s) - x0, 50, 1) << "carried along";
  const float local = s->transform()->localPosition().x;
  s->playMove(1);
  EXPECT_FLOAT_EQ(s->transform()->localPosition().x, local + 200 * 0.02f);

  // Off the platform (it still carries nothing else): back under the point where it is.
  s->transform()->SetPosition({150, 96, 0});
  Frames(2);
  EXPECT_EQ(s->sceneObject()->parent(), home);
  EXPECT_NEAR(X(s), 150, 10) << "the world position is kept (it may still slide a little)";
}

}  // namespace
