// The forms over the main screen and the level: the strength top-up, pause, shop, level
// select, success and tips forms, with their rewarded advertisements.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/build_switches.h"
#include "core/bridge/host_classes.h"
#include "core/data/key_name.h"
#include "core/data/player_data_manger.h"
#include "core/event/event_dispatcher.h"
#include "core/thread/loom_util.h"
#include "engine/audio/audio_source.h"
#include "engine/bridge/fake_java_bridge.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/settings/settings.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/audio/audio_manager.h"
#include "game/hud/game_play_ctrl.h"
#include "game/hud/tests/screen_test_fixture.h"
#include "game/player/player_ctrl.h"
#include "game/screens/add_strength_ui_ctrl.h"
#include "game/screens/level_ui_ctrl.h"
#include "game/screens/puase_ui_ctrl.h"
#include "game/screens/shop_ctrl.h"
#include "game/screens/succes_ctrl.h"
#include "game/screens/tips_ui_ctrl.h"
#include "game/screens/tost_ui_ctrl.h"
#include "ui/form/ui_form_names.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using P = PlayerDataManger;
using UGUI::UIFormName;

// The Java class whose recorded showRewardAD calls the advertisement tests count and answer.
constexpr const char* kTool = bridge::host_classes::kVostraTool;

// Drives the real forms by path and click, then checks the stored data, the open forms and the
// calls recorded by the fake host. Tests run without the host's advertisements unless they set
// useSuperSdk themselves.
class Forms : public screentest::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Routes toasts to the real toast form, which is where Toast() reads them.
    P::s_showToast = &TostUICtrl::ShowOnToastForm;
    P::useSuperSdk = false;
    // The host's reports reach the main thread through the queue of this run's engine.
    LoomUtil::ResetForTesting();
    LoomUtil::Initialize();
  }
  void TearDown() override {
    // These are statics and outlive the fixture, so they are put back before the next test can see
    // them.
    P::s_showToast = nullptr;
    P::useSuperSdk = false;
    ScreenTest::TearDown();
  }

  static bool IsOpen(const char* form) { return ui().GetForm(form) != nullptr; }
  // Null when the form is closed, so a caller that clicks the result needs the form open.
  static engine::SceneObject* Control(const char* form, const char* path) {
    UGUI::CUIForm* f = ui().GetForm(form);
    return f ? f->sceneObject()->Find(path) : nullptr;
  }
  static std::string TextOf(const char* form, const char* path) {
    engine::SceneObject* o = Control(form, path);
    return o ? o->GetComponent<engine::Text>()->text() : "<none>";
  }
  // An empty result means that the toast form is not open, which is how the tables below spell "no
  // toast".
  static std::string Toast() { return IsOpen(UIFormName::TostUI) ? TextOf(UIFormName::TostUI, "Mask/Text") : ""; }
  static void Open(const char* form) {
    // The single frame after opening lets the form settle before a test looks at it.
    ui().OpenForm(form, false, true, false);
    Run(1);
  }
  // A placed level under the in-level form, as the start button leaves it.
  void PlayLevel(int n) {
    ui().OpenForm(UIFormName::GamePlay, false, true, false);
    PlaceLevel(n);
    Run(1);
  }
  std::vector<engine::FakeJavaCall> AdRequests() const { return host().CallsOf(kTool, "showRewardAD"); }
  // The host's report of the latest advertisement, handed over as the host does.
  void AdCloses(int rewardCount) {
    // The report is a pair of rewarded flag and count, so AdCloses(0) sends false and 0. It goes
    // to the proxy of the latest request, which lets a test send a second report for the same
    // showing.
    engine::FakeJavaBridge::FireOnHostThread(host().LastProxy(kTool, "showRewardAD"), "adClose",
                                             {rewardCount > 0, rewardCount});
    // The report was queued from the host's thread; this update runs it on the main thread, and
    // the frame after it lets the forms react.
    LoomUtil::Current()->Update();
    Run(1);
  }
  // Listens to a message for the test's length; `seen` records it with what was open then.
  void Record(const char* message, std::vector<std::string>& seen, const char* form) {
    // The vector is captured by reference, so it must live as long as the listener does. An entry
    // reads like "KeyRestore open", which pins down both the order of messages and whether the
    // form was still up.
    EventDispatcher::AddMessageListener(message, [&seen, message, form](Notification*) {
      seen.push_back(std::string(message) + (IsOpen(form) ? " open" : " closed"));
    });
  }
};

