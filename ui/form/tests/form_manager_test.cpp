// The form manager: opening and sorting, the hide and input passes, the two-step close
// with its broadcast, the pool, and its guards.

#include "engine/device/screen.h"
#include "ui/form/tests/form_fixture.h"

namespace formtest {
namespace {

using UGUI::CUIForm;

class FormManagerTest : public FormFixture {};

TEST_F(FormManagerTest, InitBuildsTheRootTheCameraAndTheEventSystem) {
  engine::SceneObject* root = ui().uiRoot();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->name(), "UIRoot");
  ASSERT_TRUE(ui().uiCamera());
  EXPECT_EQ(ui().uiCamera()->sceneObject()->name(), "UICamera");
  EXPECT_EQ(ui().uiCamera()->sceneObject()->parent(), root);
  // The mask 32 is 1 << 5: the camera draws layer 5 alone.
  EXPECT_EQ(ui().uiCamera()->cullingMask(), 32);
  EXPECT_FLOAT_EQ(ui().uiCamera()->depth(), 10);
  ASSERT_TRUE(ui().GetEventSystem());
  EXPECT_EQ(ui().GetEventSystem()->sceneObject()->name(), "EventSystem");
  EXPECT_EQ(ui().GetEventSystem()->sceneObject()->parent(), root);
}

TEST_F(FormManagerTest, TheCentreRectangleIsABandOfTwiceTheHeightOnWideScreens) {
  struct Case {
    int w, h;
    float x, width;
  };
  // At 2400 by 1080 the band is 2 * 1080 = 2160 wide, leaving (2400 - 2160) / 2 = 120 on each
  // side. At 1334 by 750 twice the height is 1500, more than the screen has, so the band is the
  // full width from 0.
  for (const Case& k : {Case{2400, 1080, 120, 2160}, Case{1334, 750, 0, 1334}}) {
    engine::Screen::SetSize(k.w, k.h, false);
    ui().OnScreenResolutionChanged();
    EXPECT_FLOAT_EQ(ui().m_centerScreenRect.x, k.x);
    EXPECT_FLOAT_EQ(ui().m_centerScreenRect.y, 0);
    EXPECT_FLOAT_EQ(ui().m_centerScreenRect.width, k.width);
    EXPECT_FLOAT_EQ(ui().m_centerScreenRect.height, static_cast<float>(k.h));
  }
}

TEST_F(FormManagerTest, OpenOrdersAndPrioritiesGiveTheSortingOrders) {
  CUIForm* a = Open("Canvas_A");
  CUIForm* b = Open("Canvas_B");
  CUIForm* c = Open("Canvas_C");
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->sceneObject()->parent(), ui().uiRoot());
  EXPECT_EQ((std::vector<int>{a->GetSequence(), b->GetSequence(), c->GetSequence()}), (std::vector<int>{1, 2, 3}));
  CUIForm* loading = Open("Canvas_Group2");  // priority Loading
  // Passes false where Open passes true for the third argument; with its fifth place that gives
  // 13050.
  CUIForm* overlay = ui().OpenForm("UIFromPrefb/Canvas_D", false, false, false);
  ui().Update();
  EXPECT_EQ(Paths(), (std::vector<std::string>{"Canvas_A", "Canvas_B", "Canvas_C", "Canvas_Group2", "Canvas_D"}));
  // Each place in the list adds 10, so the plain forms get 3010, 3020 and 3030, and the Loading
  // form, fourth, ends in 40.
  EXPECT_EQ((std::vector<int>{a->GetSortingOrder(), b->GetSortingOrder(), c->GetSortingOrder(),
                              loading->GetSortingOrder(), overlay->GetSortingOrder()}),
            (std::vector<int>{3010, 3020, 3030, 10040, 13050}));
  EXPECT_EQ(a->GetCanvas()->sortingOrder(), 3010);
  EXPECT_EQ(RootProbe(b)->lastOrder, 3020) << "components follow the form's order";
  EXPECT_EQ(Open("Canvas_B"), b) << "an open path gives the same form";
  EXPECT_EQ(b->GetSequence(), 2);
}

TEST_F(FormManagerTest, ReopenMovesOnlyASingletonForm) {
  CUIForm* a = Open("Canvas_A");
  CUIForm* b = Open("Canvas_B");
  ui().Update();
  EXPECT_EQ(Open("Canvas_A", false, true), a);
  // The sequence counter moves on to 3, while the sorting order below is 3020 because it comes
  // from the place in the list, now second.
  EXPECT_EQ(a->GetSequence(), 3);
  ui().Update();
  EXPECT_EQ(Paths(), (std::vector<std::string>{"Canvas_B", "Canvas_A"}));
  EXPECT_EQ(a->GetSortingOrder(), 3020);
  // A form that is not a singleton ignores the reopen request: it is still returned, but keeps
  // sequence 2.
  b->m_isSingleton = false;
  EXPECT_EQ(Open("Canvas_B", false, true), b);
  EXPECT_EQ(b->GetSequence(), 2);
}

