/*
 * Drives frames of pointer input through the handlers bound by UIEventListener and reads the
 * outcome from a Screen's log. A test builds objects on the fixture's canvas, binds Screen
 * methods, then steps presses, moves and releases. A log entry is the method's word plus the
 * pointer id, so down1 is a press by pointer 1. Joined returns the whole log since the last clear,
 * so the comparisons check order and count as well as content.
 */
#include <gtest/gtest.h>

#include "engine/log/log_store.h"
#include "pointer_fixture.h"
#include "ui/pointer/empty_selectable.h"
#include "ui/pointer/event_trigger_listener.h"
#include "ui/pointer/ugui_event.h"
#include "ui/pointer/ui_event_listener.h"
#include "ui/pointer/ui_repeat_button.h"

namespace {

using engine::Vector2;
using pointertest::Screen;
using UIEventTriggerBase::UIEventTrigger;
using UIEventTriggerBase::UIEventTrigger_WithoutGraphic;

// Makes a new handler from the screen and method at each call, so the removals below match by that
// pair and not by being the same handler object.
UIVoidPointerEvent H(Screen* s, void (Screen::*m)(engine::PointerEventData&)) { return UIVoidPointerEvent::Bind(s, m); }

class Listeners : public pointertest::PointerTest {
 protected:
  // Press and release go in separate frames at one point, so a tap on a button adds one click
  // entry per bound click handler.
  void Tap(int pointer, Vector2 p) {
    Step({Down(pointer, p)});
    Step({Up(pointer, p)});
  }
};

TEST_F(Listeners, TwoThumbsOnTwoButtonsEachGetTheirOwnReleaseAndClick) {
  // At the default 100 by 100 size Move spans x 50 to 150 and Jump 1150 to 1250, so the later
  // slide to x 600 leaves Move without reaching Jump.
  engine::SceneObject* move = Button("Move", {100, 100});
  engine::SceneObject* jump = Button("Jump", {1200, 100});
  Screen moveLog, jumpLog;
  for (auto [obj, log] : {std::pair{move, &moveLog}, std::pair{jump, &jumpLog}}) {
    UIEventListener::AddOnPointerDownListener(obj, H(log, &Screen::OnDown));
    UIEventListener::AddOnPointerUpListener(obj, H(log, &Screen::OnUp));
    UIEventListener::AddOnClickListener(obj, H(log, &Screen::OnClick));
  }
  Step({Down(0, {100, 100}), Down(1, {1200, 100})});
  EXPECT_EQ(moveLog.Joined(), "down0");
  EXPECT_EQ(jumpLog.Joined(), "down1");
  Step({Up(1, {1200, 100})});
  EXPECT_EQ(jumpLog.Joined(), "down1 up1 click1");
  EXPECT_EQ(moveLog.Joined(), "down0");  // the other thumb still holds
  // The first thumb slides off its button before lifting: its button gets the release
  // (it took the press) but no click.
  Step({Move(0, {600, 100})});
  Step({Up(0, {600, 100})});
  EXPECT_EQ(moveLog.Joined(), "down0 up0");
  EXPECT_EQ(jumpLog.Joined(), "down1 up1 click1");
}

TEST_F(Listeners, BindingTwiceRunsTwiceAndAFreshlyMadeHandlerUnbindsOne) {
  engine::SceneObject* b = Button("B", {300, 300});
  Screen s;
  UIEventListener::AddOnClickListener(b, H(&s, &Screen::OnClick));
  UIEventListener::AddOnClickListener(b, H(&s, &Screen::OnClick));
  Tap(0, {300, 300});
  EXPECT_EQ(s.Joined(), "click0 click0");
  // Closing screens make a new handler from the same (screen, method).
  UIEventListener::RemoveOnClickListener(b, H(&s, &Screen::OnClick));
  s.log.clear();
  Tap(0, {300, 300});
  EXPECT_EQ(s.Joined(), "click0");
  // Another method or another screen does not match.
  Screen other;
  // Each removal differs from the bound pair in one half, the method first and the screen second,
  // so the single remaining binding must survive both.
  UIEventListener::RemoveOnClickListener(b, H(&s, &Screen::OnDown));
  UIEventListener::RemoveOnClickListener(b, H(&other, &Screen::OnClick));
  s.log.clear();
  Tap(0, {300, 300});
  EXPECT_EQ(s.Joined(), "click0");
  UIEventListener::RemoveOnClickListener(b, H(&s, &Screen::OnClick));
  s.log.clear();
  Tap(0, {300, 300});
  EXPECT_EQ(s.Joined(), "");
}

TEST_F(Listeners, EachOperationReachesItsOwnList) {
  // Item click lands on the release list, not on click.
  struct Case {
    // Function pointers let one loop run the same bind, tap, unbind, tap sequence over all six add
    // and remove pairs.
    void (*add)(engine::SceneObject*, const UIVoidPointerEvent&);
    void (*remove)(engine::SceneObject*, const UIVoidPointerEvent&);
    void (Screen::*method)(engine::PointerEventData&);
    const char* tapLog;  // what a tap that enters, presses, releases, clicks and leaves gives
  };
  const Case cases[] = {
      {UIEventListener::AddOnClickListener, UIEventListener::RemoveOnClickListener, &Screen::OnClick, "click0"},
      {UIEventListener::AddOnPointerDownListener, UIEventListener::RemoveOnPointerDownListener, &Screen::OnDown,
       "down0"},
      {UIEventListener::AddOnPointerUpListener, UIEventListener::RemoveOnPointerUpListener, &Screen::OnUp, "up0"},
      {UIEventListener::AddOnItemClickListener, UIEventListener::RemoveOnItemClickListener, &Screen::OnItem,
       "item0"},
      {UIEventListener::AddOnPointerEnterListener, UIEventListener::RemoveOnPointerEnterListener, &Screen::OnEnter,
       "enter0"},
      {UIEventListener::AddOnPointerExitListener, UIEventListener::RemoveOnPointerExitListener, &Screen::OnExit,
       "exit0"},
  };
  engine::SceneObject* b = Button("B", {300, 300});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tapLog);
    Screen s;
    c.add(b, H(&s, c.method));
    Tap(0, {300, 300});
    EXPECT_EQ(s.Joined(), c.tapLog);
    // The handler is bound to this pass's Screen, which dies at the end of the loop body, so it
    // has to leave the list here; the empty log after the second tap shows that it did.
    c.remove(b, H(&s, c.method));
    s.log.clear();
    Tap(0, {300, 300});
    EXPECT_EQ(s.Joined(), "");
  }
  // The item-click and release lists are one: both run on release, in binding order.
  Screen s;
  UIEventListener::AddOnPointerUpListener(b, H(&s, &Screen::OnUp));
  UIEventListener::AddOnItemClickListener(b, H(&s, &Screen::OnItem));
  Tap(0, {300, 300});
  EXPECT_EQ(s.Joined(), "up0 item0");
  // Removes through the release call what the item call added, which works because both edit one
  // list; only up0 is left.
  UIEventListener::RemoveOnPointerUpListener(b, H(&s, &Screen::OnItem));
  s.log.clear();
  Tap(0, {300, 300});
  EXPECT_EQ(s.Joined(), "up0");
}