// ---- strength top-up ----

TEST_F(Forms, TheTopUpTakesFiftyGoldForFiveStrengthAndBringsTheCharacterBack) {
  struct Case {
    int gold;
    bool paid;
  };
  // One gold short of the price, the exact price, and more than the price.
  for (const Case c : {Case{49, false}, Case{50, true}, Case{75, true}}) {
    SCOPED_TRACE(c.gold);
    P* data = P::Instance();
    data->SetGoldNumber(c.gold);
    data->SetStrength(0);
    auto* dead = engine::SceneObject::Create("Player_Red")->AddComponent<PlayerCtrl>();
    // The form brings this character back on payment, so isDie turning false stands for the
    // revival.
    dead->isDie = true;
    host().ClearCalls();
    Open(UIFormName::AddStrengthUI);
    auto* form = ui().GetForm<AddStrengthUICtrl>(UIFormName::AddStrengthUI);
    ASSERT_NE(form, nullptr);
    // The form is opened directly here, not by a death, so the test hands it the character.
    form->goPlayer = engine::Ref<PlayerCtrl>(dead);
    EXPECT_EQ(TextOf(UIFormName::AddStrengthUI, "Bg/Text"), "Out of strength! Get 5 strength to keep playing.");
    EXPECT_THAT(StatEvents(), ElementsAre("show_fail_page"));
    Click(Control(UIFormName::AddStrengthUI, "Bg/GoldBtn"));
    Run(1);
    EXPECT_EQ(data->GoldNumber(), c.paid ? c.gold - 50 : c.gold);
    EXPECT_EQ(data->Strength(), c.paid ? 5 : 0);
    // A refused purchase leaves the form open and the character dead; a paid one closes the form
    // and revives it.
    EXPECT_EQ(IsOpen(UIFormName::AddStrengthUI), !c.paid);
    EXPECT_EQ(dead->isDie, !c.paid);
    EXPECT_EQ(Toast(), c.paid ? "" : "Not enough gold!");
    // Needed for the refused case, whose form is still open.
    ui().CloseForm(UIFormName::AddStrengthUI);
    engine::Destroy(dead->sceneObject());
    // Gives the refusal's toast time to go, since the next case expects none.
    RunSeconds(2);
  }
  // Both stored values outlive the run.
  engine::Settings::ResetInstance();
  // Dropping the settings instance forces a fresh read of what was saved. Each case sets its own
  // gold, so the last one counts: 75 - 50 = 25, with 5 strength.
  EXPECT_EQ(P::Instance()->GoldNumber(), 25);
  EXPECT_EQ(P::Instance()->Strength(), 5);
}

