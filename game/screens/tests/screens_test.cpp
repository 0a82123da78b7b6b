// Start-up on the frame clock, the main screen's start button and readouts, the toast, and
// the play-time reports and throttle of the first scene.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/key_name.h"
#include "core/data/player_data_manger.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "core/startup/game_framework_impl.h"
#include "engine/render/camera.h"
#include "game/hud/effect_manager.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/settings/settings.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/hud/game_play_ctrl.h"
#include "game/hud/main_s.h"
#include "game/hud/tests/screen_test_fixture.h"
#include "game/screens/loading_state.h"
#include "game/screens/main_form_ctrl.h"
#include "game/screens/tost_ui_ctrl.h"
#include "ui/form/ui_form_names.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using P = PlayerDataManger;
using UGUI::UIFormName;

// Runs the real screens on a stepped frame clock and checks their texts, open forms, stored values
// and the calls they make to the host. Each test opens a form or creates an object, advances time
// with Run or RunSeconds, and reads the result back through the helpers here. SetUp routes the
// player data's toast hook to the toast form, so ShowTost reaches a real form. The hook, the
// settings store and the SDK flag are shared state, so tests set the values they depend on before
// acting.
class Screens : public screentest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    P::s_showToast = &TostUICtrl::ShowOnToastForm;
  }
  void TearDown() override {
    // The hook is static and would outlive this fixture, so it is cleared before the base class
    // tears down.
    P::s_showToast = nullptr;
    ScreenTest::TearDown();
  }
  static std::string TextAt(const char* form, const char* path) {
    UGUI::CUIForm* f = ui().GetForm(form);
    // A closed form yields a marker text, so a comparison fails with a readable message instead of
    // dereferencing null. The path itself must exist on an open form.
    if (f == nullptr) return "<closed>";
    return f->sceneObject()->Find(path)->GetComponent<engine::Text>()->text();
  }
  static bool IsOpen(const char* form) { return ui().GetForm(form) != nullptr; }
  static float ToastAlpha() {
    // The toast form must be open here: the result of GetForm is not checked, so tests assert
    // IsOpen first where it could have closed.
    return ui().GetForm(UIFormName::TostUI)->sceneObject()->Find("Mask")->GetComponent<engine::CanvasGroup>()->alpha();
  }
  // Gives the first argument of each matching host call in call order, or an empty text for a call
  // without arguments.
  std::vector<std::string> HostCalls(const std::string& method) const {
    std::vector<std::string> out;
    for (const auto& call : host().Calls())
      if (call.method == method) out.push_back(call.args.empty() ? "" : call.args[0].AsString());
    return out;
  }
  engine::SceneObject* MainControl(const char* path) { return ui().GetForm(UIFormName::MainForm)->sceneObject()->Find(path); }
};

TEST_F(Screens, TheFirstSceneHoldsTheFrameworkTheLevelRootsAndTheScreensHelpers) {
  // The fixture has already set up its own objects. The reset clears the engine so that what is
  // found below comes from the Launch scene, loaded from the source tree's assets.
  engine::Engine::Instance().Reset();
  engine::Resources::SetRoot(std::filesystem::path(REDBLUE_SOURCE_DIR) / "assets" / "resources");
  ASSERT_TRUE(engine::SceneManager::Instance().LoadScene("Scenes/Launch"));
  Framework::GameFrameworkImpl* fw = Framework::GameFrameworkImpl::Instance();
  ASSERT_NE(fw, nullptr);
  EXPECT_EQ(fw->sceneObject()->name(), "GameFramework");
  EXPECT_TRUE(fw->isDubug);
  EXPECT_EQ(fw->DefSerType, 1);
  EXPECT_EQ(fw->DefResType, 0);  // the desktop's bundles ship with the program
  engine::SceneManager& scenes = engine::SceneManager::Instance();
  engine::SceneObject* gameRoot = scenes.FindWithTag("GameRoot");
  ASSERT_NE(gameRoot, nullptr);
  EXPECT_NE(gameRoot->Find("LevelRoot"), nullptr);
  engine::SceneObject* camera = scenes.FindWithTag("MainCamera");
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(engine::Camera::main(), camera->GetComponent<engine::Camera>());
  EXPECT_NE(MainS::Instance(), nullptr);
  ASSERT_NE(EffectManager::Instance(), nullptr);
  EXPECT_FALSE(EffectManager::Instance()->keyItem.empty());
  EXPECT_NE(camera->GetComponent<LevelCamera>(), nullptr);
}