TEST_F(FormManagerTest, CloseIsPendingUntilTheNextUpdateWhichBroadcastsThePath) {
  struct Listener {
    std::vector<std::string> paths;
    void OnClosed(std::string p) { paths.push_back(std::move(p)); }
  } listener;
  EventRouter::Instance()->AddEventHandler<std::string>(
      "UI_FORM_CLOSED", EventRouter::Handler<std::string>::Bind(&listener, &Listener::OnClosed));
  CUIForm* a = Open("Canvas_A");
  CUIForm* b = Open("Canvas_B");
  CUIForm* c = Open("Canvas_C");
  ui().Update();
  engine::Ref<CUIForm> bRef(b);
  g_hooks.clear();
  ui().CloseForm("UIFromPrefb/Canvas_B");
  ui().CloseForm("UIFromPrefb/canvas_b");  // open forms are matched by exact path
  // Close hooks run at the call itself, root before child; the broadcast and the removal wait for
  // Update.
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"Canvas_B:close", "Panel:close"}));
  EXPECT_TRUE(listener.paths.empty());
  EXPECT_EQ(ui().GetForms().size(), 3u) << "still drawn until the next update";
  EXPECT_EQ(ui().GetForm("UIFromPrefb/Canvas_B"), nullptr) << "look-ups skip a pending close";
  EXPECT_EQ(Open("Canvas_B"), b) << "opening does not";
  // Getting the form back from Open did not cancel its close: this update still removes it.
  ui().Update();
  EXPECT_EQ(listener.paths, (std::vector<std::string>{"UIFromPrefb/Canvas_B"}));
  EXPECT_EQ(Paths(), (std::vector<std::string>{"Canvas_A", "Canvas_C"}));
  EXPECT_EQ(c->GetSortingOrder(), 3020) << "open orders close up";
  EXPECT_EQ(a->GetSortingOrder(), 3010);
  // Destruction takes effect at the end of a frame, so one frame passes before the Ref is tested.
  Frames(1);
  EXPECT_FALSE(bRef) << "an unpooled form is destroyed";
}

TEST_F(FormManagerTest, ThePoolKeepsClosedFormsAndIsSearchedIgnoringCase) {
  CUIForm* a = Open("Canvas_A", true);
  ui().Update();
  ui().CloseForm(a);
  ui().Update();
  EXPECT_FALSE(ui().HasForm());
  ASSERT_EQ(ui().GetPooledForms(), std::vector<CUIForm*>{a});
  EXPECT_TRUE(a->IsHided());
  EXPECT_EQ(a->sceneObject()->parent(), ui().uiRoot());
  g_hooks.clear();
  // Asks for another case and no pooling; the pooled instance is reused, takes the requested
  // spelling as its path and stays a pooled form.
  EXPECT_EQ(ui().OpenForm("uifromprefb/canvas_a", false), a);
  EXPECT_EQ(a->m_formPath, "uifromprefb/canvas_a");
  EXPECT_TRUE(a->m_useFormPool) << "once pooled, always pooled";
  EXPECT_FALSE(a->IsHided());
  EXPECT_EQ(g_hooks, (std::vector<std::string>{"Canvas_A:open", "Panel:open", "Canvas_A:appear", "Panel:appear"}))
      << "no second initialisation";
  EXPECT_TRUE(ui().GetPooledForms().empty());
}

TEST_F(FormManagerTest, ClearingThePoolDestroysThePooledForms) {
  CUIForm* a = Open("Canvas_A", true);
  engine::Ref<CUIForm> ref(a);
  engine::Ref<engine::SceneObject> object(a->sceneObject());
  // The second argument closes at once, without an Update, so the form is in the pool on the next
  // line; the third, used below, clears the pool.
  ui().CloseAllForm(nullptr, true, false);
  ASSERT_EQ(ui().GetPooledForms().size(), 1u);
  ui().CloseAllForm(nullptr, false, true);
  EXPECT_TRUE(ui().GetPooledForms().empty());
  // The raw pointer can still be read here, because the object lives until the frame ends.
  EXPECT_FALSE(a->IsInitialized());
  Frames(1);
  EXPECT_FALSE(object) << "no forgotten form stays under the root";
  EXPECT_EQ(ui().uiRoot()->Find("Canvas_A"), nullptr);
}

