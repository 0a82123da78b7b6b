// The characters on a small level: placing, running, jumping, falling, walls and slopes.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/data/player_data_manger.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "game/audio/audio_manager.h"
#include "game/player/tests/player_test_fixture.h"

namespace {

using playertest::PlayerTest;

TEST_F(PlayerTest, PlacedCharactersStandOnTheFloorFacingTheirPointsWithBlueSelected) {
  PlayerCtrl* red = Red();
  PlayerCtrl* blue = Blue();
  ASSERT_NE(red, nullptr);
  ASSERT_NE(blue, nullptr);
  EXPECT_EQ(red->sceneObject()->name(), "Player_Red");
  EXPECT_EQ(blue->sceneObject()->tag(), "Player");
  for (PlayerCtrl* c : {red, blue}) {
    EXPECT_TRUE(c->isGroundedAll) << c->name();
    EXPECT_TRUE(c->isIdel);
    EXPECT_EQ(c->PlayerAni(), 0);
    // The level's floor is at y 64, so a character's position is the height of its feet, and the
    // other tests compare y with the tops of tiles directly.
    EXPECT_NEAR(Pos(c).y, 64, 2);
    EXPECT_FLOAT_EQ(c->rig->gravityScale(), 20);
  }
  EXPECT_FALSE(red->FacingLeft());  // point type "R"
  EXPECT_TRUE(blue->FacingLeft());  // any other type
  EXPECT_TRUE(blue->selectGo->activeSelf());
  EXPECT_FALSE(red->selectGo->activeSelf());
}

TEST_F(PlayerTest, TheSelectedCharacterRunsAtRunSpeedAndRightWinsOverLeft) {
  struct Case {
    bool right, left;
    float dir;
  } cases[] = {{true, false, 1}, {false, true, -1}, {true, true, 1}};
  for (const Case& k : cases) {
    // SetUp has already built the level for the first case, so the rebuild starts with the second.
    // The character pointers are fetched below it because those of the previous level no longer
    // hold.
    if (&k != cases) {  // a fresh level for each case
      TearDown();
      SetUp();
    }
    PlayerCtrl* blue = Blue();
    PlayerCtrl* red = Red();
    blue->sceneObject()->transform().SetPosition({640, 64, 0});  // room on both sides
    Frames(2);
    const float bx = Pos(blue).x, rx = Pos(red).x;
    Hold(k.right, k.left);
    Frames(3);
    // The distance is measured after three frames of running, so the start of the run does not
    // count. At 300 px per second, 30 frames of a sixtieth of a second give 150 px, and the
    // tolerance of 12 is a little over two frames of travel.
    const float x0 = Pos(blue).x;
    Frames(30);  // half a second
    EXPECT_NEAR(Pos(blue).x - x0, k.dir * 150, 12) << k.right << k.left;
    EXPECT_FLOAT_EQ(Vel(blue).x, k.dir * 300);
    EXPECT_TRUE(blue->IsRun);
    EXPECT_EQ(blue->PlayerAni(), 1);
    EXPECT_EQ(blue->FacingLeft(), k.dir < 0);
    EXPECT_NE(Pos(blue).x, bx);
    // The other one stands still.
    EXPECT_NEAR(Pos(red).x, rx, 0.5f);
    EXPECT_EQ(red->move.x, 0);
    EXPECT_TRUE(red->isIdel);
    Hold(false, false);
    Frames(3);
    EXPECT_TRUE(blue->isIdel);
    EXPECT_EQ(Vel(blue).x, 0);
  }
}

TEST_F(PlayerTest, AJumpRisesAboutOneHundredSixtyPixelsUnderTheProjectGravityAndLands) {
  EXPECT_EQ(engine::Physics2D::gravity(), engine::Vector2(0, -98.1f));
  PlayerCtrl* blue = Blue();
  const float y0 = Pos(blue).y;
  // Jump is down for a single frame. Held longer it would start another jump on landing, and the
  // checks for a character at rest after the loop would fail.
  Hold(false, false, true);
  Frames(1);
  Hold(false, false, false);
  float top = y0;
  bool flew = false;
  // Gravity is 98.1 times the scale of 20, so 1962 px per second squared. A rise of 163 px then
  // means a takeoff near 800 px per second and a flight of about 0.8 s, or some 49 frames, so 90
  // frames include the landing and the return to idle.
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    top = std::max(top, Pos(blue).y);
    if (blue->AnimatorSpeed() == 0) flew = true;  // the jump pose held on the way down
  }
  EXPECT_NEAR(top - y0, 163, 12);
  EXPECT_TRUE(flew);
  EXPECT_NEAR(Pos(blue).y, y0, 2);
  EXPECT_TRUE(blue->isGroundedAll);
  EXPECT_TRUE(blue->canJump);
  EXPECT_FALSE(blue->isJumping);
  EXPECT_EQ(blue->AnimatorSpeed(), 1);
  EXPECT_EQ(blue->PlayerAni(), 0);
}

