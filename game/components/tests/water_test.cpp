// Water pools on a small level with the real characters: wading in the own colour with its
// looping sound, deaths in the other colour and in black water, the strength cost and the
// rebirth at the nearest checkpoint after 2 s, the top-up form after 1 s without strength,
// both characters dead before the form revives one, and leaving a level mid-death.
//
// Level_11 (768 x 256, floor top at y 64): red starts at x 64, blue at x 128; red water
// (96 x 40) at x 288, blue water at x 448, black water (160 x 60) hanging at (580, 186);
// checkpoints at x 180 and x 700.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "content/res/ab_mgr.h"
#include "content/bundle/ab_utility.h"
#include "core/data/player_data_manger.h"
#include "core/event/event_router.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/colliders.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/template/template.h"
#include "game/audio/audio_manager.h"
#include "game/components/water_ctrl.h"
#include "game/level/component_manage.h"
#include "game/level/point_size.h"
#include "game/level/tests/game_test_fixture.h"
#include "game/player/player_ctrl.h"
#include "game/screens/add_strength_ui_ctrl.h"
#include "ui/form/ui_form_names.h"
#include "ui/form/ui_manager.h"

namespace {

using P = PlayerDataManger;
namespace fs = std::filesystem;

// The copy is a function static, built on the first call and kept until the program ends, so the
// tests here share one resource directory.
const std::filesystem::path& Resources() {
  static const gametest::ShippedResourcesWithLevels copy("water", REDBLUE_FIXTURES "/LevelPreb");
  return copy.dir();
}

class Water : public gametest::GameTest {
 protected:
  Water() : GameTest(Resources()) {}

  // The template cache and both bundle singletons are reset before the base set-up, so nothing
  // loaded by an earlier test is reused. The router and the UI manager exist before the level is
  // placed, because pools start updating with its first frames and the top-up form can't open
  // without a UI manager.
  void SetUp() override {
    engine::Template::ClearCache();
    ABSystem::ResetForTesting();
    AbUtility::ResetForTesting();
    GameTest::SetUp();
    engine::SceneObject::Create("ABSystem")->AddComponent<ABSystem>();
    EventRouter::CreateInstance();
    UGUI::CUIManager::CreateInstance();
    PlaceLevel(11);
    Step(5);
  }
  // StopAll comes first: the death timers and the waiting queue are statics of the pool code, so
  // they would otherwise carry over into the next test.
  void TearDown() override {
    WaterCtrl::StopAll();
    UGUI::CUIManager::DestroyInstance();
    EventRouter::DestroyInstance();
    GameTest::TearDown();
    ABSystem::ResetForTesting();
    AbUtility::ResetForTesting();
    engine::Template::ClearCache();
  }

  // The UI manager is updated by hand after each frame, so forms advance in step with the level.
  static void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      UGUI::CUIManager::Instance()->Update();
      UGUI::CUIManager::Instance()->LateUpdate();
    }
  }
  // Converts at 60 frames a second and rounds down: 1900 ms is 114 frames, 150 ms is 9.
  static void Ms(int ms) { Step(ms * 60 / 1000); }

  static PlayerCtrl* Character(bool red) {
    engine::SceneObject* o = (red ? P::Instance()->redPlayer : P::Instance()->bluePlayer).Get();
    return o != nullptr ? o->GetComponent<PlayerCtrl>() : nullptr;
  }
  // Sets the character down at (x, y) and lets physics see it there.
  static void Put(bool red, float x, float y = 66) {
    Character(red)->transform()->SetPosition({x, y, 0});
    Step(2);
  }
  static bool Playing(AudioTones tone) { return AudioManager::Instance()->ToneSource(tone)->isPlaying(); }
  static bool Visible(bool red) { return Character(red)->spriteRenderer->enabled(); }
  static bool FormOpen() { return UGUI::CUIManager::Instance()->GetForm(UGUI::UIFormName::AddStrengthUI) != nullptr; }
  // Gives the pool under the first point of that name, or null when there is no such point or it
  // has no child.
  static WaterCtrl* Pool(const char* point) {
    auto points = ComponentManage::Instance()->GetComponentPoint(point);
    return points && !points->empty() && (*points)[0]->childCount() > 0
               ? (*points)[0]->GetChild(0)->GetComponent<WaterCtrl>()
               : nullptr;
  }
  // What the top-up form does when the player pays: strength, then the character back.
  static void TopUp(PlayerCtrl* c) {
    UGUI::CUIManager::Instance()->CloseForm(UGUI::UIFormName::AddStrengthUI);
    P::Instance()->SetStrength(P::Instance()->Strength() + 5);
    c->PlayRebirthForOther();
  }
};