TEST_F(FormManagerTest, AFormThatHidesUnderFormsHidesThoseBelowUntilItCloses) {
  CUIForm* a = Open("Canvas_A");
  CUIForm* b = Open("Canvas_B");
  CUIForm* c = Open("Canvas_C");
  // Setting this after opening is early enough, since the hide pass runs in Update and reads the
  // flag there.
  c->m_hideUnderForms = true;
  ui().Update();
  EXPECT_TRUE(a->IsHided());
  EXPECT_TRUE(b->IsHided());
  EXPECT_FALSE(c->IsHided());
  EXPECT_EQ(b->hideFlags(), UGUI::HideByOtherForm);
  EXPECT_FALSE(b->IsCanvasEnabled());
  // The form now has two reasons to be hidden; closing Canvas_C takes away just HideByOtherForm,
  // so HideByCustom keeps this one hidden.
  a->Hide(UGUI::HideByCustom);
  ui().CloseForm(c);
  ui().Update();
  EXPECT_FALSE(b->IsHided());
  EXPECT_TRUE(b->IsCanvasEnabled());
  EXPECT_TRUE(a->IsHided()) << "hidden by code stays hidden";
  EXPECT_EQ(a->hideFlags(), UGUI::HideByCustom);
}

TEST_F(FormManagerTest, AModalFormCutsInputToTheVisibleFormsBelowIt) {
  struct Case {
    const char* name;
    bool between;  // a fourth form sits between the top and the modal one
    bool hidden, disabled;
  };
  // The input pass works down from the top form: the top is not modal, so input reaches the modal
  // form, which cuts off the bottom one. In the other two cases a hidden or input-disabled form
  // lies between and must neither take input nor stop it.
  for (const Case& k : {Case{"plain", false, false, false}, Case{"hidden between", true, true, false},
                        Case{"input-disabled between", true, false, true}}) {
    SCOPED_TRACE(k.name);
    // Clears open and pooled forms so that no case inherits flags set by the one before.
    ui().CloseAllForm(nullptr, true, true);
    CUIForm* bottom = Open("Canvas_A");
    CUIForm* modal = Open("Canvas_B");
    CUIForm* extra = k.between ? Open("Canvas_D") : nullptr;
    CUIForm* top = Open("Canvas_C");
    top->m_isModal = false;
    if (extra) {
      // Reorder so the extra form sits just below the top one.
      ui().Update();
      EXPECT_EQ(Open("Canvas_C", false, true), top);
      extra->m_disableInput = k.disabled;
      if (k.hidden) extra->Hide(UGUI::HideByCustom);
      // The pass leaves an input-disabled form's raycaster alone, so the test sets the state it
      // expects to find afterwards.
      if (k.disabled) extra->GetGraphicRaycaster()->SetEnabled(false);
    }
    ui().Update();
    EXPECT_TRUE(RaycastOn(top));
    EXPECT_TRUE(RaycastOn(modal));
    EXPECT_FALSE(RaycastOn(bottom));
    if (extra) {
      EXPECT_FALSE(RaycastOn(extra)) << "left as it was";
    }
  }
}

TEST_F(FormManagerTest, OpeningAGroupFormClosesTheOthersOfItsGroup) {
  CUIForm* plain = Open("Canvas_A");
  CUIForm* member = Open("Canvas_B");
  // Joins the group that Canvas_Group2 carries in its template; the others close as it opens, but
  // leave the list only at the next Update.
  member->m_group = 2;
  ui().Update();
  CUIForm* g = Open("Canvas_Group2");
  EXPECT_TRUE(member->IsNeedClose());
  EXPECT_FALSE(plain->IsNeedClose()) << "group 0 closes nothing";
  EXPECT_FALSE(g->IsNeedClose());
  ui().Update();
  EXPECT_EQ(Paths(), (std::vector<std::string>{"Canvas_A", "Canvas_Group2"}));
}

TEST_F(FormManagerTest, AnAlwaysExistingFormIgnoresEveryClose) {
  CUIForm* a = Open("Canvas_A");
  a->m_isAlwaysExit = true;
  ui().CloseForm(a);
  ui().CloseAllForm(nullptr, true, true);
  ui().Update();
  EXPECT_EQ(ui().GetForms(), std::vector<CUIForm*>{a});
}

TEST_F(FormManagerTest, TemplatesThatCannotBeOpenedTakeNoSequence) {
  EXPECT_EQ(Open("Canvas_Missing"), nullptr);
  EXPECT_TRUE(AnyStartsWith(log_.Errors(), "未找到UI Prefab:UIFromPrefb/Canvas_Missing"));
  EXPECT_EQ(Open("Canvas_NoForm"), nullptr);
  EXPECT_FALSE(ui().HasForm());
  // Still 1 after two failed opens: a sequence number is taken only once a form has been obtained.
  EXPECT_EQ(Open("Canvas_A")->GetSequence(), 1);
}

