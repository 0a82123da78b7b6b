#include <gtest/gtest.h>

#include "pointer_fixture.h"
#include "ui/form/ui_form.h"
#include "ui/pointer/ui_frame.h"
#include "ui/pointer/ui_input_handler.h"

namespace {

using engine::Vector2;
using Framework::CUIEventScript;
using Framework::CUIInputHandler;

// Records the drag and release steps that reach it, through the virtual operations.
class TracingScript : public CUIEventScript {
 public:
  std::vector<std::string> trace;
  void OnPointerUp(engine::PointerEventData& d) override {
    trace.push_back("up");
    CUIEventScript::OnPointerUp(d);
  }
  void OnEndDrag(engine::PointerEventData& d) override {
    trace.push_back("end");
    CUIEventScript::OnEndDrag(d);
  }
  void OnPointerClick(engine::PointerEventData& d) override {
    trace.push_back("click");
    CUIEventScript::OnPointerClick(d);
  }
};

class PointerState : public pointertest::PointerTest {
 protected:
  void SetUp() override {
    PointerTest::SetUp();
    // The canvas is the form: its scripts register with it and it runs their updates.
    form = canvas->sceneObject()->AddComponent<UGUI::CUIForm>();
    form->Open(1, false, 0);
    for (int slot = 0; slot < CUIInputHandler::c_maxTouchAmount; ++slot) {
      engine::PointerEventData d;
      d.pointerId = slot;
      CUIInputHandler::ClearTouchHanderID(d);
    }
  }
  TracingScript* Script(const char* name, Vector2 at) {
    auto* s = Button(name, at)->AddComponent<TracingScript>();
    s->Initialize(form);
    return s;
  }
  // A frame, then the form's per-frame and late steps as the form manager runs them.
  void FormStep(std::vector<engine::InputEvent> events, double dt = 0.1) {
    Step(std::move(events), dt);
    form->CustomUpdate();
    form->CustomLateUpdate();
  }