TEST_F(Water, OwnColourIsWadedWithTheLoopingSound) {
  for (bool red : {true, false}) {
    SCOPED_TRACE(red ? "red in red water" : "blue in blue water");
    Put(red, red ? 288 : 448);
    EXPECT_TRUE(Character(red)->isInWater);
    EXPECT_TRUE(Playing(AudioTones::water));
    EXPECT_TRUE(AudioManager::Instance()->ToneSource(AudioTones::water)->loop());
    EXPECT_FALSE(Character(red)->isDie);
    EXPECT_TRUE(P::isPlayerCanMove);
    // Both places are dry, so this step produces the trigger exit that clears the flag and stops
    // the sound.
    Put(red, red ? 180 : 700);
    EXPECT_FALSE(Character(red)->isInWater);
    EXPECT_FALSE(Playing(AudioTones::water));
  }
}

TEST_F(Water, OtherColourAndBlackKillAndOneStrengthRevivesAtTheNearestCheckpoint) {
  struct Case {
    const char* what;
    bool red;
    // The expected checkpoint is the closer of x 180 and x 700. From 448 the distances are 268 and
    // 252, so it is 700; from 288 they are 108 and 412, so it is 180.
    float x, y, checkpointX;
  } cases[] = {
      {"red in blue water", true, 448, 66, 700},
      {"blue in red water", false, 288, 66, 180},
      {"red in black water", true, 580, 180, 700},
      {"blue in black water", false, 560, 180, 700},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    P::Instance()->SetStrength(3);
    Put(k.red, k.x, k.y);
    PlayerCtrl* c = Character(k.red);
    EXPECT_TRUE(c->isDie);
    EXPECT_FALSE(P::isPlayerCanMove);
    EXPECT_FALSE(Visible(k.red));
    EXPECT_TRUE(Playing(AudioTones::Dead));
    EXPECT_FALSE(Playing(AudioTones::water));
    // With the two frames from Put this is 116 frames, about 1933 ms, just short of the 2000 ms
    // timer. The next 200 ms carry it past.
    Ms(1900);
    EXPECT_EQ(P::Instance()->Strength(), 3) << "the cost comes with the rebirth";
    EXPECT_TRUE(c->isDie);
    Ms(200);
    EXPECT_EQ(P::Instance()->Strength(), 2);
    EXPECT_FALSE(c->isDie);
    EXPECT_NEAR(c->transform()->position().x, k.checkpointX, 1);
    EXPECT_FALSE(FormOpen());
    // Leaves time for the rebirth to finish. The movement flag is shared by both characters, so it
    // has to be back before the next case starts.
    Ms(2500);
    EXPECT_TRUE(Visible(k.red));
    EXPECT_TRUE(P::isPlayerCanMove);
    // Returns the character to its start, so the next case enters its pool from outside.
    Put(k.red, k.red ? 64 : 128);
  }
}

TEST_F(Water, WithoutStrengthTheTopUpFormOpensAfterOneSecondAndPlayStaysFrozen) {
  P::Instance()->SetStrength(0);
  Put(true, 448);
  // Put's 2 frames and these 54 make about 933 ms, still under the 1000 ms delay; 9 more frames
  // reach about 1083 ms.
  Ms(900);
  EXPECT_FALSE(FormOpen());
  Ms(150);
  EXPECT_TRUE(FormOpen());
  Ms(3000);
  EXPECT_EQ(P::Instance()->Strength(), 0);
  EXPECT_TRUE(Character(true)->isDie);
  EXPECT_FALSE(P::isPlayerCanMove);
}

