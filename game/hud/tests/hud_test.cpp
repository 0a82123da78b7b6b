// The in-level form: held-button flags and messages from pointers and keys, the switch,
// the button colours after a level is placed, the readouts, the strength hearts and the
// key and magnet fly-ins.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/key_name.h"
#include "core/data/player_data_manger.h"
#include "core/event/event_dispatcher.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/settings/settings.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/hud/game_play_ctrl.h"
#include "game/hud/tests/screen_test_fixture.h"
#include "ui/form/ui_form_names.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using P = PlayerDataManger;
using engine::InputEventType;

// Notes the movement messages the form sends, in order.
struct MessageLog {
  // Holds the message names as sent, repeats included, so a test can check order and count
  // together.
  std::vector<std::string> seen;
  MessageLog() {
    for (const char* name : {KeyName::PlayerMove, KeyName::PlayerMoveStope, KeyName::PlayerJump, KeyName::PlayerChange})
      EventDispatcher::AddMessageListener(
          name, EventDispatcher::Callback::Keyed(this, name, [this, name](Notification*) { seen.push_back(name); }));
  }
  // Empties the log as it returns it, so each check sees just the messages sent since the previous
  // Take.
  std::vector<std::string> Take() { return std::exchange(seen, {}); }
};

class Hud : public screentest::ScreenTest {
 protected:
  // As the start button does: the in-level form, then the level.
  GamePlayCtrl* OpenOnLevel(int level) {
    // The order matters: the form opens while the previous selection still stands, and placing the
    // level then changes it. The frame run afterwards lets the form catch up before a test looks
    // at it.
    ui().OpenForm(UGUI::UIFormName::GamePlay, false, true, false);
    PlaceLevel(level);
    Run(1);
    auto* hud = ui().GetForm<GamePlayCtrl>(UGUI::UIFormName::GamePlay);
    EXPECT_NE(hud, nullptr);
    return hud;
  }
  engine::SceneObject* Control(const char* path) {
    return ui().GetForm(UGUI::UIFormName::GamePlay)->sceneObject()->Find(path);
  }
  std::string TextOf(const char* path) { return Control(path)->GetComponent<engine::Text>()->text(); }
  // Whether the control's image shows the sprite of that resource.
  bool Shows(const char* path, const char* sprite) {
    // Sprites are compared by pointer, not by content, so this relies on a second load of a
    // resource giving the object the image already shows. Keeping each loaded sprite in held_
    // stops it being freed, and its address reused, while the test runs.
    held_.push_back(engine::Sprite::Load(sprite));
    return Control(path)->GetComponent<engine::Image>()->sprite() == held_.back();
  }
  std::vector<std::shared_ptr<engine::Sprite>> held_;
};

// One row of the button table: the control's path in the form, the shared flag it holds, and the
// messages expected on press and on release.
struct Button {
  const char* path;
  bool* flag;
  std::vector<std::string> onDown, onUp;
};

// Jump sends a message on press but none on release, and the scale button sends none at all; their
// flags are the whole signal.
const Button kButtons[] = {
    {"Bg/Lbtn", &P::PlayMoveL, {KeyName::PlayerMove}, {KeyName::PlayerMoveStope}},
    {"Bg/Rbtn", &P::PlayMoveR, {KeyName::PlayerMove}, {KeyName::PlayerMoveStope}},
    {"Bg/JumBtn", &P::JumpBtnDwon, {KeyName::PlayerJump}, {}},
    {"Bg/ScaleBtn", &P::MapScale, {}, {}},
};

