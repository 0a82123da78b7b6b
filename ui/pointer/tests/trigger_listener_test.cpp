/*
 * Drives the pointer components with scripted presses, moves and releases on a stepped clock, then
 * compares the ordered names of the events they raised. The first group shares one listener whose
 * delegates append to a list; tests clear that list between phases, so each expectation covers
 * only the latest gestures. Timing rules are checked by choosing how many 0.1 s frames pass
 * between steps, state rules by reading the listener's fields. The last two tests keep a log of
 * their own for a repeat button and for a component that also raises drag events.
 */
#include <gtest/gtest.h>

#include "engine/log/log_store.h"
#include "pointer_fixture.h"
#include "ui/pointer/event_trigger_listener.h"
#include "ui/pointer/ugui_event.h"
#include "ui/pointer/ui_repeat_button.h"

namespace {

using engine::Vector2;

// Puts a listener on a button at (300, 300) with its five plain delegates bound. The long-press
// handler is left unset, because setting it also changes the threshold that some tests examine.
class TriggerListener : public pointertest::PointerTest {
 protected:
  void SetUp() override {
    PointerTest::SetUp();
    button = Button("Fps", {300, 300});
    listener = EventTriggerListener::Get(button);
    for (auto [slot, name] : {std::pair{&listener->onClick, "click"}, std::pair{&listener->onDown, "down"},
                              std::pair{&listener->onUp, "up"}, std::pair{&listener->onEnter, "enter"},
                              std::pair{&listener->onExit, "exit"}})
      *slot = Note(name);
    Idle(10, 0.1);  // clear of the start of time, where the debounce still counts from 0
  }
  // Builds a delegate that checks it was handed the fixture's button and then records the given
  // name, so a wrong sender fails in whichever test raised it.
  EventTriggerListener::VoidDelegate Note(std::string what) {
    return [this, what](engine::SceneObject* o) {
      EXPECT_EQ(o, button);
      fired.push_back(what);
    };
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    return fired;
  }
  // Press after `dt`, release in a frame that takes no time: the click lands at the press's time.
  void Tap(double dt = 0.1) {
    Step({Down(0, {300, 300})}, dt);
    Step({Up(0, {300, 300})}, 0);
  }