TEST_F(Screens, StartUpShowsTheLoadingBarForThreeSecondsThenTheMainScreenAndTheMusic) {
  // Both passes expect the same screens and reports; the flag changes only whether the video
  // entrance call is made.
  for (bool sdk : {false, true}) {
    SCOPED_TRACE(sdk);
    P::useSuperSdk = sdk;
    host().ClearCalls();
    CLoadingState state;
    state.OnStateEnter();
    EXPECT_EQ(TextAt(UIFormName::Loading, "Bg/prossBg/Text"), "Loading..0%");
    // The two waits bracket the three seconds: at 2.9 s the loading form must still be open, at
    // 3.05 s it must have given way to the main screen.
    RunSeconds(2.9);
    EXPECT_TRUE(IsOpen(UIFormName::Loading));
    EXPECT_FALSE(IsOpen(UIFormName::MainForm));
    RunSeconds(0.15);
    EXPECT_FALSE(IsOpen(UIFormName::Loading));
    EXPECT_TRUE(IsOpen(UIFormName::MainForm));
    EXPECT_THAT(StatEvents(), ElementsAre("show_gameloading_page", "show_home_page"));
    EXPECT_EQ(HostCalls("addFullVideoNoShowIntervalEntrance"),
              sdk ? std::vector<std::string>{"go_next_level"} : std::vector<std::string>{});
    AudioManager* audio = AudioManager::Instance();
    // The clip may sit on either of the two sources, so one of them holding it is enough.
    EXPECT_TRUE((audio->source_1() && audio->source_1()->clip()) || (audio->source_2() && audio->source_2()->clip()));
    // Closing the form and running a frame lets the second pass start without a main screen left
    // over from the first.
    ui().CloseForm(UIFormName::MainForm);
    Run(1);
  }
  // The flag is static, so it is put back for the tests that follow.
  P::useSuperSdk = false;
}