TEST_F(Hud, EachButtonHoldsItsFlagWhilePressedAndTwoPointersHoldTwoButtons) {
  OpenOnLevel(1);
  MessageLog log;
  for (const Button& b : kButtons) {
    SCOPED_TRACE(b.path);
    // Press and release carry the same pointer id, which is what ties the release to this button.
    Input({Pointer(InputEventType::PointerDown, 1, Control(b.path))});
    EXPECT_TRUE(*b.flag);
    EXPECT_EQ(log.Take(), b.onDown);
    Input({Pointer(InputEventType::PointerUp, 1, Control(b.path))});
    EXPECT_FALSE(*b.flag);
    EXPECT_EQ(log.Take(), b.onUp);
  }

  // One thumb moves while the other jumps; lifting one leaves the other held.
  Input({Pointer(InputEventType::PointerDown, 1, Control("Bg/Rbtn"))});
  Input({Pointer(InputEventType::PointerDown, 2, Control("Bg/JumBtn"))});
  EXPECT_TRUE(P::PlayMoveR && P::JumpBtnDwon);
  Input({Pointer(InputEventType::PointerUp, 2, Control("Bg/JumBtn"))});
  EXPECT_TRUE(P::PlayMoveR);
  EXPECT_FALSE(P::JumpBtnDwon);
  // Left and right together: both held, releasing one clears only its own.
  Input({Pointer(InputEventType::PointerDown, 2, Control("Bg/Lbtn"))});
  // Pointer 2 is free again after the jump release, so it can take the left button while pointer 1
  // still holds the right one.
  EXPECT_TRUE(P::PlayMoveL && P::PlayMoveR);
  Input({Pointer(InputEventType::PointerUp, 1, Control("Bg/Rbtn"))});
  EXPECT_TRUE(P::PlayMoveL);
  EXPECT_FALSE(P::PlayMoveR);
  // Right down, jump down, left down, right up. The jump release adds nothing, and the stop
  // message is sent even though left is still held, so a listener has to read the flags to know
  // whether movement goes on.
  EXPECT_THAT(log.Take(), ElementsAre(KeyName::PlayerMove, KeyName::PlayerJump, KeyName::PlayerMove,
                                      KeyName::PlayerMoveStope));
}

TEST_F(Hud, AfterTheWinPressesDoNothingButReleasesOfMovesStillClear) {
  OpenOnLevel(1);
  Input({Pointer(InputEventType::PointerDown, 1, Control("Bg/Lbtn"))});
  Input({Pointer(InputEventType::PointerDown, 2, Control("Bg/JumBtn"))});
  // Sets the won state alone, without the win message, so that what the flag blocks can be told
  // apart from what the message clears further down.
  P::isSuccess = true;
  // Created after the two presses, so their messages are not in it.
  MessageLog log;
  Input({Pointer(InputEventType::PointerDown, 3, Control("Bg/Rbtn"))});
  Click(Control("Bg/ChangePlayerBtn"));
  EXPECT_FALSE(P::PlayMoveR);
  // 2 is the selection the level started with; the click on the switch left it alone.
  EXPECT_EQ(P::NowCtrPlayer, 2);
  Input({Pointer(InputEventType::PointerUp, 1, Control("Bg/Lbtn"))});
  Input({Pointer(InputEventType::PointerUp, 2, Control("Bg/JumBtn"))});
  EXPECT_FALSE(P::PlayMoveL);
  // The jump release is ignored: the win's own message clears it.
  EXPECT_TRUE(P::JumpBtnDwon);
  EventDispatcher::Dispatch(KeyName::LevelSucc, nullptr);
  EXPECT_FALSE(P::JumpBtnDwon);
  // The single entry is the release of left: the blocked right press, the blocked switch and the
  // ignored jump release sent nothing.
  EXPECT_THAT(log.Take(), ElementsAre(KeyName::PlayerMoveStope));
}

TEST_F(Hud, ArrowKeysAndSpaceWorkTheSameHandlersAsTheButtons) {
  OpenOnLevel(1);
  MessageLog log;
  struct Key {
    engine::KeyCode key;
    bool* flag;
  };
  // Up and Space share the jump flag, so each must be released before the next is pressed, or the
  // second check would pass on the first key's press.
  for (const Key& k : {Key{engine::KeyCode::LeftArrow, &P::PlayMoveL}, Key{engine::KeyCode::RightArrow, &P::PlayMoveR},
                       Key{engine::KeyCode::UpArrow, &P::JumpBtnDwon}, Key{engine::KeyCode::Space, &P::JumpBtnDwon}}) {
    Input({engine::InputEvent::KeyDownEvent(k.key)});
    EXPECT_TRUE(*k.flag) << static_cast<int>(k.key);
    Run(3);  // held: nothing more
    Input({engine::InputEvent::KeyUpEvent(k.key)});
    EXPECT_FALSE(*k.flag) << static_cast<int>(k.key);
  }
  // Two direction keys give a move and a stop each, two jump keys give one jump each: six
  // messages. A handler repeating during the three held frames would add more.
  EXPECT_THAT(log.Take(), ElementsAre(KeyName::PlayerMove, KeyName::PlayerMoveStope, KeyName::PlayerMove,
                                      KeyName::PlayerMoveStope, KeyName::PlayerJump, KeyName::PlayerJump));
}

