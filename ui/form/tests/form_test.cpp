// A form on its own: its sorting order, hide reasons, input switch, closing and its
// component registry.

#include "ui/form/tests/form_fixture.h"

namespace formtest {
namespace {

using UGUI::CUIForm;
using UGUI::HideByCustom;
using UGUI::HideByOtherForm;

// Tests start from a form that is loaded but not opened, so its components have registered while
// Open, with its camera, order and hooks, is left to each test.
class FormTest : public FormFixture {
 protected:
  CUIForm* Loaded(const std::string& name = "Canvas_A") {
    CUIForm* f = CUIForm::LoadRes("UIFromPrefb/" + name);
    EXPECT_TRUE(f);
    return f;
  }
};

// The sum is priority * 1000 + open order * 10, plus 10000 for an overlay. Order 99 gives 3000 +
// 990 = 3990. Order 100 would reach the next priority's range, so its remainder by 100 is used:
// 100 gives 3000 and 150 gives 3500. Loading is priority 10, hence 10000 + 10 + 10000 = 20010.
TEST_F(FormTest, SortingOrderFromPriorityOpenOrderAndRenderMode) {
  struct Case {
    UGUI::enFormPriority priority;
    bool overlay;
    int openOrder, expected;
  };
  CUIForm* f = Loaded();
  for (const Case& k : {Case{UGUI::enFormPriority::Priority3, false, 1, 3010},
                        Case{UGUI::enFormPriority::Priority3, false, 99, 3990},
                        Case{UGUI::enFormPriority::Priority3, false, 100, 3000},
                        Case{UGUI::enFormPriority::Priority3, false, 101, 3010},
                        Case{UGUI::enFormPriority::Priority3, false, 150, 3500},
                        Case{UGUI::enFormPriority::Priority3, true, 1, 13010},
                        Case{UGUI::enFormPriority::Loading, true, 1, 20010}}) {
    SCOPED_TRACE(k.openOrder);
    f->m_priority = k.priority;
    // Passing exist as true skips initialisation and the open hooks, so one form can be reopened
    // for each case. The priority is written straight to the field and takes effect through this
    // call.
    f->Open("p", k.overlay ? nullptr : ui().uiCamera(), 1, true, k.openOrder);
    EXPECT_EQ(f->GetSortingOrder(), k.expected);
    EXPECT_EQ(f->GetCanvas()->sortingOrder(), k.expected);
  }
}

// The assertion logs and execution goes on: 3 * 1000 + 0 * 10, plus 10000 because a canvas without
// a camera counts as overlay, gives 13000.
TEST_F(FormTest, AnOpenOrderBelowOneIsReportedAndStillApplied) {
  CUIForm* f = Loaded();
  f->SetDisplayOrder(0);
  EXPECT_TRUE(AnyStartsWith(log_.Errors(), "Assert failed! openOrder = 0, 该值必须大于0"));
  EXPECT_EQ(f->GetSortingOrder(), 13000) << "no camera yet: overlay";
}

// The reasons are bits: after both hides the flags are 3, and taking away HideByOtherForm leaves
// 1, so the form stays hidden.
TEST_F(FormTest, HideReasonsAddUpAndHooksRunOnlyOnTheChange) {
  CUIForm* f = Loaded();
  f->Open("p", ui().uiCamera(), 1, false, 2);
  g_hooks.clear();
  f->Hide(HideByCustom);
  f->Hide(HideByOtherForm);
  f->Appear(HideByOtherForm);
  EXPECT_TRUE(f->IsHided());
  EXPECT_FALSE(RaycastOn(f));
  // Spoils the canvas order on purpose, to show that Appear writes the form's stored order back:
  // 3000 + 2 * 10 = 3020.
  f->GetCanvas()->SetSortingOrder(0);
  f->Appear(HideByCustom);
  EXPECT_FALSE(f->IsHided());
  EXPECT_TRUE(f->IsCanvasEnabled());
  EXPECT_EQ(f->GetCanvas()->sortingOrder(), 3020);
  EXPECT_TRUE(RaycastOn(f));
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"Canvas_A:hide", "Panel:hide", "Canvas_A:appear", "Panel:appear"}));
  // With this set, Hide returns before it records the reason.
  f->m_alwaysKeepVisible = true;
  f->Hide(HideByCustom);
  EXPECT_FALSE(f->IsHided());
}

