// The level camera: its start position and border lines, the follow and its locks at the
// map's edges, the switch between the characters, and the overview of the whole map.

#include <gtest/gtest.h>

#include <string>

#include "core/data/player_data_manger.h"
#include "engine/device/screen.h"
#include "engine/frame/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/template/component_registry.h"
#include "game/camera/camera_ctrl.h"
#include "game/level/tests/game_test_fixture.h"

namespace {

// Stands for a character: the camera only reads where it is.
class CameraTestCharacter : public ComponentBase {};

class CameraTest : public gametest::GameTest {
 protected:
  CameraTest() : GameTest(REDBLUE_FIXTURES "/resources") {}

  void SetUp() override {
    static bool registered = false;
    if (!registered) {
      engine::RegisterComponentType<CameraTestCharacter>("CameraTestCharacter");
      registered = true;
    }
    GameTest::SetUp();
    engine::Input::Reset();
  }
  void TearDown() override {
    engine::Input::Reset();
    engine::Screen::SetSize(1334, 750, false);
    GameTest::TearDown();
  }

  // The camera as the first scene holds it, made on a device of that size.
  CameraCtrl* MakeCamera(int width = 1334, int height = 750) {
    engine::Screen::SetSize(width, height, false);
    cam_ = camera()->AddComponent<engine::Camera>();
    return camera()->AddComponent<CameraCtrl>();
  }

  engine::Vector3 At() const { return camera()->transform().position(); }
  float Size() const { return cam_->orthographicSize(); }
  static engine::SceneObject* Blue() { return PlayerDataManger::Instance()->bluePlayer.Get(); }
  static engine::SceneObject* Red() { return PlayerDataManger::Instance()->redPlayer.Get(); }
  static void MoveTo(engine::SceneObject* o, float x, float y) { o->transform().SetPosition({x, y, 0}); }