TEST_F(Hud, TheSwitchChangesTheSelectionBeforeItsMessagesAndRecoloursTheButtons) {
  OpenOnLevel(1);
  ASSERT_EQ(P::NowCtrPlayer, 2);
  // With 2 selected the controls are blue, while the switch shows red, the colour it would change
  // to.
  EXPECT_TRUE(Shows("Bg/ChangePlayerBtn", "UI/turn_red"));
  Input({Pointer(InputEventType::PointerDown, 1, Control("Bg/Rbtn"))});
  std::vector<std::string> seen;
  for (const char* name : {KeyName::PlayerMoveStope, KeyName::PlayerChange})
    EventDispatcher::AddMessageListener(name, EventDispatcher::Callback::Keyed(&seen, name, [&seen, name](Notification*) {
                                          // Records the selection at the moment each message
                                          // arrives. "PlayerMoveStope@1" therefore proves that the
                                          // change from 2 to 1 came before the stop was sent;
                                          // checking after the click could not show that.
                                          seen.push_back(std::string(name) + "@" + std::to_string(P::NowCtrPlayer));
                                        }));
  Click(Control("Bg/ChangePlayerBtn"));
  EXPECT_THAT(seen, ElementsAre("PlayerMoveStope@1", "PlayerChange@1"));
  EXPECT_TRUE(P::PlayMoveR);  // a held direction moves the newly selected character
  for (auto [path, sprite] : {std::pair{"Bg/Rbtn", "UI/right_red"}, {"Bg/Lbtn", "UI/left_red"},
                              {"Bg/JumBtn", "UI/jump_red"}, {"Bg/ScaleBtn", "UI/quanjing_red"},
                              {"Bg/ChangePlayerBtn", "UI/turn_blue"}})
    EXPECT_TRUE(Shows(path, sprite)) << path;
}

TEST_F(Hud, ButtonsFollowTheSelectionThatPlacingALevelMakes) {
  // Red was selected when the last level ended; the form opens red, the level selects blue.
  P::NowCtrPlayer = 1;
  OpenOnLevel(1);
  EXPECT_EQ(P::NowCtrPlayer, 2);
  EXPECT_TRUE(Shows("Bg/ChangePlayerBtn", "UI/turn_red"));
  EXPECT_TRUE(Shows("Bg/JumBtn", "UI/jump_blue"));

  // The same after a restart of a level played as red.
  Click(Control("Bg/ChangePlayerBtn"));
  // Confirms red is in force before the restart; otherwise the blue buttons expected below could
  // just be left over from the first half.
  ASSERT_TRUE(Shows("Bg/ChangePlayerBtn", "UI/turn_blue"));
  EventDispatcher::Dispatch(KeyName::GameRestart, nullptr);
  // The recolouring is checked after a frame has run, not straight after the message.
  Run(1);
  EXPECT_TRUE(Shows("Bg/ChangePlayerBtn", "UI/turn_red"));
  EXPECT_TRUE(Shows("Bg/Lbtn", "UI/left_blue"));
}