  UGUI::CUIForm* form = nullptr;
};

TEST_F(PointerState, AQuickClickClosesTheFormAndAHeldOrDraggedOneDoesNot) {
  struct Case {
    const char* name;
    int holdFrames;    // of 0.1 s between press and release
    bool drag;
    bool closes;
  };
  for (Case c : {Case{"quick", 9, false, true}, Case{"held", 10, false, false}, Case{"dragged", 1, true, false}}) {
    SCOPED_TRACE(c.name);
    form->Open(1, false, 0);  // reopened: no close pending
    ASSERT_FALSE(form->IsNeedClose());
    TracingScript* s = Script(c.name, {300, 300});
    s->m_closeFormWhenClicked = true;
    FormStep({Down(0, {300, 300})});
    EXPECT_TRUE(s->m_isDown && s->m_canClickOrHold);
    Vector2 at{300, 300};
    if (c.drag) {
      at = {330, 300};
      FormStep({Move(0, at)});
    }
    for (int i = 0; i < c.holdFrames; ++i) FormStep({});
    EXPECT_EQ(s->m_isHold, c.holdFrames >= 10);
    FormStep({Up(0, at)});
    EXPECT_EQ(form->IsNeedClose(), c.closes);
    EXPECT_FALSE(s->m_isDown);  // cleared at the late step
    engine::DestroyImmediate(s->sceneObject());
    form->TurnToClosed();
  }
}

TEST_F(PointerState, TheClickAfterAReleaseInOneFrameStillSeesThePress) {
  TracingScript* s = Script("B", {300, 300});
  FormStep({Down(0, {300, 300})});
  Step({Up(0, {300, 300})});
  // Release and click came in the same frame; the state stays until the late step.
  EXPECT_EQ(s->trace, (std::vector<std::string>{"up", "click"}));
  EXPECT_TRUE(s->m_isDown);
  EXPECT_TRUE(s->m_canClickOrHold);
  EXPECT_TRUE(s->m_needClearInputStatus);
  form->CustomLateUpdate();
  EXPECT_FALSE(s->m_isDown);
  EXPECT_FALSE(s->m_canClickOrHold);
  EXPECT_FALSE(s->m_needClearInputStatus);
  EXPECT_FALSE(s->m_holdPointerEventData.has_value());
  EXPECT_EQ(s->m_downPosition, Vector2(0, 0));
}

TEST_F(PointerState, EachTouchSlotRecordsTheHandlerThatTookIt) {
  TracingScript* move = Script("Move", {100, 100});
  TracingScript* jump = Script("Jump", {1200, 100});
  ASSERT_NE(move->instanceID(), jump->instanceID());
  FormStep({Down(2, {100, 100}), Down(0, {1200, 100})});
  EXPECT_EQ(CUIInputHandler::GetTouchHandlerID(2), move->instanceID());
  EXPECT_EQ(CUIInputHandler::GetTouchHandlerID(0), jump->instanceID());
  engine::Touch touch;
  ASSERT_TRUE(CUIInputHandler::GetTouch(move->instanceID(), touch));
  EXPECT_EQ(touch.fingerId, 2);
  FormStep({Up(2, {100, 100})});
  EXPECT_EQ(CUIInputHandler::GetTouchHandlerID(2), 0);
  EXPECT_EQ(CUIInputHandler::GetTouchHandlerID(0), jump->instanceID());
  EXPECT_FALSE(CUIInputHandler::GetTouch(move->instanceID(), touch));
  // The mouse (pointer -1) and fingers past 4 change no slot; slots past 4 read 0.
  FormStep({Down(-1, {100, 100})});
  FormStep({Up(-1, {100, 100}), Down(7, {100, 100})});
  for (int slot : {1, 2, 3, 4}) EXPECT_EQ(CUIInputHandler::GetTouchHandlerID(slot), 0) << slot;
  EXPECT_EQ(CUIInputHandler::GetTouchHandlerID(7), 0);
  EXPECT_EQ(CUIInputHandler::GetTouchHandlerID(-1), 0);
  // A slot whose finger lifted without an up reaching the handler is freed by a refresh.
  engine::PointerEventData stale;
  stale.pointerId = 3;
  CUIInputHandler::RecordTouchHandlerID(stale, move->instanceID());
  CUIInputHandler::RefreshTouchHanderID();
  EXPECT_EQ(CUIInputHandler::GetTouchHandlerID(3), 0);
  EXPECT_EQ(CUIInputHandler::GetTouchHandlerID(0), jump->instanceID());  // finger 0 is still down
}

TEST_F(PointerState, ALongPauseFinishesTheInterruptedPress) {
  struct Case {
    double pause;
    std::vector<std::string> trace;
  };
  // The click in between is the script's own (no override sees it); it shows by closing the form.
  for (const Case& c : {Case{2.5, {"up", "end"}}, Case{1.5, {}}}) {
    SCOPED_TRACE(c.pause);
    TracingScript* s = Script("B", {300, 300});
    s->m_closeFormWhenClicked = true;
    form->Open(1, false, 0);
    FormStep({Down(0, {300, 300})});
    engine::Engine::Instance().SendApplicationPause(true);
    EXPECT_TRUE(s->m_isApplicationPaused);
    // The pause is real time passing with no frame of input; frames run in the
    // background at a tenth of a second each.
    for (double t = 0; t < c.pause - 1e-6; t += 0.5) Step({}, 0.5);
    engine::Engine::Instance().SendApplicationPause(false);
    EXPECT_EQ(s->trace, c.trace);
    EXPECT_FALSE(s->m_isApplicationPaused);
    EXPECT_EQ(s->m_applicationPausedTimestamp, 0);
    // Only the finished press closes its form (quick enough: the hold test is not reached
    // while the form is paused).
    EXPECT_EQ(form->IsNeedClose(), !c.trace.empty());
    form->TurnToClosed();
    engine::DestroyImmediate(s->sceneObject());
    Step({Up(0, {300, 300})});
  }
}

// ---- the state frame ----

std::vector<std::string> g_calls;

class NamedState : public UIState {
 public:
  explicit NamedState(std::string n) : name(std::move(n)) {}
  std::string name;
  void OnRegister() override { g_calls.push_back(name + ".register"); }
  void OnRemove() override { g_calls.push_back(name + ".remove"); }
  void OnEnter() override { g_calls.push_back(name + ".enter"); }
  void OnExit() override { g_calls.push_back(name + ".exit"); }
  void OnPause() override { g_calls.push_back(name + ".pause"); }
  void OnResume() override { g_calls.push_back(name + ".resume"); }
};

class StateFrame : public UIFrame {};

TEST_F(PointerState, StatesPauseAndResumeAsTheyArePushedAndPopped) {
  g_calls.clear();
  auto* frame = Button("Frame", {600, 600})->AddComponent<StateFrame>();
  frame->RegisterState(1, std::make_shared<NamedState>("A"));
  frame->RegisterState(2, std::make_shared<NamedState>("B"));
  EXPECT_THROW(frame->RegisterState(1, std::make_shared<NamedState>("again")), std::logic_error);
  EXPECT_EQ(frame->GetTopState(), nullptr);  // empty: no read past the stack
  frame->PushState(1);
  frame->PushState(2);
  EXPECT_EQ(frame->GetStateCount(), 2);
  EXPECT_TRUE(frame->GetTopState()->IsEnter());
  engine::LogStore::Instance().ClearRecent();
  EXPECT_EQ(frame->PushState(9), nullptr);
  EXPECT_EQ(engine::LogStore::Instance().Recent().back().message, "未注册UIState:stateID = 9");
  UIState* popped = frame->PopState();
  EXPECT_FALSE(popped->IsEnter());
  // A state pushed while still entered resumes instead of entering again.
  frame->PushState(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.register", "B.register", "A.enter", "A.pause", "B.enter", "B.exit",
                                               "A.resume", "A.pause", "A.resume"}));
  g_calls.clear();
  frame->UnregisterState(2);
  frame->UnregisterState(2);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"B.remove"}));
  g_calls.clear();
  engine::DestroyImmediate(frame->sceneObject());
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.exit", "A.resume", "A.exit", "A.remove"}));
}

TEST_F(PointerState, ChildLookUpsRememberHitsAndLogEveryMiss) {
  engine::SceneObject* root = Button("Root", {600, 600});
  engine::SceneObject* panel = engine::SceneObject::Create("Panel", root);
  engine::SceneObject* ok = engine::SceneObject::Create("Ok", panel);
  auto* frame = root->AddComponent<StateFrame>();
  EXPECT_EQ(frame->Get("Panel/Ok"), ok);
  ok->SetName("Renamed");
  EXPECT_EQ((*frame)["Panel/Ok"], ok);  // remembered
  EXPECT_EQ(frame->Get<engine::Image>("Panel/Ok"), nullptr);
  engine::LogStore::Instance().ClearRecent();
  for (int i = 0; i < 2; ++i) EXPECT_EQ(frame->Get("Panel/Missing"), nullptr);
  EXPECT_EQ(frame->Get("Panel/Missing", true), nullptr);
  const auto logged = engine::LogStore::Instance().Recent();
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[0].message, "找不到UI控件:Panel/Missing");
}

}  // namespace
