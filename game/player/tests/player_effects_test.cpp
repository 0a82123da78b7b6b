// The characters' effects on the frame clock: the persistent ones under "EffectRoot", the
// run dust every 0.4 s of running, the jump puff, and the puffs' self-removal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/key_name.h"
#include "core/event/event_dispatcher.h"
#include "engine/effects/particle_system.h"
#include "engine/scene/scene_object.h"
#include "game/player/effect_ctrl.h"
#include "game/player/tests/player_test_fixture.h"

namespace {

using engine::ParticleSystem;
using engine::Ref;
using playertest::PlayerTest;

// Both characters are checked against the same table: each owns the red and the blue variant of
// every effect, whatever its own colour.
TEST_F(PlayerTest, EachCharacterCarriesTheEightStoppedEffectsUnderItsEffectRoot) {
  struct Case {
    // A pointer to member, so one row can read the same field from either character's EffectCtrl.
    Ref<ParticleSystem> EffectCtrl::*field;
    const char* name;
    float y, scale;
  } cases[] = {
      {&EffectCtrl::ChangePlayer_Blue_Effect, "SpinPortalBlue", 25, 60},
      {&EffectCtrl::ChangePlayer_Red_Effect, "SpinPortalRed", 25, 60},
      {&EffectCtrl::Die_Blue_Effect, "BD", 50, 50},
      {&EffectCtrl::Die_Red_Effect, "RD", 50, 50},
      {&EffectCtrl::StartLifeEffect_Blue, "SpinZoneBlue", 0, 50},
      {&EffectCtrl::StartLifeEffect_Red, "SpinZoneRed", 0, 50},
      {&EffectCtrl::LifeSuccesEffect_Blue, "StarBurst2D_Blue", 35, 70},
      {&EffectCtrl::LifeSuccesEffect_Red, "StarBurst2D_Red", 35, 70},
  };
  for (PlayerCtrl* c : {Red(), Blue()}) {
    engine::SceneObject* root = c->sceneObject()->Find("EffectRoot");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->childCount(), 8u);
    // The row index doubles as the child index under EffectRoot, so the rows must stay in creation
    // order.
    for (std::size_t i = 0; i < 8; ++i) {
      const Case& k = cases[i];
      ParticleSystem* p = ((*c->effectCtrl).*k.field).Get();
      ASSERT_NE(p, nullptr) << k.name;
      EXPECT_EQ(p->sceneObject(), root->GetChild(i)) << k.name << ": made in order";
      EXPECT_EQ(p->sceneObject()->name(), std::string(k.name) + "(Clone)");
      EXPECT_EQ(p->transform()->localPosition(), engine::Vector3(0, k.y, 0)) << k.name;
      EXPECT_EQ(p->transform()->localScale(), engine::Vector3(k.scale, k.scale, k.scale)) << k.name;
      EXPECT_FALSE(p->isPlaying()) << k.name;
    }
  }
}

// Detects run puffs from outside by watching which object the RunEffect reference names after each
// frame.
class PlayerDust : public PlayerTest {
 protected:
  // The frames in which a new run puff appeared, over `frames` frames.
  static std::vector<int> PuffFrames(PlayerCtrl* c, int frames) {
    std::vector<int> at;
    // Starts empty on each call, so a puff still alive from before is reported at frame 0; an
    // empty result therefore also rules out leftovers.
    engine::ObjectId last{};
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      const engine::ObjectId now = c->effectCtrl->RunEffect.id();
      // A removed puff makes the reference false and is skipped; a changed id means a new puff,
      // even while older ones are still alive.
      if (c->effectCtrl->RunEffect && !(now == last)) {
        at.push_back(i);
        last = now;
      }
    }
    return at;
  }
};

TEST_F(PlayerDust, RunDustComesAtOnceAfterPlayerMoveThenEveryFourTenthsOfRunning) {
  PlayerCtrl* blue = Blue();
  blue->sceneObject()->transform().SetPosition({500, 64, 0});
  Frames(2);
  EventDispatcher::Dispatch(KeyName::PlayerMove, {}, "");
  Hold(true, false);
  const std::vector<int> at = PuffFrames(blue, 75);
  // Stops here if puffs are missing, because at[0] is read next. In 75 frames they fall near 0,
  // 24, 48 and 72.
  ASSERT_GE(at.size(), 3u);
  EXPECT_LE(at[0], 2);  // the first frame in the running state
  // 0.4 s at 60 frames a second is 24 frames; the tolerance lets the timer cross its limit one
  // frame early or late.
  for (std::size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 24, 1) << i;
  // Behind the character (it faces right) and left at the scene's root.
  ParticleSystem* puff = blue->effectCtrl->RunEffect.Get();
  ASSERT_NE(puff, nullptr);
  EXPECT_EQ(puff->sceneObject()->name(), "zoulu_R(Clone)");
  EXPECT_EQ(puff->sceneObject()->parent(), nullptr);
  EXPECT_EQ(puff->transform()->localScale().x, 33);
  EXPECT_TRUE(puff->isPlaying());
}

TEST_F(PlayerDust, NoDustInOwnWaterOrForTheCharacterThatIsNotSelected) {
  PlayerCtrl* blue = Blue();
  blue->sceneObject()->transform().SetPosition({500, 64, 0});
  blue->isInWater = true;
  Hold(true, false);
  EXPECT_TRUE(PuffFrames(blue, 40).empty());
  // Blue really was running, so the water flag alone held the dust back.
  EXPECT_TRUE(blue->IsRun);
  blue->isInWater = false;
  Select(1);
  Hold(false, true);
  EXPECT_TRUE(PuffFrames(blue, 40).empty());
  // Red obeys the same held button, which shows that blue's silence came from not being selected.
  // Its 40 frames exceed one 24-frame interval.
  EXPECT_FALSE(PuffFrames(Red(), 40).empty());
}

TEST_F(PlayerTest, PuffsRemoveThemselvesNineTenthsOfASecondAfterTheirFirstFrame) {
  PlayerCtrl* blue = Blue();
  Hold(false, false, true);
  // Buttons are read per frame but the jump is chosen in a physics step, so the button stays down
  // for two frames.
  Frames(2);
  Hold(false, false, false);
  // A copy of the reference keeps following this one puff and turns false once its object is
  // destroyed.
  Ref<ParticleSystem> puff = blue->effectCtrl->JumpEffect;
  ASSERT_TRUE(puff);
  EXPECT_EQ(puff->sceneObject()->name(), "tiao(Clone)");
  EXPECT_NEAR(puff->transform()->position().y, 64 + 25, 3);
  Frames(52);  // 0.87 s after its first frame
  EXPECT_TRUE(puff);
  // 55 frames in total are about 0.92 s, just past the 0.9 s limit.
  Frames(3);
  EXPECT_FALSE(puff);
}

}  // namespace