TEST_F(Forms, TheTopUpAdvertisementGrantsOnceAndOnlyForAReward) {
  P::useSuperSdk = true;
  P* data = P::Instance();
  Open(UIFormName::AddStrengthUI);
  host().ClearCalls();
  engine::SceneObject* ads = Control(UIFormName::AddStrengthUI, "Bg/ADSBtn");
  Click(ads);
  // Both presses are reported as events, but the second must not ask for another advertisement
  // while the first is pending.
  Click(ads);  // pressed again before the first showing ended
  EXPECT_EQ(AdRequests().size(), 1u);
  EXPECT_THAT(StatEvents(), ElementsAre("click_fali_revive", "click_fali_revive"));
  AdCloses(0);  // watched without reward: nothing, and the form stays
  EXPECT_EQ(data->Strength(), 0);
  ASSERT_TRUE(IsOpen(UIFormName::AddStrengthUI));
  // The unrewarded showing must have released the button, or this press would make no second
  // request.
  Click(Control(UIFormName::AddStrengthUI, "Bg/ADSBtn"));
  ASSERT_EQ(AdRequests().size(), 2u);
  // The second argument names the placement, which tells this request from the skip's.
  EXPECT_EQ(AdRequests()[1].args[1].AsString(), "add_strength_ads");
  AdCloses(1);
  EXPECT_EQ(data->Strength(), 5);
  EXPECT_FALSE(IsOpen(UIFormName::AddStrengthUI));
  // The form has closed and the reward is spent, so the repeated report must leave the strength at
  // 5, not raise it to 10.
  AdCloses(1);  // a late second report of the same showing
  EXPECT_EQ(data->Strength(), 5);

  // Without the host's advertisements the top-up is granted at once.
  P::useSuperSdk = false;
  Open(UIFormName::AddStrengthUI);
  host().ClearCalls();
  Click(Control(UIFormName::AddStrengthUI, "Bg/ADSBtn"));
  Run(1);
  // The 5 from the rewarded showing plus 5 granted by this click, with no request sent to the
  // host.
  EXPECT_EQ(data->Strength(), 10);
  EXPECT_TRUE(AdRequests().empty());
  EXPECT_FALSE(IsOpen(UIFormName::AddStrengthUI));
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(Forms, GivingUpOrGoingHomeStopsTheLevelBeneathTheMainScreen) {
  struct Case {
    const char* form;
    const char* button;
  };
  // Two ways out of a running level, one from the top-up and one from the pause, that must leave
  // the same state behind.
  for (const Case c : {Case{UIFormName::AddStrengthUI, "Bg/CloseBtn"}, Case{UIFormName::PuaseUI, "Bg/HomeBtn"}}) {
    SCOPED_TRACE(c.form);
    PlayLevel(1);
    ASSERT_EQ(levelRoot()->childCount(), 1u);
    // Started so that there is a sound to silence: leaving the level has to stop it.
    AudioManager::Instance()->PlayTones(AudioTones::water, 1, true);
    // A death's pending timer of the level: it must not open anything over the main screen.
    bool fired = false;
    const engine::Ref<engine::SceneObject> level = P::nowLevelPrefb;
    // The callback marks itself only while its level still exists. The check therefore holds
    // whether the timer is cancelled or runs and finds the level gone.
    CTimerManager::Instance()->AddTimer(500, 1, CTimerManager::OnTimeUpHandler([&fired, level](int) {
                                          if (level) fired = true;
                                        }));
    Open(c.form);
    Click(Control(c.form, c.button));
    Run(1);
    EXPECT_TRUE(IsOpen(UIFormName::MainForm));
    EXPECT_FALSE(IsOpen(UIFormName::GamePlay));
    EXPECT_FALSE(IsOpen(c.form));
    EXPECT_FALSE(P::isPlayerCanMove);
    EXPECT_FALSE(AudioManager::Instance()->ToneSource(AudioTones::water)->isPlaying());
    // The level object itself must be gone, not just hidden under the main form.
    EXPECT_EQ(levelRoot()->childCount(), 0u);
    // Runs on long enough for the timer to come due before checking that it did nothing.
    RunSeconds(1);
    EXPECT_FALSE(fired);
    // The main form would otherwise still be open when the next case starts its level.
    ui().CloseForm(UIFormName::MainForm);
    Run(1);
  }
}

// ---- pause ----

TEST_F(Forms, ThePauseSwitchesFlipTheStoredSettingsAndTheirPictures) {
  Open(UIFormName::PuaseUI);
  auto sprite = [](const char* path) {
    return Control(UIFormName::PuaseUI, path)->GetComponent<engine::Image>()->sprite()->name();
  };
  // Absent settings read as on.
  EXPECT_EQ(sprite("Bg/MusicRoot/MusicType"), "on");
  EXPECT_EQ(sprite("Bg/SoundRoot/SoundType"), "on");
  engine::Settings& store = engine::Settings::Instance();
  // The stored value runs against its key's name: 0 or absent means on, 1 means off. From the
  // absent state three clicks therefore store 1, 0, 1, and the picture shows off, on, off.
  for (int expected : {1, 0, 1}) {
    Click(Control(UIFormName::PuaseUI, "Bg/MusicRoot/MusicType"));
    EXPECT_EQ(store.GetInt(KeyName::musicOn), expected);
    EXPECT_EQ(sprite("Bg/MusicRoot/MusicType"), expected ? "off" : "on");
  }
  Click(Control(UIFormName::PuaseUI, "Bg/SoundRoot/SoundType"));
  EXPECT_EQ(store.GetInt(KeyName::soundOn), 1);
  EXPECT_EQ(sprite("Bg/SoundRoot/SoundType"), "off");
  // The sound switch acts on the tone sources at once, without a restart or a new form.
  EXPECT_FLOAT_EQ(AudioManager::Instance()->ToneSource(AudioTones::water)->volume(), 0);
  Click(Control(UIFormName::PuaseUI, "Bg/SoundRoot/SoundType"));
  EXPECT_FLOAT_EQ(AudioManager::Instance()->ToneSource(AudioTones::water)->volume(), 1);
  // A new form reads what was stored.
  Click(Control(UIFormName::PuaseUI, "Bg/CloseBtn"));
  Run(1);
  EXPECT_FALSE(IsOpen(UIFormName::PuaseUI));
  Open(UIFormName::PuaseUI);
  // The music was left at 1 by the third click, so a newly opened form has to start with the off
  // picture.
  EXPECT_EQ(sprite("Bg/MusicRoot/MusicType"), "off");
}

TEST_F(Forms, RestartPlacesTheLevelAgainAndClosesThePause) {
  std::vector<std::string> seen;
  Record(KeyName::GameRestart, seen, UIFormName::PuaseUI);
  Record(KeyName::KeyRestore, seen, UIFormName::PuaseUI);
  PlayLevel(2);
  // A Ref reads as false once its object is destroyed, which is how the checks below tell a
  // replaced level from a kept one.
  const engine::Ref<engine::SceneObject> before = P::nowLevelPrefb;
  // Stands for a move button still held down when the pause opens; left set, the character would
  // go on walking.
  P::PlayMoveR = true;
  Open(UIFormName::PuaseUI);
  EXPECT_FALSE(P::PlayMoveR);  // the held buttons let go
  Click(Control(UIFormName::PuaseUI, "Bg/AgainBtn"));
  Run(1);
  // Both messages are sent while the pause is still open, KeyRestore first.
  EXPECT_THAT(seen, ElementsAre("KeyRestore open", "GameRestart open"));
  EXPECT_FALSE(IsOpen(UIFormName::PuaseUI));
  EXPECT_TRUE(IsOpen(UIFormName::GamePlay));
  // The old level is destroyed and another stands in its place, under the same level number.
  EXPECT_FALSE(before);
  EXPECT_TRUE(P::nowLevelPrefb);
  EXPECT_EQ(P::Instance()->NowUseLevel(), 2);
}

TEST_F(Forms, ASkipIsGrantedOnceForARewardOrAtOnceWithoutTheHost) {
  std::vector<std::string> seen;
  Record(KeyName::VedioSkipLevel, seen, UIFormName::PuaseUI);
  PlayLevel(1);
  P::useSuperSdk = true;
  Open(UIFormName::PuaseUI);
  host().ClearCalls();
  engine::SceneObject* skip = Control(UIFormName::PuaseUI, "Bg/SkipBtn");
  Click(skip);
  // A second press during the showing must not lead to a second request, as with the top-up.
  Click(skip);
  ASSERT_EQ(AdRequests().size(), 1u);
  EXPECT_EQ(AdRequests()[0].args[1].AsString(), "skip_ads");
  AdCloses(0);
  // A showing without reward sends no skip message, marks no success and keeps the pause open for
  // another try.
  EXPECT_THAT(seen, IsEmpty());
  EXPECT_FALSE(P::isSuccess);
  EXPECT_TRUE(IsOpen(UIFormName::PuaseUI));
  Click(Control(UIFormName::PuaseUI, "Bg/SkipBtn"));
  AdCloses(1);
  // Repeats the report of the rewarded showing; the single entry in the list below proves that it
  // was ignored.
  AdCloses(1);
  // The pause is already closed when the skip is announced, unlike the restart messages, which
  // come while it is open.
  EXPECT_THAT(seen, ElementsAre("VedioSkipLevel closed"));
  EXPECT_TRUE(P::isSuccess);
  EXPECT_FALSE(IsOpen(UIFormName::PuaseUI));

  PlayLevel(1);
  P::useSuperSdk = false;
  seen.clear();
  Open(UIFormName::PuaseUI);
  Click(Control(UIFormName::PuaseUI, "Bg/SkipBtn"));
  // Without the host the click alone is enough: no report is delivered here, yet the message
  // arrives and the level counts as won.
  EXPECT_THAT(seen, ElementsAre("VedioSkipLevel closed"));
  EXPECT_TRUE(P::isSuccess);
}

// ---- shop ----

TEST_F(Forms, TheShopShowsTheStoreAndItsThreeOffersInOrder) {
  P::Instance()->SetGoldNumber(120);
  P::Instance()->SetStrength(7);
  // The second opening shows that nothing is left over from the first: again three offers, not
  // six, and one show_shop event.
  for (int opening = 0; opening < 2; ++opening) {
    host().ClearCalls();
    Open(UIFormName::ShopUI);
    EXPECT_THAT(StatEvents(), ElementsAre("show_shop"));
    EXPECT_EQ(TextOf(UIFormName::ShopUI, "Bg/GoldRoot/GoldText"), "120");
    EXPECT_EQ(TextOf(UIFormName::ShopUI, "Bg/StrengthRoot/StrengthText"), "7");
    auto* shop = ui().GetForm<ShopCtrl>(UIFormName::ShopUI);
    ASSERT_EQ(shop->ShopItemCtrlList.size(), 3u);
    const char* lines[] = {"Get 5 strength", "Get 20 strength", "Get 50 strength"};
    const char* prices[] = {"50", "200", "500"};
    for (int i = 0; i < 3; ++i) {
      ShopItemCtrl* item = shop->ShopItemCtrlList[i].Get();
      // Offers count from 1 while the list counts from 0, and the pictures are named by the
      // offer's number.
      EXPECT_EQ(item->Index, i + 1);
      EXPECT_EQ(item->bgText->text(), lines[i]);
      EXPECT_EQ(item->BtnText->text(), prices[i]);
      EXPECT_EQ(item->Bg->sprite()->name(), "shop_" + std::to_string(i + 1));
      EXPECT_TRUE(item->gold->activeSelf());
      EXPECT_FALSE(item->Off->activeSelf());
    }
    Click(Control(UIFormName::ShopUI, "Bg/CloseBtn"));
    Run(1);
    EXPECT_FALSE(IsOpen(UIFormName::ShopUI));
  }
  // After two openings and closings no gold listener may remain, or a later change would reach a
  // closed shop.
  EXPECT_EQ(EventDispatcher::ListenerCount(KeyName::GoldChange), 0u);
}

TEST_F(Forms, APurchaseTakesGoldOnlyForTheStrengthItGivesAndFliesItsHearts) {
  struct Case {
    int gold, strength, offer;
    int goldAfter, strengthAfter, hearts;
    const char* toast;
  };
  // The hearts follow the strength gained, not the offer: 5 gives 5, 20 gives 10, 50 gives 20, and
  // 4 gives 4. In the fifth row 95 leaves room for 4 points, priced 500 * 4 / 50 = 40, so 460 gold
  // remain.
  const Case cases[] = {
      {49, 0, 1, 49, 0, 0, "Not enough gold!"},
      {50, 0, 1, 0, 5, 5, ""},
      {200, 3, 2, 0, 23, 10, ""},
      {600, 10, 3, 100, 60, 20, ""},
      {500, 95, 3, 460, 99, 4, ""},  // only 4 fit under the cap: 40 gold
      {500, 99, 1, 500, 99, 0, ""},  // nothing fits: nothing is taken
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.gold) + " " + std::to_string(c.strength) + " " + std::to_string(c.offer));
    P* data = P::Instance();
    data->SetGoldNumber(c.gold);
    data->SetStrength(c.strength);
    Open(UIFormName::ShopUI);
    auto* shop = ui().GetForm<ShopCtrl>(UIFormName::ShopUI);
    // The list is zero-based, hence the offer less one.
    Click(shop->ShopItemCtrlList[c.offer - 1]->Btn.Get());
    EXPECT_EQ(data->GoldNumber(), c.goldAfter);
    EXPECT_EQ(data->Strength(), c.strengthAfter);
    EXPECT_EQ(Toast(), c.toast);
    // The gold readout follows at once, while the strength readout waits for the hearts.
    EXPECT_EQ(TextOf(UIFormName::ShopUI, "Bg/GoldRoot/GoldText"), std::to_string(c.goldAfter));
    engine::SceneObject* start = shop->AddStrenthStartPoint.Get();
    // The hearts hang under a root object that is the start point's first child. A refused or
    // empty purchase creates no root, which counts as 0.
    const std::size_t hearts = start->childCount() ? start->GetChild(0)->childCount() : 0;
    EXPECT_EQ(hearts, static_cast<std::size_t>(c.hearts));
    // The readout keeps the old value until the hearts have landed.
    EXPECT_EQ(TextOf(UIFormName::ShopUI, "Bg/StrengthRoot/StrengthText"), std::to_string(c.strength));
    // More hearts take longer to land: 1.6 seconds are allowed for 5 and 3.1 for 20.
    RunSeconds(1.1 + 0.1 * c.hearts);
    EXPECT_EQ(TextOf(UIFormName::ShopUI, "Bg/StrengthRoot/StrengthText"), std::to_string(c.strengthAfter));
    ui().CloseForm(UIFormName::ShopUI);
    // Lets a toast disappear before the next case compares it with an empty string.
    RunSeconds(2);
  }
}