TEST_F(Hud, ReadoutsFollowTheStoredValues) {
  P* data = P::Instance();
  // Set before the form opens, so 12 can only be shown by reading the store on opening; the later
  // 345 has to arrive while the form is open.
  data->SetGoldNumber(12);
  OpenOnLevel(1);
  EXPECT_EQ(TextOf("Bg/GoldRoot/GoldText"), "12");
  EXPECT_EQ(TextOf("Bg/LevelRoot/LevelText"), "Level 1");
  data->SetGoldNumber(345);
  EXPECT_EQ(TextOf("Bg/GoldRoot/GoldText"), "345");

  // Drops the calls made while opening, so that the event list below holds just those caused by
  // the level change.
  host().ClearCalls();
  EventDispatcher::Dispatch(KeyName::GetKey, engine::Vector3{}, "red");
  RunSeconds(2.2);
  // The slot must be seen filled first, or finding it empty after the level change would prove
  // nothing.
  ASSERT_TRUE(Shows("Bg/LevelRoot/red_Key", "UI/key_red"));
  data->SetNowUseLevel(2);
  EXPECT_EQ(TextOf("Bg/LevelRoot/LevelText"), "Level 2");
  EXPECT_TRUE(Shows("Bg/LevelRoot/red_Key", "UI/key_empty"));
  EXPECT_THAT(StatEvents(), ElementsAre("show_game_start 2"));

  EventDispatcher::Dispatch(KeyName::AddMagnetTime, std::string("00:59"), "");
  EXPECT_TRUE(Control("Bg/MagnetRoot")->activeSelf());
  EXPECT_EQ(TextOf("Bg/MagnetRoot/TimeText"), "00:59");
  // "00:00" is the value that hides the box; the earlier "00:59" showed it.
  EventDispatcher::Dispatch(KeyName::AddMagnetTime, std::string("00:00"), "");
  EXPECT_FALSE(Control("Bg/MagnetRoot")->activeSelf());
}

TEST_F(Hud, StrengthGainsFlyHeartsAndTheReadoutChangesWhenTheLastLands) {
  OpenOnLevel(1);
  P* data = P::Instance();
  // Gains are tested on both sides of the steps at 20 and 50: 1 and 19 give a heart per point, 20
  // and 49 give ten, 50 and 98 give twenty. The base shows that the gain counts, not the total: 10
  // + 49 = 59 still gives ten. A loss gives none.
  struct Case {
    int base, gain, hearts;
  };
  for (const Case c : {Case{0, 1, 1}, Case{0, 19, 19}, Case{0, 20, 10}, Case{10, 49, 10}, Case{0, 50, 20},
                       Case{1, 98, 20}, Case{40, -30, 0}}) {
    const int base = c.base;
    SCOPED_TRACE(c.gain);
    engine::SceneObject* start = Control("Bg/AddStrenthStartPoint");
    // Removes the roots of earlier bursts, which outlive their hearts, so the count of one below
    // means this burst. Going from last to first keeps the remaining indices valid, and with no
    // children the loop ends before the unsigned index is used.
    for (std::size_t i = start->childCount(); i-- > 0;) engine::DestroyImmediate(start->GetChild(i));
    // The store and the readout are put at the base directly, so that the SetStrength below is the
    // only change under test.
    engine::Settings::Instance().SetInt(KeyName::strengthNumber, base);
    Control("Bg/StrengthRoot/StrengthText")->GetComponent<engine::Text>()->SetText(std::to_string(base));
    data->SetStrength(base + c.gain);  // the message reaches the form
    const std::string shown = std::to_string(base);
    if (c.hearts == 0) {
      // A loss shows at once.
      EXPECT_EQ(TextOf("Bg/StrengthRoot/StrengthText"), std::to_string(base + c.gain));
    } else {
      // Each burst gets one root under the start point, and its hearts are the children of that
      // root.
      ASSERT_EQ(start->childCount(), 1u);
      EXPECT_EQ(start->GetChild(0)->childCount(), static_cast<std::size_t>(c.hearts));
      // The last heart lands 1.0 + 0.1 × N s after the burst.
      RunSeconds(0.95 + 0.1 * c.hearts);
      // Just short of the last landing: one heart lands at 1.1 s and this is 1.05 s; twenty land
      // by 3.0 s and this is 2.95 s. The next 0.1 s crosses the mark.
      EXPECT_EQ(TextOf("Bg/StrengthRoot/StrengthText"), shown);
      RunSeconds(0.1);
      EXPECT_EQ(TextOf("Bg/StrengthRoot/StrengthText"), std::to_string(base + c.gain));
      EXPECT_EQ(start->GetChild(0)->childCount(), 0u);
    }
    RunSeconds(1.1);  // the throttle is free again
  }
}