TEST_F(Screens, TheStartButtonPlacesTheFrontierUnlessTheLastLevelIsWon) {
  struct Case {
    int frontier;
    int hadGoMax;
    int placed;  // 0: a toast instead
  };
  // A stored frontier of 0 starts level 1, and 2 starts level 2. At 20 the flag decides: 0 still
  // places level 20, while 1 means it has been won and gives the toast, as does 21 with the flag
  // set.
  const Case cases[] = {{0, 0, 1}, {2, 1, 2}, {20, 0, 20}, {20, 1, 0}, {21, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.frontier) + "/" + std::to_string(c.hadGoMax));
    engine::Settings& store = engine::Settings::Instance();
    store.SetInt(KeyName::GameLevel, c.frontier);
    store.SetInt(MainFormCtrl::kHadGoMaxLevel, c.hadGoMax);
    // No case places level 7, so finding 7 again in the toast branch proves that the click left
    // the current level alone.
    store.SetInt(KeyName::NowUseLevel, 7);
    ui().CloseForm(UIFormName::GamePlay);
    ui().OpenForm(UIFormName::MainForm, false, true, false);
    Run(1);
    // Emptied before the click, so the checks below see only a prefab set by this case.
    P::nowLevelPrefb = {};
    host().ClearCalls();
    Click(MainControl("Bg/StartBtn"));
    Run(1);
    // Asserted first because front() on an empty vector is undefined.
    ASSERT_FALSE(StatEvents().empty());
    EXPECT_EQ(StatEvents().front(), "click_startGame");
    // Starting a level never sets the flag: only winning the last one does.
    EXPECT_EQ(store.GetInt(MainFormCtrl::kHadGoMaxLevel), c.hadGoMax);
    if (c.placed == 0) {
      EXPECT_TRUE(IsOpen(UIFormName::MainForm));
      EXPECT_FALSE(IsOpen(UIFormName::GamePlay));
      EXPECT_EQ(TextAt(UIFormName::TostUI, "Mask/Text"), "You have cleared every level. More levels coming soon!");
      EXPECT_EQ(store.GetInt(KeyName::NowUseLevel), 7);
      EXPECT_FALSE(P::nowLevelPrefb);
      // A toast lasts 1.8 s, so this wait lets it close before the next case.
      RunSeconds(2);
    } else {
      EXPECT_FALSE(IsOpen(UIFormName::MainForm));
      EXPECT_TRUE(IsOpen(UIFormName::GamePlay));
      EXPECT_EQ(P::Instance()->NowUseLevel(), c.placed);
      ASSERT_TRUE(P::nowLevelPrefb);
      // Still one child after earlier cases have placed their own levels, so a new level replaces
      // the old one instead of joining it.
      EXPECT_EQ(levelRoot()->childCount(), 1u);
      EXPECT_EQ(TextAt(UIFormName::GamePlay, "Bg/LevelRoot/LevelText"), "Level " + std::to_string(c.placed));
    }
  }
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(Screens, TheMainScreenShowsTheStoredGoldAndStrengthAndFollowsThem) {
  P* data = P::Instance();
  data->SetGoldNumber(70);
  data->SetStrength(8);
  ui().OpenForm(UIFormName::MainForm, false, true, false);
  EXPECT_EQ(TextAt(UIFormName::MainForm, "Bg/GoldRoot/GoldText"), "70");
  EXPECT_EQ(TextAt(UIFormName::MainForm, "Bg/StrengthRoot/StrengthText"), "8");
  // No frame runs between these setters and the checks, so the texts must follow the change events
  // at once.
  data->SetGoldNumber(71);
  data->SetStrength(3);
  EXPECT_EQ(TextAt(UIFormName::MainForm, "Bg/GoldRoot/GoldText"), "71");
  EXPECT_EQ(TextAt(UIFormName::MainForm, "Bg/StrengthRoot/StrengthText"), "3");

  // Opened again, it reports itself again and reads the store anew.
  ui().CloseForm(UIFormName::MainForm);
  Run(1);
  // A closed form must have dropped its listener; one left behind would be called for a form that
  // has gone.
  EXPECT_EQ(EventDispatcher::ListenerCount(KeyName::GoldChange), 0u);
  // Written straight to the store, past SetGoldNumber and its event, so only a fresh read on
  // opening can show 5.
  engine::Settings::Instance().SetInt(KeyName::GoldNumber, 5);
  host().ClearCalls();
  ui().OpenForm(UIFormName::MainForm, false, true, false);
  EXPECT_EQ(TextAt(UIFormName::MainForm, "Bg/GoldRoot/GoldText"), "5");
  EXPECT_THAT(StatEvents(), ElementsAre("show_home_page"));
}