  engine::Camera* cam_ = nullptr;
};

TEST_F(CameraTest, PlacingALevelSetsTheBorderLinesAndPutsTheCameraAtTheBlueStart) {
  CameraCtrl* ctrl = MakeCamera();
  EXPECT_FLOAT_EQ(Size(), 375);
  EXPECT_TRUE(ctrl->isLevelNotReady());
  PlaceLevel(1);  // 2668 x 1500, blue starts at (100, 100)
  EXPECT_EQ(ctrl->mapWidth, 2668);
  EXPECT_EQ(ctrl->mapHeight, 1500);
  EXPECT_EQ(ctrl->leftBorderLine, 667);
  EXPECT_EQ(ctrl->rightBorderLine, 2001);
  EXPECT_EQ(ctrl->bottomBorderLine, 375);
  EXPECT_EQ(ctrl->topBorderLine, 1125);
  EXPECT_EQ(ctrl->target.Get(), Blue());
  EXPECT_EQ(ctrl->nowPlayer, 2);
  EXPECT_FALSE(ctrl->isLevelNotReady());
  EXPECT_EQ(At(), (engine::Vector3{667, 375, -10}));
  EXPECT_EQ(ctrl->axisXStatus, AxisStatus::LockXBorderLeft);
  EXPECT_EQ(ctrl->axisYStatus, AxisStatus::LockYBorderBottom);
}

TEST_F(CameraTest, TheStartPositionIsHeldInsideTheBorders) {
  struct Case {
    float x, y;
    engine::Vector3 camera;
    AxisStatus xStatus, yStatus;
  };
  const Case cases[] = {
      {2600, 1450, {2001, 1125, -10}, AxisStatus::LockXBorderRight, AxisStatus::LockYBorderTop},
      {667, 375, {667, 375, -10}, AxisStatus::LockXBorderLeft, AxisStatus::LockYBorderBottom},
      // Inside on both axes: x follows at once, y keeps its state until the first follow.
      {1000, 800, {1000, 800, -10}, AxisStatus::MoveX, AxisStatus::LockYBorderBottom},
  };
  CameraCtrl* ctrl = MakeCamera();
  PlaceLevel(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    MoveTo(Blue(), c.x, c.y);
    ctrl->findPlayer();
    EXPECT_EQ(At(), c.camera);
    EXPECT_EQ(ctrl->axisXStatus, c.xStatus);
    EXPECT_EQ(ctrl->axisYStatus, c.yStatus);
  }
}

TEST_F(CameraTest, FollowingUnlocksPastTheDesignHalfScreenAndStopsAtEachBorder) {
  CameraCtrl* ctrl = MakeCamera();
  PlaceLevel(1);
  // Not yet a half screen from the left edge: the camera stays locked.
  MoveTo(Blue(), 600, 300);
  Frames(30);
  EXPECT_EQ(At(), (engine::Vector3{667, 375, -10}));
  EXPECT_EQ(ctrl->axisXStatus, AxisStatus::LockXBorderLeft);

  MoveTo(Blue(), 1200, 300);
  Frames(1);
  EXPECT_EQ(ctrl->axisXStatus, AxisStatus::MoveX);
  EXPECT_NEAR(At().x, 667 + (1200 - 667) * 5.0f / 60, 0.01);
  EXPECT_FLOAT_EQ(At().y, 375);
  Frames(120);
  EXPECT_NEAR(At().x, 1200, 0.5);

  // Far right and top: the centre stops at the border lines and locks there.
  MoveTo(Blue(), 2650, 1480);
  Frames(240);
  // It locks within a unit of the line and holds there.
  EXPECT_NEAR(At().x, 2001, 1.0);
  EXPECT_NEAR(At().y, 1125, 1.0);
  EXPECT_FLOAT_EQ(At().z, -10);
  EXPECT_EQ(ctrl->axisXStatus, AxisStatus::LockXBorderRight);
  EXPECT_EQ(ctrl->axisYStatus, AxisStatus::LockYBorderTop);
  // Back towards the middle the locks open again.
  MoveTo(Blue(), 1300, 700);
  Frames(240);
  EXPECT_NEAR(At().x, 1300, 0.5);
  EXPECT_NEAR(At().y, 700, 0.5);
}

TEST_F(CameraTest, OnAWiderDeviceTheBorderHoldsUntilTheTargetPassesIt) {
  CameraCtrl* ctrl = MakeCamera(2340, 1080);
  PlaceLevel(1);
  EXPECT_EQ(ctrl->leftBorderLine, 812);
  EXPECT_EQ(At().x, 812);
  MoveTo(Blue(), 700, 100);
  Frames(60);
  EXPECT_EQ(ctrl->axisXStatus, AxisStatus::MoveX);  // unlocked at 667 already
  EXPECT_FLOAT_EQ(At().x, 812);
  MoveTo(Blue(), 900, 100);
  Frames(120);
  EXPECT_NEAR(At().x, 900, 0.5);
}

TEST_F(CameraTest, SwitchingCharactersGlidesToTheOtherOne) {
  CameraCtrl* ctrl = MakeCamera();
  PlaceLevel(1);  // red stands at (1400, 900)
  PlayerDataManger::NowCtrPlayer = 1;
  Frames(1);
  EXPECT_EQ(ctrl->target.Get(), Red());
  EXPECT_EQ(ctrl->nowPlayer, 1);
  // A twelfth of the way after one frame (5 per second), not at once.
  EXPECT_NEAR(At().x, 667 + (1400 - 667) * 5.0f / 60, 0.01);
  EXPECT_NEAR(At().y, 375 + (900 - 375) * 5.0f / 60, 0.01);
  Frames(180);
  EXPECT_NEAR(At().x, 1400, 0.5);
  EXPECT_NEAR(At().y, 900, 0.5);
}

TEST_F(CameraTest, ALongFrameReachesTheGoalInOneStep) {
  MakeCamera();
  PlaceLevel(1);
  MoveTo(Blue(), 1500, 1000);
  engine::Engine::Instance().Frame(0.25);
  EXPECT_EQ(At(), (engine::Vector3{1500, 1000, -10}));
}

TEST_F(CameraTest, ANewLevelRetargetsBlueAndJumps) {
  CameraCtrl* ctrl = MakeCamera();
  PlaceLevel(1);
  MoveTo(Blue(), 1500, 1000);
  Frames(60);
  PlayerDataManger::NowCtrPlayer = 1;
  Frames(1);
  PlaceLevel(2);  // 1000 x 1000, blue at (500, 500)
  EXPECT_EQ(ctrl->target.Get(), Blue());
  EXPECT_EQ(ctrl->nowPlayer, 2);
  EXPECT_EQ(ctrl->rightBorderLine, 1000 - 667);
  EXPECT_EQ(ctrl->topBorderLine, 1000 - 375);
  // The left border line (667) lies past the right one (333): the left is tested first.
  EXPECT_EQ(At(), (engine::Vector3{667, 500, -10}));
  EXPECT_EQ(ctrl->axisXStatus, AxisStatus::LockXBorderLeft);
}

TEST_F(CameraTest, ALevelWithoutABlueStartKeepsThePreviousTargetAndSize) {
  CameraCtrl* ctrl = MakeCamera();
  PlaceLevel(1);
  engine::SceneObject* oldBlue = Blue();
  PlaceLevel(3);  // only a red start point
  EXPECT_EQ(ctrl->target.Get(), oldBlue);
  EXPECT_EQ(ctrl->mapWidth, 1000);  // the map is still measured
  Frames(2);                        // the old level and its blue character are gone
  EXPECT_TRUE(ctrl->isLevelNotReady());
  const engine::Vector3 before = At();
  Frames(10);
  EXPECT_EQ(At(), before);
}

// Held through the in-level form's map button, or through the P key.
class CameraOverview : public CameraTest, public testing::WithParamInterface<bool> {
 protected:
  void Hold(bool on) {
    if (GetParam()) {
      engine::Input::Queue(on ? engine::InputEvent::KeyDownEvent(engine::KeyCode::P)
                              : engine::InputEvent::KeyUpEvent(engine::KeyCode::P));
    } else {
      PlayerDataManger::MapScale = on;
    }
  }
};

TEST_P(CameraOverview, HoldingShowsTheWholeHeightAndReleasingComesBack) {
  CameraCtrl* ctrl = MakeCamera();
  PlaceLevel(1);
  MoveTo(Blue(), 1000, 375);
  Frames(120);
  const engine::Vector3 start = At();
  Hold(true);
  Frames(1);
  EXPECT_TRUE(ctrl->isScale);
  EXPECT_EQ(ctrl->toCameraCenter.x, 1334);
  EXPECT_EQ(ctrl->toCameraCenter.y, 750);
  Frames(180);
  EXPECT_NEAR(Size(), 750, 0.5);
  EXPECT_NEAR(At().x, 1334, 0.5);
  EXPECT_NEAR(At().y, 750, 0.5);
  // The characters keep moving, but the follow waits for the overview to end.
  MoveTo(Blue(), 1200, 375);
  Hold(false);
  Frames(1);
  EXPECT_NEAR(Size(), 750 + (375 - 750) * 20.0f / 60, 0.5);
  int back = 1;
  for (; ctrl->isScale && back < 60; ++back) Frames(1);
  EXPECT_FALSE(ctrl->isScale);
  EXPECT_LT(back, 30);
  EXPECT_FLOAT_EQ(Size(), 375);
  // Back where it began, and in that same frame the follow takes its first step.
  EXPECT_NEAR(At().x, start.x + (1200 - start.x) * 5.0f / 60, 0.5);
  EXPECT_NEAR(At().y, start.y, 0.5);
  Frames(120);
  EXPECT_NEAR(At().x, 1200, 0.5);
}

INSTANTIATE_TEST_SUITE_P(MapButtonOrKey, CameraOverview, testing::Bool());

TEST_F(CameraTest, AMapNarrowerThanTheScreenIsCentredInTheOverview) {
  CameraCtrl* ctrl = MakeCamera();
  PlaceLevel(2);  // 1000 x 1000 is narrower than 1334 x 750
  PlayerDataManger::MapScale = true;
  Frames(1);
  EXPECT_EQ(ctrl->toCameraCenter.x, 500);
  EXPECT_EQ(ctrl->toCameraCenter.y, 500);
  Frames(180);
  EXPECT_NEAR(Size(), 500, 0.5);
  EXPECT_NEAR(At().x, 500, 0.5);
}

}  // namespace