// The switch must win on each path that turns input on: opening, appearing after a hide, and a
// direct TryEnableInput(true).
TEST_F(FormTest, AFormWithInputDisabledKeepsItsRaycasterOff) {
  CUIForm* f = Loaded();
  f->m_disableInput = true;
  f->Open("p", ui().uiCamera(), 1, false, 1);
  EXPECT_FALSE(RaycastOn(f));
  f->Hide(HideByCustom);
  f->Appear(HideByCustom);
  f->TryEnableInput(true);
  EXPECT_FALSE(RaycastOn(f));
}

// The second Close returns early because a close is already pending. Reopening with exist as true
// clears that state without calling OnOpen, so the hook list keeps its two entries.
TEST_F(FormTest, CloseNotifiesOnceAndAReopenClearsAPendingClose) {
  CUIForm* f = Loaded();
  f->Open("p", ui().uiCamera(), 1, false, 1);
  g_hooks.clear();
  f->Close();
  f->Close();
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"Canvas_A:close", "Panel:close"}));
  f->Open(2, true, 1);
  EXPECT_FALSE(f->IsNeedClose());
  EXPECT_EQ(g_hooks.size(), 2u) << "no new open";
  // An always-exit form ignores Close, so no close becomes pending.
  f->m_isAlwaysExit = true;
  f->Close();
  EXPECT_FALSE(f->IsNeedClose());
}

TEST_F(FormTest, ComponentsRegisterAtCreationAndLeaveOnUnInitialize) {
  CUIForm* f = Loaded();
  ASSERT_EQ(f->components().size(), 2u) << "registered by their own creation step";
  auto* panel = f->sceneObject()->Find("Panel");
  // The inactive panel still counts as a component and gets the uninit hook below, as the form
  // checks activity just for per-frame calls.
  panel->SetActive(false);
  f->Open("p", ui().uiCamera(), 1, false, 1);
  f->CustomUpdate();
  f->CustomLateUpdate();
  EXPECT_EQ(RootProbe(f)->updates, 1);
  EXPECT_EQ(panel->GetComponent<FormProbe>()->updates, 0) << "inactive objects get no per-frame hook";
  g_hooks.clear();
  f->UnInitialize();
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"Canvas_A:uninit", "Panel:uninit"}));
  EXPECT_TRUE(f->components().empty());
  EXPECT_FALSE(RootProbe(f)->isInitialized());
}

// The first 20 updates bring the counter from 30 to 10. The second resize finds the form already
// in screen space and sets it back to 30, so 29 updates leave 1 and the next one restores world
// space.
TEST_F(FormTest, AWorldFormDrawsInScreenSpaceForThirtyLateUpdatesAfterAResize) {
  CUIForm* f = Loaded();
  f->GetCanvas()->SetRenderMode(engine::RenderMode::WorldSpace);
  const int world = static_cast<int>(engine::RenderMode::WorldSpace);
  f->OnScreenResolutionChanged();
  for (int i = 0; i < 20; ++i) f->CustomLateUpdate();
  EXPECT_NE(f->GetRenderMode(), world);
  f->OnScreenResolutionChanged();  // the count starts again
  for (int i = 0; i < 29; ++i) f->CustomLateUpdate();
  EXPECT_EQ(f->GetRenderMode(), static_cast<int>(engine::RenderMode::ScreenSpaceCamera));
  f->CustomLateUpdate();
  EXPECT_EQ(f->GetRenderMode(), world);
}

// The widget is queued at stamp 0 and placed while the form's stamp is 0 and 1. At stamp 2 the
// entry is too old and is erased.
TEST_F(FormTest, AQueuedWidgetIsPlacedInTwoLateUpdatesThenDropped) {
  CUIForm* f = Loaded();
  engine::SceneObject* widget = f->sceneObject()->Find("Panel");
  f->InitializeWidgetPosition(widget, {5, 6, 0});
  for (int i = 0; i < 2; ++i) {
    // Moving the widget away before each update proves that the update itself placed it, not the
    // one before.
    widget->transform().SetPosition({0, 0, 0});
    f->CustomLateUpdate();
    EXPECT_FLOAT_EQ(widget->transform().position().x, 5) << "late update " << i;
  }
  widget->transform().SetPosition({0, 0, 0});
  f->CustomLateUpdate();
  EXPECT_FLOAT_EQ(widget->transform().position().x, 0);
}

}  // namespace
}  // namespace formtest