TEST_F(Water, BothDeadBeforeTheTopUpAreBothRevivedInTurn) {
  P::Instance()->SetStrength(0);
  // Red dies two frames before blue, so its timer fires first and it heads the queue.
  Put(true, 448);
  Put(false, 288);
  Ms(1100);
  ASSERT_TRUE(FormOpen());
  auto* form = UGUI::CUIManager::Instance()->GetForm<AddStrengthUICtrl>(UGUI::UIFormName::AddStrengthUI);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->goPlayer.Get(), Character(true)) << "the form keeps the first, the second waits its turn";
  EXPECT_EQ(WaterCtrl::WaitingCount(), 2u);
  // Strength goes from 0 to 5. The pools' next Update drops red from the queue and revives blue
  // for one unit, which leaves the 4 expected below.
  TopUp(Character(true));
  Step(2);
  EXPECT_FALSE(Character(true)->isDie);
  EXPECT_FALSE(Character(false)->isDie) << "the second one takes its turn";
  EXPECT_EQ(P::Instance()->Strength(), 4);
  EXPECT_EQ(WaterCtrl::WaitingCount(), 0u);
  Ms(2500);
  EXPECT_TRUE(Visible(true));
  EXPECT_TRUE(Visible(false));
  EXPECT_TRUE(P::isPlayerCanMove);
}

TEST_F(Water, StrengthSpentByAnEarlierDeathSendsTheLaterOneToTheForm) {
  // Both deaths see a strength of 1, so both get the 2000 ms timer. Red's fires first and takes
  // the unit; blue's then finds 0 and goes to the form instead.
  P::Instance()->SetStrength(1);
  Put(true, 448);
  Put(false, 288);
  Ms(2100);
  EXPECT_FALSE(Character(true)->isDie);
  EXPECT_TRUE(Character(false)->isDie);
  EXPECT_EQ(P::Instance()->Strength(), 0) << "never below nothing";
  EXPECT_TRUE(FormOpen());
  EXPECT_FALSE(P::isPlayerCanMove);
}

TEST_F(Water, StopAllCancelsTheDeathAndSilencesTheWater) {
  P::Instance()->SetStrength(3);
  Put(false, 448);
  ASSERT_TRUE(Playing(AudioTones::water));
  // This is x 448, the blue pool where blue is already wading, so one pool has both a looping
  // sound and a pending death when StopAll runs.
  Put(true, 288 + 160);
  WaterCtrl::StopAll();
  EXPECT_FALSE(Playing(AudioTones::water));
  // Well past the 2 s delay: an uncancelled timer would have spent a unit and revived red by now.
  Ms(3000);
  EXPECT_EQ(P::Instance()->Strength(), 3);
  EXPECT_TRUE(Character(true)->isDie);
}

TEST_F(Water, PoolsTakeTheirSizeAndColourFromTheirPoint) {
  WaterCtrl* black = Pool("river_black");
  ASSERT_NE(black, nullptr);
  EXPECT_EQ(black->waterType, playType::none);
  EXPECT_EQ(Pool("river_red")->waterType, playType::red);
  EXPECT_EQ(Pool("river_blue")->waterType, playType::blue);
  EXPECT_EQ(black->spriteRender->size(), (engine::Vector2{160, 60}));
  // The collider is 10 lower than the picture: 60 - 10 = 50.
  EXPECT_EQ(black->boxCollider2D->size(), (engine::Vector2{160, 50}));

  struct Case {
    // The text puts height before width, so "60_320" must come out as w 320, h 60. A missing part,
    // letters, a third part or a zero height are refused.
    const char* text;
    bool ok;
    float w, h;
  } cases[] = {{"60_320", true, 320, 60}, {"40.5_96", true, 96, 40.5f}, {"60", false, 0, 0},
               {"60_", false, 0, 0},      {"_320", false, 0, 0},        {"a_b", false, 0, 0},
               {"60_320_1", false, 0, 0}, {"0_320", false, 0, 0},       {"", false, 0, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    const auto size = level::ParsePointSize(k.text);
    // An assertion rather than an expectation, because the size is dereferenced below when the
    // case should parse.
    ASSERT_EQ(size.has_value(), k.ok);
    if (k.ok) {
      EXPECT_EQ(*size, (engine::Vector2{k.w, k.h}));
    }
  }
}

}  // namespace