TEST_F(Listeners, AnObjectWithoutGraphicTakesHitsThroughOneInvisibleTrigger) {
  // The rectangle is 100 by 100 around (500, 400), so x 450 to 550 and y 350 to 450: (540, 430)
  // hits it and (600, 400) misses.
  engine::SceneObject* bare = Bare("Bare", {500, 400});
  // Unbinding first adds the trigger with empty lists and raises nothing.
  Screen s;
  UIEventListener::RemoveOnClickListener(bare, H(&s, &Screen::OnClick));
  ASSERT_EQ(bare->GetComponents<UIEventTrigger_WithoutGraphic>().size(), 1u);
  UIEventListener::AddOnClickListener(bare, H(&s, &Screen::OnClick));
  UIEventListener::AddOnPointerDownListener(bare, H(&s, &Screen::OnDown));
  EXPECT_EQ(bare->GetComponents<UIEventTrigger_WithoutGraphic>().size(), 1u);
  EXPECT_EQ(bare->GetComponent<UIEventTrigger>(), nullptr);
  auto* trigger = bare->GetComponent<UIEventTrigger_WithoutGraphic>();
  EXPECT_EQ(trigger->color(), engine::Color(1, 1, 1, 0));
  engine::VertexHelper vh;
  trigger->BuildMesh(vh);
  EXPECT_EQ(vh.currentVertCount(), 0);  // nothing on screen
  Tap(0, {540, 430});                   // inside its rectangle
  Tap(0, {600, 400});                   // outside
  EXPECT_EQ(s.Joined(), "down0 click0");
  UIEventListener::RemoveOnClickListener(bare, H(&s, &Screen::OnClick));
  s.log.clear();
  Tap(0, {500, 400});
  EXPECT_EQ(s.Joined(), "down0");
}