TEST_F(PlayerTest, HoldingJumpJumpsAgainRightAfterLandingAndTheOtherNeverJumps) {
  PlayerCtrl* blue = Blue();
  PlayerCtrl* red = Red();
  const float ry = Pos(red).y;
  Hold(false, false, true);
  int takeoffs = 0;
  bool wasRising = false;
  for (int i = 0; i < 150; ++i) {
    Frames(1);
    // A takeoff is counted where the upward speed passes 100, and wasRising keeps the later frames
    // of the same rise from counting again. One long jump therefore gives 1, and the test needs a
    // second rise within the 150 frames.
    const bool rising = Vel(blue).y > 100;
    if (rising && !wasRising) ++takeoffs;
    wasRising = rising;
    EXPECT_NEAR(Pos(red).y, ry, 1);
  }
  EXPECT_GE(takeoffs, 2);
}

TEST_F(PlayerTest, WalkingOffTheStepFallsAndLandsOnTheFloor) {
  PlayerCtrl* blue = Blue();
  // Onto the step: jump right from x 300 to land on x 384..448.
  blue->sceneObject()->transform().SetPosition({416, 100, 0});
  Frames(20);
  // The rest of the test means nothing unless the character really starts on the step, so a wrong
  // height stops it here.
  ASSERT_NEAR(Pos(blue).y, 96, 2);
  Hold(true, false);
  bool fell = false;
  // From x 416 the body, 20 px to each side, has left the step's edge at 448 after about 52 px,
  // roughly ten frames at 5 px each. The 32 px drop takes about eleven more, so 40 frames end with
  // the character running on the floor, well before the slope at x 832.
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    // The falling animation lasts for just part of the loop, so it is remembered when seen instead
    // of being checked at the end.
    if (blue->PlayerAni() == 7) fell = true;
  }
  EXPECT_TRUE(fell);
  EXPECT_TRUE(blue->isDown);
  EXPECT_NEAR(Pos(blue).y, 64, 2);
  EXPECT_EQ(blue->PlayerAni(), 1);
}

TEST_F(PlayerTest, RunningIntoAWallStopsThereAndSetsOnlyThatSideUntilReleased) {
  PlayerCtrl* blue = Blue();
  blue->sceneObject()->transform().SetPosition({1100, 64, 0});
  Frames(2);
  Hold(true, false);
  Frames(40);
  // The wall's face is at x 1216 and the body reaches 20 px from its centre, so it stops near
  // 1196. Those 96 px take about 19 of the 40 frames; the remaining ones show that it stays there
  // while right is still held.
  EXPECT_NEAR(Pos(blue).x, 1216 - 20, 3);
  EXPECT_TRUE(blue->isRightWall);
  EXPECT_FALSE(blue->isLeftWall);
  EXPECT_TRUE(blue->isWallNear());
  Hold(false, false);
  // One frame without a button is enough to clear the wall flags, even though the character still
  // stands beside the wall.
  Frames(1);
  EXPECT_FALSE(blue->isRightWall);
  EXPECT_FALSE(blue->isWallNear());
  // Away from walls the box finds nothing.
  Hold(false, true);
  Frames(10);
  EXPECT_FALSE(blue->isLeftWall);
}