TEST_F(Hud, AStrengthMessageWithinTheThrottleIsIgnoredButAPurchaseShowsTheStoredValue) {
  OpenOnLevel(1);
  P* data = P::Instance();
  data->SetStrength(5);  // flies, takes the throttle
  RunSeconds(0.3);
  // 0.3 s into the one-second lock, so the form drops this message, though 4 is stored. The
  // readout stays at 0 because the five hearts are still flying.
  data->SetStrength(4);
  EXPECT_EQ(TextOf("Bg/StrengthRoot/StrengthText"), "0");
  RunSeconds(1.5);
  // The pending burst's landing writes the stored value.
  EXPECT_EQ(TextOf("Bg/StrengthRoot/StrengthText"), "4");

  // A purchase: the shop flies its hearts, this readout takes the value at once, even
  // inside the throttle.
  RunSeconds(1.1);
  // A drop from 4 to 2 shows at once and starts no burst, which is why the start point still has a
  // single child at the end.
  data->SetStrength(2);
  EXPECT_EQ(TextOf("Bg/StrengthRoot/StrengthText"), "2");
  ui().GetForm<GamePlayCtrl>(UGUI::UIFormName::GamePlay)->SetFly();
  data->SetStrength(40);
  EXPECT_EQ(TextOf("Bg/StrengthRoot/StrengthText"), "40");
  EXPECT_EQ(Control("Bg/AddStrenthStartPoint")->childCount(), 1u);  // only the first burst's root
  RunSeconds(1.1);
  // The flag clears itself after a purchase; left set, it would keep later gains from flying
  // hearts.
  EXPECT_FALSE(ui().GetForm<GamePlayCtrl>(UGUI::UIFormName::GamePlay)->cantFly);
}

TEST_F(Hud, AKeyFliesFromWhereItWasTakenToItsSlotInTwoSeconds) {
  OpenOnLevel(1);
  for (auto [colour, slot, icon, filled] :
       {std::tuple{"red", "Bg/LevelRoot/red_Key", "ComponentUI/key_red", "UI/key_red"},
        std::tuple{"blue", "Bg/LevelRoot/blue_Key", "ComponentUI/key_blue", "UI/key_blue"}}) {
    SCOPED_TRACE(colour);
    engine::SceneObject* form = ui().GetForm(UGUI::UIFormName::GamePlay)->sceneObject();
    // The icon is added as the form's last child, so the old count is also its index, and a return
    // to that count means it is gone.
    const std::size_t before = form->childCount();
    // Taken at the centre of the level camera's view: the icon starts at the canvas origin.
    EventDispatcher::Dispatch(KeyName::GetKey, engine::Vector3{0, 0, 0}, colour);
    ASSERT_EQ(form->childCount(), before + 1);
    engine::SceneObject* key = form->GetChild(before);
    // Checked before any frame runs, while the icon is still at its starting point.
    EXPECT_EQ(key->GetComponent<engine::RectTransform>()->anchoredPosition(), (engine::Vector2{0, 0}));
    Run(1);
    held_.push_back(engine::Sprite::Load(icon));
    EXPECT_EQ(key->GetComponent<engine::Image>()->sprite(), held_.back());
    RunSeconds(1.9);
    // About 1.9 s into a two-second flight: the slot fills on arrival, not when the key is taken.
    EXPECT_TRUE(Shows(slot, "UI/key_empty"));
    RunSeconds(0.2);
    EXPECT_TRUE(Shows(slot, filled));
    EXPECT_EQ(form->childCount(), before);
  }
}

TEST_F(Hud, AKeyOfALevelThatWasReplacedFillsNoSlot) {
  OpenOnLevel(1);
  EventDispatcher::Dispatch(KeyName::GetKey, engine::Vector3{}, "blue");
  RunSeconds(1);
  EventDispatcher::Dispatch(KeyName::GameRestart, nullptr);
  // 2.5 s after the key was taken, well past its two-second flight, so an arrival that still
  // counted would have filled the slot by now.
  RunSeconds(1.5);
  EXPECT_TRUE(Shows("Bg/LevelRoot/blue_Key", "UI/key_empty"));
  // A key of the new level still arrives.
  EventDispatcher::Dispatch(KeyName::GetKey, engine::Vector3{}, "blue");
  RunSeconds(2.1);
  EXPECT_TRUE(Shows("Bg/LevelRoot/blue_Key", "UI/key_blue"));
}

