// Elevators and their switches on a small level: travel at the tuning speed, the two
// switches of one number, the switch's start-up delay, riders carried, frozen play.

#include <gtest/gtest.h>

#include <cmath>

#include "core/data/key_name.h"
#include "core/data/player_data_manger.h"
#include "core/event/event_dispatcher.h"
#include "core/timer/timer_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/colliders.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/audio/audio_manager.h"
#include "game/mechanisms/elevator_control_stick_ctr.h"
#include "game/mechanisms/elevator_start_point_1_ctrl.h"
#include "game/mechanisms/tests/mechanism_test_fixture.h"

namespace {

using engine::Vector3;
using Platform = Elevator_startPoint_1_Ctrl;
using Switch = Elevator_controlStickCtr;

class ElevatorTest : public mechtest::MechanismTest {
 protected:
  void SetUp() override {
    MechanismTest::SetUp();
    Place(1);
  }
  static Platform* Elevator(int n) { return Spawned<Platform>("Elevator_startPoint_" + std::to_string(n)); }
  static Switch* SwitchOf(int n, std::size_t i = 0) { return Spawned<Switch>("Elevator_Switch_" + std::to_string(n), i); }
  static Vector3 At(const engine::Component* c) { return Pos(c->sceneObject()); }
  static bool TonePlaying() { return AudioManager::Instance()->ToneSource(AudioTones::switch_mp3)->isPlaying(); }
  static void StopTone() { AudioManager::Instance()->ToneSource(AudioTones::switch_mp3)->Stop(); }
  // Drops a crate on the switch and waits until it has landed.
  static engine::SceneObject* PressWithCrate(const Switch* sw, const char* name = "Crate") {
    engine::SceneObject* crate = Crate(At(sw).x, 90, name);
    Frames(12);
    return crate;
  }
};

TEST_F(ElevatorTest, PlatformsTakeTheirSizeAndColourFromTheirPoints) {
  struct Case {
    int n;
    engine::Vector2 size;
  } cases[] = {{1, {160, 20}}, {2, {100, 20}}};
  for (const Case& k : cases) {
    Platform* p = Elevator(k.n);
    ASSERT_NE(p, nullptr) << k.n;
    EXPECT_EQ(p->sceneObject()->GetComponent<engine::BoxCollider2D>()->size(), k.size) << k.n;
    EXPECT_EQ(p->SpriteImage->size(), k.size);
    EXPECT_EQ(p->SpriteImage->sprite(), engine::Sprite::Load("ComponentUI/elevator_" + std::to_string(k.n)));
    EXPECT_EQ(SwitchOf(k.n)->taiTop->sprite(),
              engine::Sprite::Load("ComponentUI/Elevator_controlStick_" + std::to_string(k.n)));
    EXPECT_EQ(p->sceneObject()->layer(), 8);
    EXPECT_FLOAT_EQ(p->UpMoveSpeed, 3);  // 150 per second, steps of 0.02 s
    EXPECT_FALSE(p->isMoving);
  }
  // The twins of elevator 1 know each other; the lone switch of elevator 2 has none.
  EXPECT_EQ(SwitchOf(1, 0)->otherSw.Get(), SwitchOf(1, 1)->sceneObject());
  EXPECT_EQ(SwitchOf(1, 1)->otherSw.Get(), SwitchOf(1, 0)->sceneObject());
  EXPECT_EQ(SwitchOf(2)->otherSw.Get(), nullptr);
  EXPECT_EQ(SwitchOf(1)->selfCtrGo.Get(), Elevator(1)->sceneObject());
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(ElevatorTest, APressSendsThePlatformToItsOverPointAtItsSpeedAndTheLastReleaseBringsItBack) {
  // Elevator 1 rises along y; the twin switch is free, so leaving brings it back.
  Platform* p = Elevator(1);
  Switch* sw = SwitchOf(1);
  const Vector3 start = At(p);
  const float plateRest = sw->rawPosition.y;
  engine::SceneObject* crate = PressWithCrate(sw);
  ASSERT_TRUE(sw->isTriggerStay);
  EXPECT_TRUE(p->isMoving);
  EXPECT_TRUE(TonePlaying());
  float y0 = At(p).y;
  Frames(30);  // 25 physics steps
  EXPECT_NEAR(At(p).y - y0, 75, 3.01f);
  EXPECT_EQ(At(p).x, start.x);
  EXPECT_NEAR(Pos(sw->elevatorTop.Get()).y, plateRest - 7, 1e-3);
  Frames(60);
  EXPECT_EQ(At(p), Pos(p->overPoint.Get()));  // arrives exactly and stays
  Frames(10);
  EXPECT_EQ(At(p), Pos(p->overPoint.Get()));

  StopTone();
  Lift(crate);
  Frames(2);
  EXPECT_FALSE(sw->isTriggerStay);
  EXPECT_FALSE(p->isMoving);
  EXPECT_FALSE(TonePlaying());  // a release is silent
  y0 = At(p).y;
  Frames(30);
  EXPECT_NEAR(y0 - At(p).y, 75, 3.01f);
  Frames(60);
  EXPECT_EQ(At(p), start);
  EXPECT_NEAR(Pos(sw->elevatorTop.Get()).y, plateRest, 1e-3);
}

TEST_F(ElevatorTest, AHorizontalTrackRunsAtTheSameSpeedAndALoneSwitchNeverCallsItBack) {
  Platform* p = Elevator(2);
  const Vector3 start = At(p);
  engine::SceneObject* crate = PressWithCrate(SwitchOf(2));
  const float x0 = At(p).x;
  Frames(30);
  EXPECT_NEAR(At(p).x - x0, 75, 3.01f);
  EXPECT_EQ(At(p).y, start.y);
  for (int i = 0; i < 3; ++i) {  // left and pressed again: it stays at the far end
    Lift(crate);
    Frames(40);
    EXPECT_TRUE(p->isMoving);
    crate->GetComponent<engine::Rigidbody2D>()->SetGravityScale(10);
    crate->transform().SetPosition({At(SwitchOf(2)).x, 90, 0});
    Frames(12);
  }
  EXPECT_EQ(At(p), Pos(p->overPoint.Get()));
}

TEST_F(ElevatorTest, TwinSwitchesHoldThePlatformUpUntilBothAreFree) {
  Platform* p = Elevator(1);
  Switch* a = SwitchOf(1, 0);
  Switch* b = SwitchOf(1, 1);
  engine::SceneObject* onA = PressWithCrate(a, "CrateA");
  engine::SceneObject* onB = PressWithCrate(b, "CrateB");
  EXPECT_TRUE(a->isTriggerStay && b->isTriggerStay);
  Lift(onA);
  Frames(2);
  EXPECT_FALSE(a->isTriggerStay);
  EXPECT_TRUE(p->isMoving);  // b still holds it
  const float y = At(p).y;
  Frames(5);
  EXPECT_GT(At(p).y, y);
  Lift(onB);
  Frames(2);
  EXPECT_FALSE(p->isMoving);
  Frames(5);
  EXPECT_LT(At(p).y, y + 15);
}

TEST_F(ElevatorTest, TwoBodiesOnOneSwitchKeepItPressedUntilTheLastLeaves) {
  Platform* p = Elevator(1);
  Switch* sw = SwitchOf(1);
  engine::SceneObject* first = Crate(At(sw).x - 15, 90, "CrateA");
  engine::SceneObject* second = Crate(At(sw).x + 16, 90, "CrateB");
  Frames(12);
  ASSERT_EQ(sw->EnterGo.size(), 2u);
  Lift(first);
  Frames(20);
  EXPECT_TRUE(sw->isTriggerStay);
  EXPECT_TRUE(p->isMoving);
  EXPECT_NEAR(Pos(sw->elevatorTop.Get()).y, sw->rawPosition.y - 7, 1e-3);
  Lift(second);
  Frames(2);
  EXPECT_FALSE(sw->isTriggerStay);
  EXPECT_TRUE(sw->EnterGo.empty());
  EXPECT_FALSE(p->isMoving);
}

TEST_F(ElevatorTest, ACharacterWalkingOntoASwitchStepsOnToItPressesItAndWalksOn) {
  // Blue starts at rest on the floor, near the switch or farther off, and walks over it at
  // its own speed: the switch must not stop it at its edge like a wall.
  struct Case {
    float from;
    bool right;
  } cases[] = {{340, true}, {250, true}, {460, false}, {560, false}};
  for (const Case& k : cases) {
    PlaceLevel(1);
    Frames(30);
    Switch* sw = SwitchOf(1);
    engine::SceneObject* blue = Blue()->sceneObject();
    blue->transform().SetPosition({k.from, 66, 0});
    Frames(10);
    PlayerDataManger::PlayMoveR = k.right;
    PlayerDataManger::PlayMoveL = !k.right;
    const float beyond = At(sw).x + (k.right ? 60.0f : -60.0f);
    auto short_of = [&] { return k.right ? Pos(blue).x < beyond : Pos(blue).x > beyond; };
    bool pressed = false, sent = false;
    for (int i = 0; i < 90 && short_of(); ++i) {
      Frames(1);
      pressed = pressed || sw->isTriggerStay;
      sent = sent || Elevator(1)->isMoving;
    }
    PlayerDataManger::PlayMoveR = PlayerDataManger::PlayMoveL = false;
    EXPECT_TRUE(pressed) << k.from;
    EXPECT_TRUE(sent) << k.from;
    EXPECT_FALSE(short_of()) << k.from << ": stopped at " << Pos(blue).x;
    // Walked off again: the twin is free, so the platform is called back.
    EXPECT_FALSE(sw->isTriggerStay) << k.from;
    EXPECT_FALSE(Elevator(1)->isMoving) << k.from;
  }
}

TEST_F(ElevatorTest, ASwitchFindsItsElevatorAfterThreeHundredMillisecondsAndIgnoresEarlierPresses) {
  // A crate already lying on switch 2 when the level is placed again.
  engine::SceneObject* early = Crate(At(SwitchOf(2)).x, 90);
  PlaceLevel(1);
  Platform* p = Elevator(2);
  Switch* sw = SwitchOf(2);
  EXPECT_EQ(sw->selfCtrGo.Get(), nullptr);
  StopTone();
  Frames(12);  // landed within the first 300 ms
  EXPECT_TRUE(sw->isTriggerStay);
  EXPECT_EQ(sw->EnterGo.size(), 1u);
  EXPECT_FALSE(p->isMoving);
  EXPECT_FALSE(TonePlaying());
  EXPECT_NEAR(Pos(sw->elevatorTop.Get()).y, sw->rawPosition.y, 1e-3);
  Frames(6);  // 18 frames of 16 ms: 288 ms
  EXPECT_EQ(sw->selfCtrGo.Get(), nullptr);
  Frames(1);  // 304 ms
  EXPECT_EQ(sw->selfCtrGo.Get(), p->sceneObject());
  EXPECT_FALSE(p->isMoving);  // the early press is not replayed
  // From now on a new body commands it.
  Crate(At(sw).x + 18, 90, "Late");
  Frames(12);
  EXPECT_TRUE(p->isMoving);
  (void)early;
}

TEST_F(ElevatorTest, ARiderIsCarriedAwayFromTheStartAndLetGoBackAtIt) {
  Platform* p = Elevator(1);
  PlayerCtrl* blue = Blue();
  PlayerCtrl* red = Red();
  blue->sceneObject()->transform().SetPosition({640, 112, 0});
  Frames(10);
  ASSERT_EQ(p->bluePlayerProp.playCtr.Get(), blue);
  EXPECT_EQ(p->redPlayerProp.playCtr.Get(), nullptr);
  EXPECT_FALSE(blue->movePrefabIsMove);
  engine::SceneObject* crate = PressWithCrate(SwitchOf(1));
  Frames(90);
  ASSERT_EQ(At(p), Pos(p->overPoint.Get()));
  EXPECT_TRUE(blue->movePrefabIsMove);  // standing at the over point still counts
  EXPECT_EQ(blue->sceneObject()->parent(), p->sceneObject());
  EXPECT_NEAR(Pos(blue->sceneObject()).y, 260, 3);
  EXPECT_NEAR(Pos(blue->sceneObject()).x, 640, 3);
  EXPECT_FALSE(red->movePrefabIsMove);
  Lift(crate);
  Frames(90);
  ASSERT_EQ(At(p), Vector3(640, 100, 0));
  EXPECT_FALSE(blue->movePrefabIsMove);
  EXPECT_EQ(blue->sceneObject()->parent(), blue->rawParent.Get());
  EXPECT_NEAR(Pos(blue->sceneObject()).y, 110, 3);
}

TEST_F(ElevatorTest, FrozenPlayStopsThePlatformAndItsRiderFlags) {
  Platform* p = Elevator(1);
  PlayerCtrl* blue = Blue();
  blue->sceneObject()->transform().SetPosition({640, 112, 0});
  Frames(10);
  PressWithCrate(SwitchOf(1));
  Frames(10);
  const Vector3 where = At(p);
  ASSERT_TRUE(blue->movePrefabIsMove);
  PlayerDataManger::isPlayerCanMove = false;
  blue->movePrefabIsMove = false;
  Frames(30);
  EXPECT_EQ(At(p), where);
  EXPECT_FALSE(blue->movePrefabIsMove);
  PlayerDataManger::isPlayerCanMove = true;
  Frames(5);
  EXPECT_GT(At(p).y, where.y);
  EXPECT_TRUE(blue->movePrefabIsMove);
}

TEST_F(ElevatorTest, CommandsReverseAtOnceAndCleanComponentLeavesThePlatform) {
  Platform* p = Elevator(1);
  p->ToDo(true);
  Frames(30);
  const float up = At(p).y;
  p->ToDo(false);
  Frames(1);
  EXPECT_LT(At(p).y, up);
  p->ToDo(false);  // a repeat changes nothing
  EXPECT_FALSE(p->isMoving);
  EventDispatcher::Dispatch(KeyName::CleanComponent, {}, "");
  Frames(1);
  EXPECT_NE(Elevator(1), nullptr);
  EXPECT_EQ(SwitchOf(1), nullptr);
}

TEST_F(ElevatorTest, ASwitchGoneBeforeItsTimerOrDuringItsTweenLeavesNothingBehind) {
  // A level placed again at once: the old switches' timers and tweens find nothing.
  engine::SceneObject* crate = PressWithCrate(SwitchOf(1));
  PlaceLevel(1);
  Frames(1);
  PlaceLevel(1);
  Lift(crate);
  Frames(40);
  Switch* sw = SwitchOf(1);
  ASSERT_NE(sw, nullptr);
  EXPECT_EQ(sw->selfCtrGo.Get(), Elevator(1)->sceneObject());
  EXPECT_FALSE(Elevator(1)->isMoving);
  EXPECT_EQ(At(Elevator(1)), Vector3(640, 100, 0));
}

}  // namespace
