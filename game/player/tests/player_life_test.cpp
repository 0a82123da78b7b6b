// What other parts do to the characters: switching, freezing, death and rebirth, the
// level skip, waving in a door, the success walk and riding a moving platform.

#include <gtest/gtest.h>

#include "core/data/key_name.h"
#include "core/data/player_data_manger.h"
#include "core/event/event_dispatcher.h"
#include "engine/anim/animator.h"
#include "engine/effects/particle_system.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/game_mange.h"
#include "game/player/effect_ctrl.h"
#include "game/player/tests/player_test_fixture.h"

namespace {

using engine::Vector2;
using playertest::PlayerTest;

bool Playing(const engine::Ref<engine::ParticleSystem>& p) { return p && p->isPlaying(); }

TEST_F(PlayerTest, PlayerChangeMovesTheMarkerAndTheButtonsToTheNewlySelectedCharacter) {
  PlayerCtrl* red = Red();
  PlayerCtrl* blue = Blue();
  const float bx = Pos(blue).x;
  Select(1);
  EventDispatcher::Dispatch(KeyName::PlayerMoveStope, {}, "");
  EventDispatcher::Dispatch(KeyName::PlayerChange, {}, "");
  EXPECT_TRUE(red->selectGo->activeSelf());
  EXPECT_FALSE(blue->selectGo->activeSelf());
  // Only the newly selected character shows its portal.
  EXPECT_TRUE(Playing(red->effectCtrl->ChangePlayer_Red_Effect));
  EXPECT_FALSE(Playing(red->effectCtrl->ChangePlayer_Blue_Effect));
  EXPECT_FALSE(Playing(blue->effectCtrl->ChangePlayer_Blue_Effect));
  const float rx = Pos(red).x;
  Hold(true, false);
  Frames(30);
  EXPECT_GT(Pos(red).x - rx, 100);
  EXPECT_NEAR(Pos(blue).x, bx, 0.5f);
  EXPECT_EQ(blue->move.x, 0);
}

TEST_F(PlayerTest, StopGameFreezesBothCharactersInTheAirAndResumeGameGivesGravityBack) {
  PlayerCtrl* red = Red();
  PlayerCtrl* blue = Blue();
  Hold(true, false, true);
  Frames(6);  // blue is rising
  ASSERT_GT(Vel(blue).y, 0);
  GameMange::Instance()->stopGame();
  EXPECT_FALSE(PlayerDataManger::isPlayerCanMove);
  const auto bp = Pos(blue), rp = Pos(red);
  Frames(60);
  for (PlayerCtrl* c : {red, blue}) {
    EXPECT_EQ(c->rig->gravityScale(), 0);
    EXPECT_EQ(Vel(c), Vector2(0, 0));
  }
  EXPECT_EQ(Pos(blue), bp);
  EXPECT_EQ(Pos(red), rp);
  Hold(false, false);
  GameMange::Instance()->resumeGame();
  EXPECT_TRUE(PlayerDataManger::isPlayerCanMove);
  Frames(60);
  EXPECT_EQ(blue->rig->gravityScale(), 20);
  EXPECT_NEAR(Pos(blue).y, 64, 2);
  EXPECT_TRUE(blue->isGroundedAll);
}

// A pool of water kills a character as the water does it.
void DieInWater(PlayerCtrl* c) {
  PlayerDataManger::isPlayerCanMove = false;
  c->PlayDieForOther();
  GameMange::Instance()->stopGame();
  c->spriteRenderer->SetEnabled(false);
  c->effectCtrl->PlayDieEffect();
}

TEST_F(PlayerTest, ARebirthComesBackAtTheNearestCheckpointAndResumesPlayAt700And2000Ms) {
  PlayerCtrl* blue = Blue();
  PlayerCtrl* red = Red();
  blue->sceneObject()->transform().SetPosition({700, 64, 0});
  Frames(2);
  DieInWater(blue);
  EXPECT_TRUE(Playing(blue->effectCtrl->Die_Blue_Effect));
  DieInWater(red);  // the unselected one shows no death effect
  EXPECT_FALSE(Playing(red->effectCtrl->Die_Red_Effect));
  red->isDie = false;
  Frames(10);
  blue->PlayRebirthForOther();
  // The checkpoint at x 800 is nearer than 200 and 1000.
  EXPECT_NEAR(Pos(blue).x, 800, 0.01);
  EXPECT_NEAR(Pos(blue).y, 80, 0.01);
  EXPECT_TRUE(blue->isRebirth);
  EXPECT_FALSE(blue->isDie);
  EXPECT_TRUE(Playing(blue->effectCtrl->StartLifeEffect_Blue));
  // Timers count whole milliseconds of frame time: 16 a frame.
  Frames(43);  // 688 ms
  EXPECT_FALSE(PlayerDataManger::isPlayerCanMove);
  EXPECT_FALSE(blue->spriteRenderer->enabled());
  Frames(1);  // 704 ms
  EXPECT_TRUE(PlayerDataManger::isPlayerCanMove);
  EXPECT_TRUE(blue->spriteRenderer->enabled());
  EXPECT_TRUE(Playing(blue->effectCtrl->LifeSuccesEffect_Blue));
  Frames(2);
  EXPECT_FALSE(blue->isRebirth);  // the first physics step after resuming
  EXPECT_EQ(blue->animator->GetInteger("PlayIdle"), 7);
  Frames(78);  // 1984 ms
  EXPECT_TRUE(blue->effectCtrl->StartLifeEffect_Blue->isEmitting());
  Frames(1);  // 2000 ms: the zone stops
  EXPECT_FALSE(blue->effectCtrl->StartLifeEffect_Blue->isEmitting());
  EXPECT_NEAR(Pos(blue).y, 64, 2);
}

TEST_F(PlayerTest, ALateResumeOfAnEarlierRebirthLeavesANewerDeathFrozen) {
  PlayerCtrl* blue = Blue();
  DieInWater(blue);
  blue->PlayRebirthForOther();
  Frames(45);  // resumed at 700 ms
  ASSERT_TRUE(PlayerDataManger::isPlayerCanMove);
  Frames(20);
  DieInWater(Red());  // a newer death, 1 s after the rebirth
  Frames(70);         // the first rebirth's 2000 ms pass
  EXPECT_FALSE(PlayerDataManger::isPlayerCanMove);
  EXPECT_EQ(Red()->rig->gravityScale(), 0);
  // The newer death's own rebirth resumes play.
  Red()->PlayRebirthForOther();
  Frames(45);
  EXPECT_TRUE(PlayerDataManger::isPlayerCanMove);
}

TEST_F(PlayerTest, TimersOfACharacterWhoseLevelWasReplacedDoNothing) {
  PlayerCtrl* blue = Blue();
  DieInWater(blue);
  blue->PlayRebirthForOther();
  EventDispatcher::Dispatch(KeyName::VedioSkipLevel, {}, "");
  // Red is on its success walk: its tween and celebration timer are under way too.
  engine::SceneObject* door = engine::SceneObject::Create("Door");
  door->transform().SetPosition({Pos(Red()).x + 40, 64, 0});
  Red()->isSuccessed = false;
  Red()->PlaySuccForOther(door);
  Frames(5);
  PlaceLevel(1);
  Frames(1);
  GameMange::Instance()->stopGame();  // a freeze in the new level
  const int level = PlayerDataManger::Instance()->NowUseLevel();
  Frames(150);
  EXPECT_FALSE(PlayerDataManger::isPlayerCanMove);
  EXPECT_EQ(PlayerDataManger::Instance()->NowUseLevel(), level);  // no skip either
  EXPECT_EQ(EventDispatcher::ListenerCount(KeyName::PlayerChange), 4u);  // two characters, two effects
}

TEST_F(PlayerTest, ASkipMakesBothCelebrateAndAdvancesOneLevelAfter800Ms) {
  EventDispatcher::Dispatch(KeyName::VedioSkipLevel, {}, "");
  for (PlayerCtrl* c : {Red(), Blue()}) {
    EXPECT_TRUE(c->isSuccessed);
    EXPECT_EQ(c->PlayerAni(), 6);
    EXPECT_FLOAT_EQ(c->AnimatorSpeed(), 2.5f);
  }
  Hold(true, false, true);
  const auto bp = Pos(Blue());
  Frames(49);  // 784 ms
  EXPECT_NEAR(Pos(Blue()).x, bp.x, 0.5f);  // the state machine is off
  EXPECT_EQ(PlayerDataManger::Instance()->NowUseLevel(), 1);
  Frames(1);  // 800 ms
  EXPECT_EQ(PlayerDataManger::Instance()->NowUseLevel(), 2);
  EXPECT_EQ(PlayerDataManger::Instance()->GameLevel(), 2);
  Frames(60);
  EXPECT_EQ(PlayerDataManger::Instance()->NowUseLevel(), 2);
}

TEST_F(PlayerTest, StandingInTheDoorWavesForTwentyFrameTimesThenWavesBackUntilItMoves) {
  PlayerCtrl* blue = Blue();
  ASSERT_NEAR(blue->WaveMaxTime, 20.0f / 60, 1e-4);
  blue->PlayWaveForOther();
  Frames(3);
  EXPECT_EQ(blue->PlayerAni(), 4);
  Frames(18);  // 0.35 s of physics steps
  EXPECT_EQ(blue->PlayerAni(), 5);
  EXPECT_TRUE(blue->ishuishuo);
  blue->PlayWaveForOther();  // the door keeps calling: no restart while waving back
  Frames(3);
  EXPECT_EQ(blue->PlayerAni(), 5);
  Hold(true, false);
  Frames(3);
  EXPECT_EQ(blue->PlayerAni(), 1);
  blue->PlayLeaveDoor();
  EXPECT_FALSE(blue->isWave);
  EXPECT_FALSE(blue->ishuishuo);
}

TEST_F(PlayerTest, TheSuccessWalkTurnsToTheDoorRunsThereAndCelebrates) {
  PlayerCtrl* blue = Blue();  // faces left, door on its right
  engine::SceneObject* door = engine::SceneObject::Create("Door");
  door->transform().SetPosition({Pos(blue).x + 60, 64, 0});
  blue->PlaySuccForOther(door);
  PlayerDataManger::isSuccess = true;
  Frames(2);
  EXPECT_TRUE(blue->isSuccessed);
  EXPECT_FALSE(blue->FacingLeft());
  EXPECT_EQ(blue->PlayerAni(), 1);
  Frames(20);
  EXPECT_NEAR(Pos(blue).x, door->transform().position().x, 1);
  EXPECT_EQ(blue->PlayerAni(), 6);
  EXPECT_FLOAT_EQ(blue->AnimatorSpeed(), 2.5f);
  Frames(45);
  EXPECT_FLOAT_EQ(blue->AnimatorSpeed(), 1);
  // After the win nobody jumps.
  Select(1);
  Hold(false, false, true);
  Frames(10);
  EXPECT_NEAR(Pos(Red()).y, 64, 1);
}

// An elevator platform as the elevators move it: a kinematic body on the platform layer
// that tells both characters whether it moved in each physics step.
class Lift : public engine::Behaviour {
 public:
  engine::Vector2 speed;
  void FixedUpdate() override {
    body->SetVelocity(speed);
    for (auto* c : {red.Get(), blue.Get()})
      if (c) c->movePrefabIsMove = speed != engine::Vector2(0, 0);
  }
  engine::Rigidbody2D* body = nullptr;
  engine::Ref<PlayerCtrl> red, blue;
};

TEST_F(PlayerTest, APlatformCarriesTheCharacterWhileItMovesAndLetsGoWhenItStops) {
  PlayerCtrl* blue = Blue();
  engine::SceneObject* platform = engine::SceneObject::Create("Elevator");
  platform->SetLayer(8);
  platform->transform().SetPosition({640, 150, 0});
  auto* body = platform->AddComponent<engine::Rigidbody2D>();
  body->SetBodyType(engine::RigidbodyType2D::Kinematic);
  platform->AddComponent<engine::BoxCollider2D>()->SetSize({160, 20});
  auto* lift = platform->AddComponent<Lift>();
  lift->body = body;
  lift->red = Red();
  lift->blue = blue;
  blue->sceneObject()->transform().SetPosition({640, 170, 0});
  Frames(10);
  ASSERT_TRUE(blue->isOnMovePrefab);
  EXPECT_FALSE(blue->isGrounded);
  EXPECT_EQ(blue->sceneObject()->parent(), blue->rawParent.Get());  // standing still: not carried
  lift->speed = {0, 60};
  Frames(60);
  EXPECT_EQ(blue->sceneObject()->parent(), platform);
  EXPECT_NEAR(Pos(blue).y - platform->transform().position().y, 10, 3);
  // Walking on the moving platform moves along it.
  Hold(true, false);
  const float x0 = Pos(blue).x;
  Frames(15);
  EXPECT_GT(Pos(blue).x - x0, 50);
  Hold(false, false);
  lift->speed = {0, 0};
  Frames(3);
  const auto where = Pos(blue);
  EXPECT_EQ(blue->sceneObject()->parent(), blue->rawParent.Get());
  Frames(10);
  EXPECT_NEAR(Pos(blue).y, where.y, 2);
  // Dying on a moving platform and being reborn leaves it.
  lift->speed = {0, 30};
  Frames(10);
  ASSERT_EQ(blue->sceneObject()->parent(), platform);
  DieInWater(blue);
  blue->PlayRebirthForOther();
  EXPECT_EQ(blue->sceneObject()->parent(), blue->rawParent.Get());
}

TEST_F(PlayerTest, GroundUnderfootWinsOverAPlatformTouchingTheFeet) {
  PlayerCtrl* blue = Blue();
  engine::SceneObject* platform = engine::SceneObject::Create("Elevator");
  platform->SetLayer(8);
  platform->transform().SetPosition({Pos(blue).x + 30, 60, 0});
  auto* body = platform->AddComponent<engine::Rigidbody2D>();
  body->SetBodyType(engine::RigidbodyType2D::Kinematic);
  platform->AddComponent<engine::BoxCollider2D>()->SetSize({40, 8});
  auto* lift = platform->AddComponent<Lift>();
  lift->body = body;
  lift->blue = blue;
  lift->speed = {0, 0.001f};
  Frames(10);
  EXPECT_TRUE(blue->isGrounded);
  EXPECT_FALSE(blue->isOnMovePrefab);
  EXPECT_EQ(blue->sceneObject()->parent(), blue->rawParent.Get());
}

}  // namespace