TEST_F(FormManagerTest, AFailingFormDoesNotStopTheOthersOrTheirCloses) {
  CUIForm* a = Open("Canvas_A");
  CUIForm* b = Open("Canvas_B");
  ui().Update();
  RootProbe(a)->throwOnUpdate = true;
  // The close below is pending, so Canvas_B still gets one more update in the same pass that
  // removes it. Its probe can be read afterwards because destruction waits for the end of the
  // frame.
  const int before = RootProbe(b)->updates;
  ui().CloseForm(b);
  ui().Update();
  EXPECT_EQ(RootProbe(b)->updates, before + 1);
  EXPECT_EQ(Paths(), (std::vector<std::string>{"Canvas_A"})) << "the close still went through";
  EXPECT_TRUE(AnyContains(log_.Errors(), "(UIFromPrefb/Canvas_A) failed in its update: probe failed"));
  // The failure is confined to the update step; the same form still receives its late update.
  ui().LateUpdate();
  EXPECT_EQ(RootProbe(a)->lateUpdates, 1);
}

TEST_F(FormManagerTest, EqualSortingOrdersKeepTheirListOrder) {
  // Enough forms that an unstable sort would reorder equal keys.
  std::vector<CUIForm*> forms;
  // Typical std::sort implementations use insertion for short ranges, which keeps ties in order by
  // itself, so a handful of forms would prove nothing.
  for (int i = 0; i < 40; ++i) {
    const std::string name = "Tie_" + std::to_string(i);
    AddResource("UIFromPrefb/" + name + ".json",
                R"({"name": ")" + name + R"(", "components": [{"type": "Canvas", "renderMode": "ScreenSpaceCamera"},
                   {"type": "CanvasScaler"}, {"type": "CUIForm"}]})");
    forms.push_back(Open(name));
  }
  ui().Update();
  for (CUIForm* f : forms) f->SetDisplayOrder(1);  // every key equal
  Open("Canvas_A");
  ui().Update();
  std::vector<CUIForm*> expected = forms;
  expected.push_back(ui().GetForm("UIFromPrefb/Canvas_A"));
  EXPECT_EQ(ui().GetForms(), expected);
}

TEST_F(FormManagerTest, EveryFormIsItsOwnReferencerOfItsTemplate) {
  CUIForm* first = Open("Canvas_A");
  std::shared_ptr<CAsset> asset = first->asset();
  // The id is copied, since the first form is gone by the time the two are compared.
  const std::string firstId = first->referencerId();
  ui().CloseForm(first);
  ui().Update();
  Frames(1);
  CUIForm* second = Open("Canvas_A");
  ASSERT_EQ(second->asset(), asset);
  EXPECT_NE(second->referencerId(), firstId);
  EXPECT_EQ(asset->retainCount(), 2) << "a destroyed form keeps its reference; a new form adds its own";
}

TEST_F(FormManagerTest, AHookThatClosesItsOwnFormWhileTheFormCallsItIsSafe) {
  AddResource("UIFromPrefb/Canvas_Self.json", R"({"name": "Canvas_Self",
    "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}, {"type": "CUIForm"}],
    "children": [{"name": "Button", "components": [{"type": "FormProbe"}]},
                 {"name": "Label", "components": [{"type": "FormProbe"}]}]})");
  // Pooled, so that the probes survive the close and can be given a hook before the form opens a
  // second time.
  CUIForm* form = Open("Canvas_Self", true);
  ui().CloseForm(form);
  ui().Update();
  auto* button = form->sceneObject()->Find("Button")->GetComponent<FormProbe>();
  auto* label = form->sceneObject()->Find("Label")->GetComponent<FormProbe>();
  // Runs inside the form's own walk over its components: Button opens, its hook closes the form,
  // which reaches both probes, and Label then leaves the registry before the walk gets to it.
  button->onOpen = [this, form, label] {
    ui().CloseForm(form);
    label->UnInitialize();  // the registry changes while it is being walked
  };
  g_hooks.clear();
  ASSERT_EQ(Open("Canvas_Self"), form);
  EXPECT_EQ(std::vector<std::string>(g_hooks.begin(), g_hooks.begin() + 4),
            (std::vector<std::string>{"Button:open", "Button:close", "Label:close", "Label:uninit"}));
  EXPECT_TRUE(form->IsNeedClose());
  EXPECT_EQ(form->components().size(), 1u);
  ui().Update();
  EXPECT_FALSE(ui().HasForm());
}

}  // namespace
}  // namespace formtest