TEST_F(Forms, APurchaseOverTheLevelKeepsTheInLevelHeartsBackForASecond) {
  PlayLevel(1);
  P::Instance()->SetGoldNumber(50);
  Open(UIFormName::ShopUI);
  auto* shop = ui().GetForm<ShopCtrl>(UIFormName::ShopUI);
  Click(shop->ShopItemCtrlList[0]->Btn.Get());
  auto* hud = ui().GetForm<GamePlayCtrl>(UIFormName::GamePlay);
  // The purchase sets this on the in-level form before it stores the strength.
  EXPECT_TRUE(hud->cantFly);
  // With its own hearts held back, the in-level readout shows the new strength straight away.
  EXPECT_EQ(TextOf(UIFormName::GamePlay, "Bg/StrengthRoot/StrengthText"), "5");
  // Just past the second for which the hearts are held back.
  RunSeconds(1.05);
  EXPECT_FALSE(hud->cantFly);
}

// ---- level select ----

TEST_F(Forms, LevelSelectShowsThreePagesAndOpensOnlyLevelsBelowTheFrontier) {
  // The frontier is the first level not yet open here: 1 opens none, 5 opens levels 1 to 4, and 21
  // opens all twenty.
  for (int frontier : {1, 5, 21}) {
    SCOPED_TRACE(frontier);
    P::Instance()->SetGameLevel(frontier);
    host().ClearCalls();
    Open(UIFormName::LevelUI);
    EXPECT_THAT(StatEvents(), ElementsAre("show_selectLevel"));
    auto* form = ui().GetForm<LevelUICtrl>(UIFormName::LevelUI);
    ASSERT_EQ(form->LevelItemCtrlList.size(), 3u);
    std::vector<std::size_t> perPage;
    int level = 0;
    for (const auto& page : form->LevelItemCtrlList) {
      perPage.push_back(page->ItemCtrlList.size());
      for (const auto& item : page->ItemCtrlList) {
        // Runs on across the pages, so the second page has to start at 9 and the third at 17.
        ++level;
        EXPECT_EQ(item->levelNumber, level);
        EXPECT_EQ(item->LevelText->text(), std::to_string(level));
        // The two objects work against their names: lockGo is shown on levels that can be played,
        // Unlock on those that cannot.
        EXPECT_EQ(item->lockGo->activeSelf(), level < frontier);
        EXPECT_EQ(item->Unlock->activeSelf(), level >= frontier);
      }
    }
    // Twenty levels at eight a page leave four for the last one.
    EXPECT_THAT(perPage, ElementsAre(8u, 8u, 4u));
    // Three pages put the stops at 0/2, 1/2 and 2/2 of the scroll range.
    EXPECT_THAT(form->scrollViewListener->listPageValue, ElementsAre(0.0f, 0.5f, 1.0f));
    EXPECT_EQ(TextOf(UIFormName::LevelUI, "Bg/PageNumber"), "1/3");
    Click(Control(UIFormName::LevelUI, "Bg/CloseBtn"));
    Run(1);
    EXPECT_FALSE(IsOpen(UIFormName::LevelUI));
  }
}