TEST_F(PlayerTest, AWalkCrossesTheJointOfAPlatformAndTheFloorAtAboutItsHeight) {
  // A board, platform or lowered gate meeting the tiles at a joint, its top level with them
  // or a pixel or two above or below: the joint is no wall, whichever way it is crossed.
  // The platform lies right of the plateau (edge x 1024, top y 96) or left of the step
  // (edge x 384, top y 96).
  struct Case {
    const char* what;
    float platformX;  // centre of the 160 wide platform
    float startX;
    bool right;       // the way walked
  } cases[] = {
      {"off the platform on to the plateau", 1104, 1070, false},
      {"off the plateau on to the platform", 1104, 990, true},
      {"off the platform on to the step", 304, 330, true},
      {"off the step on to the platform", 304, 430, false},
  };
  // All the cases run in one level with the same character. Each round must therefore remove its
  // platform and put the character back on its start.
  PlayerCtrl* blue = Blue();
  for (const Case& k : cases) {
    for (const float rise : {0.0f, -1.0f, 1.0f, 2.0f}) {
      // Whether a physics step ends right at the joint depends on where the walk began.
      for (int shift = 0; shift < 6; ++shift) {
        SCOPED_TRACE(std::string(k.what) + ", platform top " + std::to_string(rise) + " from the tiles', " +
                     std::to_string(shift) + " px further back");
        engine::SceneObject* platform = engine::SceneObject::Create("Platform");
        platform->SetLayer(8);
        // The box is 20 high and centred on its object, so the centre lies 10 below the wanted
        // top: with a rise of 2 it is at 88 and the top at 98. Across, 1104 - 80 puts the left
        // edge on the plateau's 1024, and 304 + 80 the right edge on the step's 384.
        platform->transform().SetPosition({k.platformX, 96 + rise - 10, 0});
        // A kinematic body is not moved by gravity, so the platform keeps its height under the
        // character.
        platform->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        platform->AddComponent<engine::BoxCollider2D>()->SetSize({160, 20});
        Hold(false, false);
        // The shift moves the start away from the joint, against the way walked. With a shift of
        // 3, a walk to the right from 330 starts at 327 and one to the left from 1070 starts at
        // 1073.
        const float back = static_cast<float>(k.right ? -shift : shift);
        blue->sceneObject()->transform().SetPosition({k.startX + back, 100 + rise, 0});
        Frames(20);
        const float from = Pos(blue).x;
        Hold(k.right, !k.right);
        Frames(20);  // 100 px at run speed; stopped at the joint it would make less than 40
        // The longest way from a start to its joint is 59 px, from 325 to 384, so more than 70 px
        // proves that the character's centre has crossed it.
        EXPECT_GT(std::abs(Pos(blue).x - from), 70);
        EXPECT_NEAR(Pos(blue).y, 96, 3) << "on the tiles or the platform, not fallen";
        Hold(false, false);
        engine::Destroy(platform);
        // The frame lets the removal take effect before the next platform is created in nearly the
        // same place.
        Frames(1);
      }
    }
  }
}

TEST_F(PlayerTest, TheSlopeIsSensedAndClimbedToThePlateau) {
  PlayerCtrl* blue = Blue();
  blue->sceneObject()->transform().SetPosition({760, 64, 0});
  Frames(2);
  Hold(true, false);
  bool slope = false;
  float steepest = 0;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    // The slope is only 32 px wide and is left behind before the loop ends, so both the flag and
    // the steepest angle are gathered over all the frames.
    slope = slope || blue->isOnSlope;
    steepest = std::max(steepest, blue->slopeDownAngle);
  }
  EXPECT_TRUE(slope);
  EXPECT_NEAR(steepest, 45, 1);
  // The slope ends at x 864, so passing 880 means the character has reached the plateau and was
  // not stopped on the way up.
  EXPECT_GT(Pos(blue).x, 880);
  Hold(false, false);
  Frames(20);
  EXPECT_NEAR(Pos(blue).y, 96, 2);
  EXPECT_TRUE(blue->isGroundedAll);
}

TEST_F(PlayerTest, WhatIsUnderfootDecidesGroundPlatformAndStone) {
  // A block placed under the character, on the layer of each kind of thing.
  struct Case {
    const char* what;
    int layer;
    bool grounded, onPlatform, onStone;
  } cases[] = {
      {"ground", 16, true, false, false},
      {"gate block", 11, true, false, false},
      {"stone", 9, true, false, true},
      {"moving platform", 8, false, true, false},
      {"a pick-up", 10, false, false, false},
  };
  for (const Case& k : cases) {
    if (&k != cases) {
      TearDown();
      SetUp();
    }
    PlayerCtrl* blue = Blue();
    engine::SceneObject* block = engine::SceneObject::Create(k.what);
    block->SetLayer(k.layer);
    block->transform().SetPosition({640, 200, 0});
    // The block's top is at 200 + 20 = 220, and the character is set down 2 px above it.
    block->AddComponent<engine::BoxCollider2D>()->SetSize({64, 40});
    // The pick-up is a trigger and carries nothing, so the character falls through it. In 15
    // frames it drops about 61 px, from 222 to near 161, still far above the floor at 64, which
    // would otherwise make it grounded.
    if (k.layer == 10) block->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    blue->sceneObject()->transform().SetPosition({640, 222, 0});
    Frames(15);
    EXPECT_EQ(blue->isGrounded, k.grounded) << k.what;
    EXPECT_EQ(blue->isOnMovePrefab, k.onPlatform) << k.what;
    EXPECT_EQ(blue->isGroundedAll, k.grounded || k.onPlatform) << k.what;
    EXPECT_EQ(blue->isOnStone, k.onStone) << k.what;
  }
}