TEST_F(Hud, TheMagnetFliesIntoItsBoxInOneSecond) {
  OpenOnLevel(1);
  engine::SceneObject* form = ui().GetForm(UGUI::UIFormName::GamePlay)->sceneObject();
  const std::size_t before = form->childCount();
  EventDispatcher::Dispatch(KeyName::GetMagnet, engine::Vector3{100, 50, 0}, "");
  ASSERT_EQ(form->childCount(), before + 1);
  engine::SceneObject* magnet = form->GetChild(before);
  // The target is read from the box's image in world space, the same space as the icon's position
  // below.
  const engine::Vector3 target = Control("Bg/MagnetRoot/image")->transform().position();
  RunSeconds(0.9);
  // At 0.9 s the icon still exists and has not reached the box; by 1.1 s it is gone and the child
  // count is back.
  EXPECT_GT((magnet->transform().position() - target).Magnitude(), 0.0f);
  RunSeconds(0.2);
  EXPECT_EQ(form->childCount(), before);
}

TEST_F(Hud, IconFlightsKeepTheirTimesWhenTheGameIsSlowedAndHeartsDoNot) {
  OpenOnLevel(1);
  engine::SceneObject* form = ui().GetForm(UGUI::UIFormName::GamePlay)->sceneObject();
  const std::size_t before = form->childCount();
  // Half speed separates the two clocks: a flight on real time keeps its length, one on game time
  // takes twice as long.
  engine::Time::SetTimeScale(0.5f);
  EventDispatcher::Dispatch(KeyName::GetKey, engine::Vector3{}, "red");
  EffectManager::Instance()->CreateCoinFlyAnim(form, engine::Vector3{}, Control("Bg/GoldRoot/icon"), nullptr);
  P::Instance()->SetStrength(1);
  // One key and twelve coins. The heart is not counted, since it sits under the start point rather
  // than directly under the form.
  ASSERT_EQ(form->childCount(), before + 13);
  // Coin i arrives at 0.8 + 0.1 × i s and is gone 0.12 s later.
  RunSeconds(0.9);
  // Coin 0 arrives at 0.8 s and goes at 0.92 s, so all are still there at 0.9 s. At 1.0 s it alone
  // is gone, as coin 1 lasts until 1.02 s. Coin 11, the last, goes at 2.02 s.
  EXPECT_EQ(form->childCount(), before + 13);
  RunSeconds(0.1);
  EXPECT_EQ(form->childCount(), before + 12);
  RunSeconds(1.05);  // 2.05 s: the key has landed, the last coin is gone
  EXPECT_EQ(form->childCount(), before);
  EXPECT_TRUE(Shows("Bg/LevelRoot/red_Key", "UI/key_red"));
  // The one heart lands 1.1 s of game time after the burst, 2.2 s at half speed.
  EXPECT_EQ(TextOf("Bg/StrengthRoot/StrengthText"), "0");
  RunSeconds(0.2);
  // 2.25 s in all, just past the heart's 2.2 s.
  EXPECT_EQ(TextOf("Bg/StrengthRoot/StrengthText"), "1");
  // The time scale is global, so it is put back for the tests that follow.
  engine::Time::SetTimeScale(1);
}

TEST_F(Hud, AClosedFormReactsToNothing) {
  OpenOnLevel(1);
  engine::SceneObject* left = Control("Bg/Lbtn");
  // The screen point is taken while the button still exists; after closing, the press is sent to
  // that bare position instead of to a control.
  const engine::Vector2 at = ScreenPointOf(left);
  ui().CloseForm(UGUI::UIFormName::GamePlay);
  Run(1);
  P::Instance()->SetGoldNumber(9);
  EventDispatcher::Dispatch(KeyName::GetKey, engine::Vector3{}, "red");
  Input({engine::InputEvent::Pointer(InputEventType::PointerDown, 1, at)});
  Input({engine::InputEvent::KeyDownEvent(engine::KeyCode::RightArrow)});
  EXPECT_FALSE(P::PlayMoveL || P::PlayMoveR);
  // Zero listeners shows that closing the form unhooked it, not merely that its handlers ignored
  // the messages.
  for (const char* m : {KeyName::GoldChange, KeyName::GetKey, KeyName::StrengthChange, KeyName::LevelSucc})
    EXPECT_EQ(EventDispatcher::ListenerCount(m), 0u) << m;
  EXPECT_THAT(Errors(), IsEmpty()) << testing::PrintToString(Errors());
}

}  // namespace