TEST_F(Forms, ChoosingAnOpenLevelLeavesTheMenusForThatLevelAndALockedOneDoesNothing) {
  // With the frontier at 2, level 1 is the one open level.
  P::Instance()->SetGameLevel(2);
  Open(UIFormName::MainForm);
  Open(UIFormName::LevelUI);
  auto* form = ui().GetForm<LevelUICtrl>(UIFormName::LevelUI);
  Click(form->LevelItemCtrlList[0]->ItemCtrlList[1]->BgBtn.Get());  // level 2: the frontier
  EXPECT_TRUE(IsOpen(UIFormName::LevelUI));
  EXPECT_FALSE(P::nowLevelPrefb);
  // The open level closes both menus, brings up the in-level form and places level 1.
  Click(form->LevelItemCtrlList[0]->ItemCtrlList[0]->BgBtn.Get());
  EXPECT_FALSE(IsOpen(UIFormName::LevelUI));
  EXPECT_FALSE(IsOpen(UIFormName::MainForm));
  EXPECT_TRUE(IsOpen(UIFormName::GamePlay));
  EXPECT_EQ(P::Instance()->NowUseLevel(), 1);
  EXPECT_TRUE(P::nowLevelPrefb);
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(Forms, PagesSnapToTheStopNearestTheDragPushedOnAndFollowTheButtons) {
  Open(UIFormName::LevelUI);
  auto* form = ui().GetForm<LevelUICtrl>(UIFormName::LevelUI);
  ScrollViewListener* pager = form->scrollViewListener.Get();
  engine::ScrollRect* view = form->scrollRect.Get();
  engine::PointerEventData drag;
  struct Case {
    float begin, release;
    int page;
  };
  // The stops are 0, 0.5 and 1. A release at 0.3 lies nearer to 0.5, yet it lands on page 0 when
  // the drag went left, because the position is pushed on in the drag's direction before the
  // nearest stop is chosen.
  for (const Case c : {Case{0.1f, 0.3f, 1}, Case{0.5f, 0.3f, 0}, Case{0.3f, 0.3f, 0} /* an unmoved drag counts as leftwards */, Case{0.6f, 0.9f, 2}}) {
    SCOPED_TRACE(std::to_string(c.begin) + " -> " + std::to_string(c.release));
    view->SetHorizontalNormalizedPosition(c.begin);
    pager->OnBeginDrag(drag);
    view->SetHorizontalNormalizedPosition(c.release);
    Run(10);  // no glide while dragging
    EXPECT_NEAR(view->horizontalNormalizedPosition(), c.release, 1e-4);
    pager->OnEndDrag(drag);
    // The page and its label change on release; the view itself glides there afterwards.
    EXPECT_EQ(pager->nowindex, c.page);
    EXPECT_EQ(TextOf(UIFormName::LevelUI, "Bg/PageNumber"), std::to_string(c.page + 1) + "/3");
    RunSeconds(2);
    // The glide closes in on the stop gradually, so a small distance is tolerated.
    EXPECT_NEAR(view->horizontalNormalizedPosition(), c.page * 0.5f, 0.01f);
  }
  // The buttons step a page and stop at either end.
  struct Step {
    const char* button;
    int page;
  };
  // Starts from page 2, where the last drag ended, and visits 1, 0, 0, 1, 2, 2; the repeated
  // presses test both ends.
  for (const Step s : {Step{"Bg/PrePage", 1}, Step{"Bg/PrePage", 0}, Step{"Bg/PrePage", 0}, Step{"Bg/NextPage", 1},
                       Step{"Bg/NextPage", 2}, Step{"Bg/NextPage", 2}}) {
    Click(Control(UIFormName::LevelUI, s.button));
    EXPECT_EQ(pager->nowindex, s.page);
    EXPECT_FLOAT_EQ(pager->m_targetPos, s.page * 0.5f);
  }
  EXPECT_EQ(TextOf(UIFormName::LevelUI, "Bg/PageNumber"), "3/3");
}

// ---- success and tips ----

TEST_F(Forms, TheSuccessFormAdvancesTheFrontierOnceAndNeverAsksPastTheLastLevel) {
  struct Case {
    int now, frontier;
    int frontierAfter, placed;  // placed 0: back to the main screen
  };
  // In order: a first win, a replay below the frontier, a first win of the last level, and a
  // replay of it. A frontier of 21 stands for all levels cleared, and nothing is placed for it.
  for (const Case c : {Case{1, 1, 2, 2}, Case{1, 4, 4, 2}, Case{20, 20, 21, 0}, Case{20, 21, 21, 0}}) {
    SCOPED_TRACE(std::to_string(c.now) + "/" + std::to_string(c.frontier));
    PlayLevel(c.now);
    P* data = P::Instance();
    // Set before the form opens, since opening is what compares it with the played level.
    data->SetGameLevel(c.frontier);
    std::vector<std::string> seen;
    Record(KeyName::CleanComponent, seen, UIFormName::SuccessForm);
    Open(UIFormName::SuccessForm);
    EXPECT_EQ(data->GameLevel(), c.frontierAfter);
    Click(Control(UIFormName::SuccessForm, "Bg/nextBtn"));
    Run(1);
    EXPECT_FALSE(IsOpen(UIFormName::SuccessForm));
    EXPECT_THAT(seen, ElementsAre("CleanComponent closed"));
    // Checked again after the click: pressing next must not advance the frontier a second time.
    EXPECT_EQ(data->GameLevel(), c.frontierAfter);
    if (c.placed) {
      EXPECT_EQ(data->NowUseLevel(), c.placed);
      EXPECT_TRUE(P::nowLevelPrefb);
      EXPECT_TRUE(IsOpen(UIFormName::GamePlay));
    } else {
      // The played level stays at 20; a level 21 is not stored or requested.
      EXPECT_EQ(data->NowUseLevel(), c.now);
      EXPECT_TRUE(IsOpen(UIFormName::MainForm));
      EXPECT_FALSE(IsOpen(UIFormName::GamePlay));
      EXPECT_EQ(Toast(), "You have cleared every level. More levels coming soon!");
      ui().CloseForm(UIFormName::MainForm);
    }
    // The recording listener refers to this round's vector, which dies at the end of the loop
    // body. Without the clearing, the next round's message would write into it.
    EventDispatcher::Clear();
    RunSeconds(2);
  }
  EXPECT_THAT(Errors(), IsEmpty());
}

// The same three forms as after the last level, but reached by the player's choice: success and
// in-level closed, main open.
TEST_F(Forms, TheSuccessHomeButtonGoesToTheMainScreen) {
  PlayLevel(1);
  Open(UIFormName::SuccessForm);
  Click(Control(UIFormName::SuccessForm, "Bg/HomeBtn"));
  Run(1);
  EXPECT_FALSE(IsOpen(UIFormName::SuccessForm));
  EXPECT_FALSE(IsOpen(UIFormName::GamePlay));
  EXPECT_TRUE(IsOpen(UIFormName::MainForm));
}

TEST_F(Forms, TheTipsDialogRunsItsActionOnceOnClosing) {
  int actions = 0;
  // The counter runs across both rounds. The first closing raises it to 1, and the second dialog,
  // shown with a null action, must neither crash nor run the earlier action again.
  for (bool withAction : {true, false}) {
    Open(UIFormName::TipUI);
    auto* tips = ui().GetForm<TipsUICtrl>(UIFormName::TipUI);
    tips->Show("hello", withAction ? std::function<void()>([&actions] { ++actions; }) : nullptr);
    EXPECT_EQ(TextOf(UIFormName::TipUI, "Bg/Text"), "hello");
    Click(Control(UIFormName::TipUI, "Bg/CloseBtn"));
    Run(1);
    EXPECT_FALSE(IsOpen(UIFormName::TipUI));
    EXPECT_EQ(actions, 1);
  }
}

// ---- the in-level developer buttons ----

TEST_F(Forms, TheDeveloperLevelButtonsStayWithinTheLevels) {
  struct Case {
    int from;
    const char* button;
    int to;
  };
  // The first two rows press past either end and must stay at 20 and 1; the other two step inside
  // the range.
  for (const Case c : {Case{20, "Bg/Test/NextBtn", 20}, Case{1, "Bg/Test/PreBtn", 1}, Case{1, "Bg/Test/NextBtn", 2},
                       Case{2, "Bg/Test/PreBtn", 1}}) {
    SCOPED_TRACE(std::to_string(c.from) + c.button);
    PlayLevel(c.from);
    Click(Control(UIFormName::GamePlay, c.button));
    EXPECT_EQ(P::Instance()->NowUseLevel(), c.to);
    // Holds at the ends as well: a press that goes nowhere must still leave a level placed.
    EXPECT_TRUE(P::nowLevelPrefb);
  }
  EXPECT_THAT(Errors(), IsEmpty());
}

}  // namespace