TEST_F(Listeners, AnObjectWithAnImageGetsAPlainTriggerAndKeepsItsImage) {
  engine::SceneObject* b = Button("B", {300, 300});
  auto* image = b->GetComponent<engine::Image>();
  // An unusual colour, so that a trigger replacing or resetting the image would show in the later
  // comparison.
  image->SetColor({0.2f, 0.4f, 0.6f, 1});
  Screen s;
  UIEventListener::AddOnClickListener(b, H(&s, &Screen::OnClick));
  EXPECT_NE(b->GetComponent<UIEventTrigger>(), nullptr);
  EXPECT_EQ(b->GetComponent<UIEventTrigger_WithoutGraphic>(), nullptr);
  EXPECT_EQ(image->color(), engine::Color(0.2f, 0.4f, 0.6f, 1));
  EXPECT_TRUE(image->enabled());
  EXPECT_TRUE(UIEventListener::hasGraphic(b));
  EXPECT_FALSE(UIEventListener::hasGraphic(Bare("Bare", {900, 300})));
}

TEST_F(Listeners, AClickThatUnbindsAndClosesItsOwnScreenIsSafe) {
  engine::SceneObject* panel = Button("Panel", {300, 300}, {400, 400});
  engine::SceneObject* close = Button("Close", {300, 300});
  // As a child of the panel, the button is destroyed with it, in the middle of its own click.
  close->transform().SetParent(&panel->transform(), true);
  // The log lives in this local and not in the panel's objects, so a handler that runs after the
  // panel is destroyed still has somewhere to write.
  Screen s;
  int closes = 0;
  // Declared before it is assigned because the lambda captures it by reference and passes it to
  // the removal; it holds the finished handler by the time a click runs.
  UIVoidPointerEvent self;
  // Unbinds every handler of the button (itself and the one after it) and destroys the
  // screen at once; the click still reaches the rest of the list as it stood.
  self = UIVoidPointerEvent::Keyed(&s, "close", [&](engine::PointerEventData&) {
    ++closes;
    UIEventListener::RemoveOnClickListener(close, self);
    UIEventListener::RemoveOnClickListener(close, H(&s, &Screen::OnClick));
    engine::DestroyImmediate(panel);
  });
  UIEventListener::AddOnClickListener(close, self);
  UIEventListener::AddOnClickListener(close, H(&s, &Screen::OnClick));
  Tap(0, {300, 300});
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(s.Joined(), "click0");
  Tap(0, {300, 300});  // nothing left under the pointer
  EXPECT_EQ(closes, 1);
}

}  // namespace