TEST_F(PlayerTest, APushLastsUntilAFreshPressOrTheReleaseOfBothButtons) {
  PlayerCtrl* blue = Blue();
  PlayerCtrl* red = Red();
  blue->sceneObject()->transform().SetPosition({640, 64, 0});
  Hold(true, false);
  Frames(3);
  blue->PlayPromoteForOther(false);  // the stone: the selected one pushes
  // Blue is the selected character here, so the same call on red must leave its isPromote unset.
  red->PlayPromoteForOther(false);   // ignored for the other one
  Frames(3);
  EXPECT_EQ(blue->PlayerAni(), 3);
  EXPECT_FLOAT_EQ(Vel(blue).x, 300);
  EXPECT_FALSE(red->isPromote);
  // Right stays down throughout, so it is the change of left from up to down that counts as the
  // fresh press. Right wins over left, which is why the character goes on running afterwards.
  Hold(true, true);  // a fresh press of left ends it
  Frames(2);
  EXPECT_FALSE(blue->isPromote);
  EXPECT_EQ(blue->PlayerAni(), 1);
  Hold(true, false);
  Frames(2);
  blue->PlayPromoteForOther(false);
  Frames(2);
  EXPECT_EQ(blue->PlayerAni(), 3);
  // An explicit stop ends the push too, with right still held, so the animation returns to running
  // and not to idle.
  blue->PlayPromoteStop();
  Frames(2);
  EXPECT_EQ(blue->PlayerAni(), 1);
  blue->PlayPromoteForOther(false);
  Hold(false, false);
  Frames(2);
  EXPECT_FALSE(blue->isPromote);
  EXPECT_EQ(blue->PlayerAni(), 0);
}

TEST_F(PlayerTest, HangingStillBetweenTwoBlocksIsPushedFreeByTheDownForce) {
  PlayerCtrl* blue = Blue();
  // The blocks are 40 wide and centred 42 px to either side of x 640, which leaves a gap from 618
  // to 662. The 40 px wide body fits in with 2 px to spare on each side, and the blocks reach from
  // y 150 to 350, so at 220 it has nothing beneath it.
  for (float x : {640.0f - 42, 640.0f + 42}) {
    engine::SceneObject* block = engine::SceneObject::Create("Block");
    block->SetLayer(11);
    block->transform().SetPosition({x, 250, 0});
    block->AddComponent<engine::BoxCollider2D>()->SetSize({40, 200});
  }
  // Wedged: no gravity for a moment, as if held by the blocks' friction.
  blue->sceneObject()->transform().SetPosition({640, 220, 0});
  blue->rig->SetGravityScale(0);
  blue->rig->SetVelocity({0, 0});
  // The force must be zero beforehand, so that the value found after three frames can only have
  // been set during them.
  ASSERT_EQ(blue->newForce, engine::Vector2(0, 0));
  Frames(3);
  EXPECT_EQ(blue->newForce, engine::Vector2(0, blue->downForce));
  EXPECT_LT(Vel(blue).y, -100);
}

TEST_F(PlayerTest, EachColourJumpsWithItsOwnSound) {
  struct Case {
    int selected;
    AudioTones sound, silent;
  } cases[] = {{1, AudioTones::default_jump_02, AudioTones::default_jump_01},
               {2, AudioTones::default_jump_01, AudioTones::default_jump_02}};
  for (const Case& k : cases) {
    // Each case needs its own level, since the tone expected in the first is the one that must be
    // silent in the second and might still be playing.
    if (&k != cases) {
      TearDown();
      SetUp();
    }
    Select(k.selected);
    Hold(false, false, true);
    Frames(3);
    EXPECT_TRUE(AudioManager::Instance()->ToneSource(k.sound)->isPlaying()) << k.selected;
    EXPECT_FALSE(AudioManager::Instance()->ToneSource(k.silent)->isPlaying()) << k.selected;
  }
}

TEST_F(PlayerTest, DeveloperKeysRAndBSelectWithoutMovingTheMarker) {
  engine::Input::Queue(engine::InputEvent::KeyDownEvent(engine::KeyCode::R));
  Frames(1);
  EXPECT_EQ(PlayerDataManger::NowCtrPlayer, 1);
  // The selection has changed to 1, yet the marker stays on blue: these keys write the selected
  // number and leave selectGo alone.
  EXPECT_TRUE(Blue()->selectGo->activeSelf());
  EXPECT_FALSE(Red()->selectGo->activeSelf());
  engine::Input::Queue(engine::InputEvent::KeyUpEvent(engine::KeyCode::R));
  // The release of R and the press of B wait in the queue together and are both handled in the one
  // frame that follows.
  engine::Input::Queue(engine::InputEvent::KeyDownEvent(engine::KeyCode::B));
  Frames(1);
  EXPECT_EQ(PlayerDataManger::NowCtrPlayer, 2);
}

}  // namespace
