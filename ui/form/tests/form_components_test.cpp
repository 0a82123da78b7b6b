// Form components: screen controllers, depth followers and the global touch effect.

#include "engine/render/sprite_renderer.h"
#include "ui/form/base_ui_form.h"
#include "ui/form/global_form.h"
#include "ui/form/tests/form_fixture.h"
#include "ui/form/ui_depth.h"

namespace formtest {
namespace {

using UGUI::CUIForm;

class FormComponentsTest : public FormFixture {
 protected:
  // Builds a screen-space camera form from a name and a JSON list of children, then opens it. The
  // children text is pasted between the brackets, so it may be empty but must not end in a comma.
  CUIForm* OpenTemplate(const std::string& name, const std::string& children) {
    AddResource("UIFromPrefb/" + name + ".json", R"({"name": ")" + name + R"(",
      "components": [{"type": "Canvas", "renderMode": "ScreenSpaceCamera"}, {"type": "CanvasScaler"},
                     {"type": "CUIForm"}, {"type": "BaseUIForm"}],
      "children": [)" + children + "]}");
    return Open(name);
  }
};

// Serves as the object that the dispatcher callbacks bind to.
struct Listener {
  int calls = 0;
  void On(Notification*) { ++calls; }
};

TEST_F(FormComponentsTest, AScreenUpdatesFromCreationAndDropsItsListenersOnClose) {
  AddResource("UIFromPrefb/Canvas_Screen.json", R"({"name": "Canvas_Screen",
    "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}, {"type": "CUIForm"}, {"type": "BaseUIForm"}]})");
  // Loaded directly, without the manager opening it, so the flags and registration seen here come
  // from instantiation alone.
  CUIForm* form = CUIForm::LoadRes("UIFromPrefb/Canvas_Screen");
  auto* screen = form->sceneObject()->GetComponent<UGUI::BaseUIForm>();
  ASSERT_TRUE(screen->isInitialized()) << "registered when instantiated";
  EXPECT_TRUE(screen->HasCustomUpdateFlag(UGUI::eUpdate));
  EXPECT_EQ(form->components().size(), 1u);
  engine::Destroy(form->sceneObject());

  CUIForm* open = Open("Canvas_Screen");
  screen = open->sceneObject()->GetComponent<UGUI::BaseUIForm>();
  Listener kept, cached;
  // This handler bypasses the screen's own cache, so closing the form must leave it registered.
  EventDispatcher::AddMessageListener("score", EventDispatcher::Callback::Bind(&kept, &Listener::On));
  screen->addMessageListener("score", EventDispatcher::Callback::Bind(&cached, &Listener::On));
  EXPECT_EQ(EventDispatcher::ListenerCount("score"), 2u);
  ui().CloseForm(open);
  EXPECT_EQ(EventDispatcher::ListenerCount("score"), 1u) << "only its own handler leaves";
  EXPECT_EQ(screen->listenerCacheSize(), 0u);
  // Removed by hand because the listener is a local of this test and the dispatcher would keep a
  // callback bound to it.
  EventDispatcher::RemoveMessageListener("score", EventDispatcher::Callback::Bind(&kept, &Listener::On));
}

TEST_F(FormComponentsTest, DepthFollowsTheFormsSortingOrderAtItsOffset) {
  CUIForm* a = Open("Canvas_A");
  CUIForm* form = OpenTemplate("Canvas_Depth", R"(
      {"name": "Popup", "rectTransform": {}, "components": [{"type": "UIDepth", "isUI": true}]},
      {"name": "Fx", "components": [{"type": "UIDepth", "order": 2}],
       "children": [{"name": "Spark", "active": false, "components": [{"type": "SpriteRenderer"}]}]})");
  ui().Update();
  auto* popupCanvas = form->sceneObject()->Find("Popup")->GetComponent<engine::Canvas>();
  auto* spark = form->sceneObject()->Find("Fx/Spark")->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(popupCanvas);
  EXPECT_TRUE(popupCanvas->overrideSorting());
  // Canvas_Depth opened second, so its form is at 3020; Popup, with no order given, adds 1 and Fx
  // adds 2.
  EXPECT_EQ(popupCanvas->sortingOrder(), 3021);
  EXPECT_EQ(spark->sortingOrder(), 3022) << "inactive renderers follow too";
  ui().CloseForm(a);
  // The form's order falls from 3020 to 3010 when Update removes Canvas_A, and the depths must
  // follow it: 3010 + 1 and 3010 + 2.
  ui().Update();
  EXPECT_EQ(popupCanvas->sortingOrder(), 3011);
  EXPECT_EQ(spark->sortingOrder(), 3012);
}

TEST_F(FormComponentsTest, DepthOutsideAFormTakesTheNearestCanvasOnce) {
  engine::SceneObject* root = engine::SceneObject::Create("Hud");
  root->AddComponent<engine::Canvas>()->SetSortingOrder(12);
  engine::SceneObject* fx = engine::SceneObject::Create("Fx", root);
  auto* renderer = fx->AddComponent<engine::SpriteRenderer>();
  auto* depth = fx->AddComponent<UGUI::UIDepth>();
  // With no form above, the base is the parent canvas's 12, and the default offset of 1 gives 13.
  depth->ResetOrder();
  EXPECT_EQ(renderer->sortingOrder(), 13);
  // A base read again after this would give 41.
  root->GetComponent<engine::Canvas>()->SetSortingOrder(40);
  depth->ResetOrder();
  EXPECT_EQ(renderer->sortingOrder(), 13) << "the base was taken once";
  EXPECT_EQ(depth->myForm(), nullptr);
}

TEST_F(FormComponentsTest, TheGlobalFormHidesItsTouchEffectUntilAsked) {
  engine::SceneObject* holder = engine::SceneObject::Create("Global");
  // Kept inactive until touchEffect is set: activation is what runs Init, and Init can hide only
  // an effect it already knows.
  holder->SetActive(false);
  engine::SceneObject* touch = engine::SceneObject::Create("Touch", holder);
  auto* global = holder->AddComponent<UGUI::GlobalForm>();
  global->touchEffect = touch;
  holder->SetActive(true);
  EXPECT_EQ(UGUI::GlobalForm::Instance(), global);
  EXPECT_FALSE(touch->activeSelf());
  global->EnableTouchEffect();
  EXPECT_TRUE(touch->activeSelf());
}

}  // namespace
}  // namespace formtest