TEST_F(Screens, AToastIsFullyShownThenFadesAndClosesItsFormByItself) {
  P::ShowTost("one");
  ASSERT_TRUE(IsOpen(UIFormName::TostUI));
  EXPECT_EQ(TextAt(UIFormName::TostUI, "Mask/Text"), "one");
  // 0.78 s is just inside the 0.8 s of full display. The next wait reaches 1.28 s, within the fade
  // that runs from 0.8 s to 1.8 s.
  RunSeconds(0.78);
  EXPECT_FLOAT_EQ(ToastAlpha(), 1);
  RunSeconds(0.5);
  EXPECT_GT(ToastAlpha(), 0);
  EXPECT_LT(ToastAlpha(), 1);
  RunSeconds(0.55);  // 1.83 s
  EXPECT_FALSE(IsOpen(UIFormName::TostUI));
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(Screens, ANewToastReplacesAShowingOneAndGetsItsWholeTime) {
  P::ShowTost("first");
  RunSeconds(1.2);  // the first is fading
  ASSERT_LT(ToastAlpha(), 1);
  P::ShowTost("second");
  EXPECT_EQ(TextAt(UIFormName::TostUI, "Mask/Text"), "second");
  EXPECT_FLOAT_EQ(ToastAlpha(), 1);
  // This is 1.9 s after the first toast, whose fade would have ended at 1.8 s, but only 0.7 s
  // after the second, which is still in its full display.
  RunSeconds(0.7);  // the first fade has ended: the second stays fully shown
  ASSERT_TRUE(IsOpen(UIFormName::TostUI));
  EXPECT_FLOAT_EQ(ToastAlpha(), 1);
  // 1.3 s after the second toast, so its own fade is under way.
  RunSeconds(0.6);
  EXPECT_GT(ToastAlpha(), 0);
  EXPECT_LT(ToastAlpha(), 1);
  RunSeconds(0.55);  // 1.85 s after the second
  EXPECT_FALSE(IsOpen(UIFormName::TostUI));
  // A toast on a new form is not cut short by anything of the old one.
  P::ShowTost("third");
  // 0.75 s is just short of the 0.8 s display time, so any fade carried over from the old form
  // would show as an alpha below 1.
  RunSeconds(0.75);
  EXPECT_TRUE(IsOpen(UIFormName::TostUI));
  EXPECT_FLOAT_EQ(ToastAlpha(), 1);
  RunSeconds(1.1);
  EXPECT_FALSE(IsOpen(UIFormName::TostUI));
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(Screens, PlayMinutesAreReportedUntilOneHundredAndTwentyAreStored) {
  struct Case {
    int stored;
    std::vector<std::string> sent;  // over three minutes
    int after;
  };
  // With 119 stored, the first minute reports 120 and the two after it send nothing. With 120
  // stored, nothing is sent at all.
  const Case cases[] = {
      {0, {"start_time 1", "start_time 2", "start_time 3"}, 3},
      {119, {"start_time 120"}, 120},
      {120, {}, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The old object goes first and the store is written before the new one is created, so the new
    // count starts from c.stored.
    engine::Destroy(mainS_->sceneObject());
    engine::Settings::Instance().SetInt(MainS::kGameTimeMask, c.stored);
    mainS_ = engine::SceneObject::Create("MainS")->AddComponent<MainS>();
    host().ClearCalls();
    // The waits add up to 180.1 s, crossing the marks at 60, 120 and 180 s; the first stops just
    // short of a mark to show that no report comes early.
    RunSeconds(59.9);
    EXPECT_THAT(StatEvents(), IsEmpty());
    RunSeconds(120.2);
    EXPECT_EQ(StatEvents(), c.sent);
    EXPECT_EQ(engine::Settings::Instance().GetInt(MainS::kGameTimeMask), c.after);
  }
  // Once its object has gone, nothing more is reported.
  engine::Settings::Instance().SetInt(MainS::kGameTimeMask, 0);
  engine::Destroy(mainS_->sceneObject());
  mainS_ = engine::SceneObject::Create("MainS")->AddComponent<MainS>();
  // One frame lets the new object start running before it is destroyed.
  Run(1);
  engine::Destroy(mainS_->sceneObject());
  host().ClearCalls();
  // Long enough to pass the first minute mark, where a surviving timer would report.
  RunSeconds(61);
  EXPECT_THAT(StatEvents(), IsEmpty());
  EXPECT_EQ(MainS::Instance(), nullptr);
}

TEST_F(Screens, TheThrottleGrantsOncePerSecond) {
  EXPECT_TRUE(mainS_->ButtonOnclickTime());
  RunSeconds(0.5);
  EXPECT_FALSE(mainS_->ButtonOnclickTime());
  // This is 1.05 s after the grant but only 0.55 s after the refusal, so a refused call must not
  // restart the wait.
  RunSeconds(0.55);
  EXPECT_TRUE(mainS_->ButtonOnclickTime());
  EXPECT_FALSE(mainS_->ButtonOnclickTime());
}

}  // namespace