  engine::SceneObject* button = nullptr;
  EventTriggerListener* listener = nullptr;
  std::vector<std::string> fired;
};

// With an interval of 0.25, taps 0.2 s apart give one click and taps 0.3 s apart give two. An
// interval of 0 accepts even two clicks at the same instant.
TEST_F(TriggerListener, ClicksCloserThanTheIntervalAreDropped) {
  struct Case {
    float interval;
    int gapFrames;  // of 0.1 s between the two taps
    bool secondAccepted;
  };
  for (Case c : {Case{0.25f, 2, false}, Case{0.25f, 3, true}, Case{0, 1, true}, Case{0, 0, true}}) {
    SCOPED_TRACE(testing::Message() << c.interval << " " << c.gapFrames);
    listener->Interval = c.interval;
    fired.clear();
    Tap();
    if (c.gapFrames == 0) Tap(0);  // the same instant
    else {
      // Tap itself advances one 0.1 s frame, so a gap of 3 frames is two idle ones plus the tap's
      // own.
      Idle(c.gapFrames - 1, 0.1);
      Tap();
    }
    int clicks = 0;
    for (const auto& n : Names()) clicks += n == "click";
    EXPECT_EQ(clicks, c.secondAccepted ? 2 : 1);
    // Lets 0.5 s pass so that the last click of this case cannot suppress the first click of the
    // next.
    Idle(5, 0.1);
  }
  // A dropped click does not move the clock the next one is measured from.
  listener->Interval = 0.25f;
  fired.clear();
  Tap();               // t
  Idle(1, 0.1);
  Tap();               // t + 0.2: dropped
  Tap();               // t + 0.3: accepted
  int clicks = 0;
  for (const auto& n : Names()) clicks += n == "click";
  // Had the dropped tap moved the clock, the third would come only 0.1 s after it and be dropped
  // too, leaving 1.
  EXPECT_EQ(clicks, 2);
}

TEST_F(TriggerListener, ALongPressFiresOnceAtTheFirstPhysicsStepPastTheThreshold) {
  // Set before the handler, since SetOnLongPress replaces the default of -1 with 1 but keeps a
  // value chosen earlier.
  listener->longPressThreshold = 0.5f;
  float firedAt = -1;
  int longPresses = 0;
  listener->SetOnLongPress([&](engine::SceneObject*) {
    ++longPresses;
    firedAt = engine::Time::time();
  });
  EXPECT_FLOAT_EQ(listener->longPressThreshold, 0.5f);  // a set threshold stays
  Step({Down(0, {300, 300})}, 0.1);
  const float downAt = listener->m_downTime;
  Idle(4, 0.1);
  // Only 0.4 s have passed since the press, short of the 0.5 s threshold.
  EXPECT_EQ(longPresses, 0);
  Idle(10, 0.1);
  // The press has now been held for 1.4 s, nearly three thresholds, and still counts once.
  EXPECT_EQ(longPresses, 1);
  EXPECT_GE(firedAt - downAt, 0.5f - 1e-4f);
  EXPECT_LE(firedAt - downAt, 0.52f + 1e-4f);  // at most one physics step late
  EXPECT_TRUE(listener->m_isLongPress);
  // The release still reports, but the click of that press is ignored.
  fired.clear();
  Step({Up(0, {300, 300})}, 0.1);
  // The exit comes from lifting touch 0, with no move off the button.
  EXPECT_EQ(Names(), (std::vector<std::string>{"up", "exit"}));
  // A short press afterwards clicks as usual.
  fired.clear();
  Tap();
  EXPECT_EQ(Names(), (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
  EXPECT_EQ(longPresses, 1);
}

// A listener starts with -1, which means no long press; giving it a handler turns the feature on
// with a threshold of 1.
TEST_F(TriggerListener, TheLongPressThresholdFollowsTheHandler) {
  auto* fresh = EventTriggerListener::Get(Button("Other", {800, 300}));
  EXPECT_FLOAT_EQ(fresh->longPressThreshold, -1);
  fresh->SetOnLongPress([](engine::SceneObject*) {});
  EXPECT_FLOAT_EQ(fresh->longPressThreshold, 1);
  // Turned off again after the handler was set: a held press never fires.
  int longPresses = 0;
  listener->SetOnLongPress([&](engine::SceneObject*) { ++longPresses; });
  // Must follow SetOnLongPress, which would otherwise raise the -1 back to 1.
  listener->longPressThreshold = -1;
  Step({Down(0, {300, 300})}, 0.1);
  Idle(30, 0.1);
  EXPECT_EQ(longPresses, 0);
  EXPECT_FALSE(listener->m_isLongPress);
}

// Pointer -1 stays over the button after its release, unlike touch 0, so here an exit appears only
// when the pointer moves away to x = 900.
TEST_F(TriggerListener, EnterNeedsAPressAndStaysOnUntilReset) {
  // Enter before any press is ignored; exit needs none.
  Step({Move(-1, {300, 300})});
  Step({Move(-1, {900, 300})});
  EXPECT_EQ(Names(), (std::vector<std::string>{"exit"}));
  fired.clear();
  Step({Move(-1, {300, 300})});
  Step({Down(-1, {300, 300})});
  Step({Up(-1, {300, 300})});
  Step({Move(-1, {900, 300})});
  // The press stays recorded after its release, so every later entry fires.
  Step({Move(-1, {300, 300})});
  Step({Move(-1, {900, 300})});
  // The entry before the press is missing from the list; the one after the release is there
  // because the press is still recorded.
  EXPECT_EQ(Names(), (std::vector<std::string>{"down", "up", "click", "exit", "enter", "exit"}));
  // Forgets the recorded press, so the next entry is ignored again as it was at the start.
  listener->ResetState();
  fired.clear();
  Step({Move(-1, {300, 300})});
  EXPECT_TRUE(fired.empty());
}

TEST_F(TriggerListener, ADisabledKindIgnoresItsEventsAndADisabledPressIgnoresTheRest) {
  listener->SetEventEnable(UIEventType::OnDown, false);
  EXPECT_FALSE(listener->EnableTrigger(UIEventType::OnDown));
  Tap();
  EXPECT_FALSE(listener->m_isDown);
  // With the press ignored, enter, up and click have no press to rely on and stay silent; exit
  // needs none.
  EXPECT_EQ(Names(), (std::vector<std::string>{"exit"}));
  listener->SetEventEnable(UIEventType::OnDown, true);
  listener->SetEventEnable(UIEventType::OnClick, false);
  fired.clear();
  Tap();
  // No enter here: the touch enters before its press is recorded, and the tap before this one
  // recorded none. Only the click is held back by its own switch.
  EXPECT_EQ(Names(), (std::vector<std::string>{"down", "up", "exit"}));
  // A kind outside the table is refused, not written past it.
  listener->SetEventEnable(static_cast<UIEventType>(6), true);
  EXPECT_FALSE(listener->EnableTrigger(static_cast<UIEventType>(6)));
  // Six slots have indices 0 to 5, so kind 6 is the first one outside, and the table must not have
  // grown to fit it.
  EXPECT_EQ(listener->eventActives.size(), 6u);
}

// Firing by hand passes over the switches, the interval and the need for a press: two clicks at
// once both arrive although clicks are disabled and the interval is 100.
TEST_F(TriggerListener, TriggerEventFiresByHandWhateverTheState) {
  listener->SetEventEnable(UIEventType::OnClick, false);
  listener->Interval = 100;
  for (UIEventType t : {UIEventType::OnClick, UIEventType::OnClick, UIEventType::OnUp, UIEventType::OnExit})
    EventTriggerListener::TriggerEvent(button, t);
  // A kind that matches no delegate raises nothing, so it leaves no entry in the list below.
  EventTriggerListener::TriggerEvent(button, static_cast<UIEventType>(9));
  EXPECT_EQ(Names(), (std::vector<std::string>{"click", "click", "up", "exit"}));
  // The press flag and the click clock are untouched, so a manual trigger does not affect how
  // later real input is judged.
  EXPECT_FALSE(listener->m_isDown);
  EXPECT_FLOAT_EQ(listener->m_lastClickTime, 0);
  // Empties the recent messages so that the single one expected below can only come from the null
  // call.
  engine::LogStore::Instance().ClearRecent();
  EventTriggerListener::TriggerEvent(nullptr, UIEventType::OnClick);
  const auto logged = engine::LogStore::Instance().Recent();
  // Asserts rather than expects, because the next lines index the first entry.
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].message, "触发事件不能传入空对象!");
  EXPECT_FALSE(logged[0].callStack.empty());
  // Clear keeps the long-press handler and drops the others.
  listener->SetOnLongPress([](engine::SceneObject*) {});
  listener->Clear();
  EXPECT_FALSE(listener->onClick);
  EXPECT_FALSE(listener->onExit);
  EXPECT_TRUE(listener->onLongPress());
}

// Plain fixture without the shared listener; each test adds the component it examines.
class Buttons : public pointertest::PointerTest {};

// Leaving while held raises exit and end, and the later release raises up and a second end.
// Handlers of end must therefore cope with being called twice for one press.
TEST_F(Buttons, ARepeatButtonHeldAndLeftEndsTwiceAndReportsHoldingEveryFrame) {
  engine::SceneObject* b = Button("Hold", {300, 300});
  auto* r = b->AddComponent<CUIRepeatButton>();
  std::vector<std::string> log;
  auto note = [&](const char* what) { return CUIRepeatButton::Action::Keyed(r, what, [&log, what] { log.push_back(what); }); };
  r->onButtonDown = note("down");
  r->onButtonUp = note("up");
  r->onButtonExit = note("exit");
  r->onButtonClick = note("click");
  r->onButtonBegin = note("begin");
  r->onButtonEnd = note("end");
  std::vector<bool> held;
  r->onButtonUpdate = [&](bool down) { held.push_back(down); };
  Step({Down(0, {300, 300})});
  Step({});
  Step({Move(0, {700, 300})});
  Step({Up(0, {700, 300})});
  EXPECT_EQ(log, (std::vector<std::string>{"down", "begin", "exit", "end", "up", "end"}));
  // One entry for each of the four steps: the frame of the press already reports true, and the
  // frame in which the pointer leaves already reports false.
  EXPECT_EQ(held, (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(r->trans(), b->GetComponent<engine::RectTransform>());
}

TEST_F(Buttons, UGUIEventRaisesEachEventWithItself) {
  engine::SceneObject* b = Button("Drag", {300, 300});
  auto* e = b->AddComponent<UGUIEvent>();
  // The move below covers 20 pixels, well past 5, so that single step both begins the drag and
  // reports it.
  system->SetPixelDragThreshold(5);
  std::vector<std::string> log;
  auto sub = [&](UGUIEvent::Callback& c, const char* what) {
    c.Add(UGUIEvent::Callback::Handler::Keyed(e, what, [&log, what, e](engine::PointerEventData&, UGUIEvent* self) {
      EXPECT_EQ(self, e);
      log.push_back(what);
    }));
  };
  sub(e->onPointerEnter, "enter");
  sub(e->onPointerDown, "down");
  sub(e->onPointerUp, "up");
  sub(e->onPointerClick, "click");
  sub(e->onBeginDrag, "begin");
  sub(e->onDrag, "drag");
  sub(e->onEndDrag, "end");
  Step({Down(0, {300, 300})});
  Step({Move(0, {320, 300})});
  Step({Up(0, {320, 300})});
  // The release is still over the button, so the click arrives despite the drag, and the end of
  // the drag comes after it.
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "down", "begin", "drag", "up", "click", "end"}));
}

}  // namespace
