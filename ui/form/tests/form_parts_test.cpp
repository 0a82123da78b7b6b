// Form components beyond screens and depth: localised labels, the two particle scripts,
// the particle scaler and cloning.

#include "content/text/text_manager.h"
#include "engine/device/screen.h"
#include "engine/effects/particle_system.h"
#include "engine/effects/trail_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/transform.h"
#include "engine/ui/text.h"
#include "ui/form/framework_particle_script.h"
#include "ui/form/particle_scaler.h"
#include "ui/form/tests/form_fixture.h"
#include "ui/form/ui_depth.h"
#include "ui/form/ui_localization.h"
#include "ui/form/ui_particle_script.h"

namespace formtest {
namespace {

using UGUI::CUIForm;

class FormPartsTest : public FormFixture {
 protected:
  // Opens a form and lets it settle for one update and one frame. The scaler text is spliced into
  // the CanvasScaler object right after its type, so when given it must start with a comma.
  CUIForm* OpenTemplate(const std::string& name, const std::string& children, const std::string& scaler = "") {
    AddResource("UIFromPrefb/" + name + ".json", R"({"name": ")" + name + R"(", "layer": 5, "rectTransform": {},
      "components": [{"type": "Canvas", "renderMode": "ScreenSpaceCamera"},
                     {"type": "CanvasScaler")" + scaler + R"(}, {"type": "CUIForm"}],
      "children": [)" + children + "]}");
    CUIForm* form = Open(name);
    ui().Update();
    Frames(1);  // the canvas gives the form its rect
    return form;
  }
  static engine::SceneObject* Node(CUIForm* f, const char* path) { return f->sceneObject()->Find(path); }
};

TEST_F(FormPartsTest, ALocalisedLabelShowsItsKeysTextOnceTextsAreLoaded) {
  const std::string label = R"({"name": "Label", "rectTransform": {},
      "components": [{"type": "Text", "text": "as made"}, {"type": "CUILocalization", "m_key": "Time_Today"}]},
     {"name": "Keyless", "rectTransform": {},
      "components": [{"type": "Text", "text": "as made"}, {"type": "CUILocalization"}]})";
  // Each stage uses a new template name, because opening a path that is already open returns the
  // same form, whose label has already been set up.
  CUIForm* before = OpenTemplate("Canvas_Loc0", label);
  EXPECT_EQ(Node(before, "Label")->GetComponent<engine::Text>()->text(), "as made") << "no text manager";
  CTextManager::CreateInstance();
  CUIForm* unloaded = OpenTemplate("Canvas_Loc1", label);
  EXPECT_EQ(Node(unloaded, "Label")->GetComponent<engine::Text>()->text(), "as made") << "no texts loaded";

  CTextManager::Instance()->SetTextMap({{"Time_Today", "今天"}, {"Later", "以后"}});
  CUIForm* form = OpenTemplate("Canvas_Loc2", label);
  auto* loc = Node(form, "Label")->GetComponent<UGUI::CUILocalization>();
  auto* text = Node(form, "Label")->GetComponent<engine::Text>();
  EXPECT_EQ(text->text(), "今天");
  EXPECT_EQ(Node(form, "Keyless")->GetComponent<engine::Text>()->text(), "as made");
  loc->SetKey("Later");
  EXPECT_EQ(text->text(), "以后");
  // SetDisplay below must change nothing: both the key and the link to the Text are gone, so the
  // text set by hand stays.
  loc->UnInitialize();
  EXPECT_TRUE(loc->m_key.empty()) << "un-initialising forgets the key";
  text->SetText("changed");
  loc->SetDisplay();
  EXPECT_EQ(text->text(), "changed") << "and the label with it";
  // Created in this test rather than by the form fixture's SetUp, so it is destroyed here.
  CTextManager::DestroyInstance();
}

TEST_F(FormPartsTest, AParticleScriptFollowsTheFormsOrderAndVisibility) {
  // Endless uses the default endless play and holds its renderer on an inactive child; Once turns
  // endless play off and has the renderer on its own object.
  CUIForm* form = OpenTemplate("Canvas_Fx", R"(
      {"name": "Endless", "layer": 5, "components": [{"type": "UGUI.CUIParticleScript"}],
       "children": [{"name": "Spark", "layer": 5, "active": false, "components": [{"type": "SpriteRenderer"}]}]},
      {"name": "Once", "layer": 5, "components": [{"type": "UGUI.CUIParticleScript", "m_isEndlessPlay": false},
                                                  {"type": "SpriteRenderer"}]})");
  auto* spark = Node(form, "Endless/Spark")->GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(Node(form, "Endless")->GetComponent<UGUI::CUIParticleScript>()->rendererCount(), 1);
  EXPECT_EQ(spark->sortingOrder(), form->GetSortingOrder());
  EXPECT_EQ(Node(form, "Once")->GetComponent<engine::SpriteRenderer>()->sortingOrder(), form->GetSortingOrder());

  form->Hide(UGUI::HideByCustom);
  // Hiding moves the endless effect, inactive child included, to the hidden layer; the one-shot
  // effect is switched off instead.
  EXPECT_EQ(Node(form, "Endless")->layer(), UGUI::CUIParticleScript::kHiddenLayer);
  EXPECT_EQ(Node(form, "Endless/Spark")->layer(), UGUI::CUIParticleScript::kHiddenLayer);
  EXPECT_TRUE(Node(form, "Endless")->activeSelf()) << "an endless effect keeps running, unseen";
  EXPECT_FALSE(Node(form, "Once")->activeSelf());
  form->Appear(UGUI::HideByCustom);
  // Appearing puts back what each kind changed: the layer for the endless effect, the active state
  // for the other.
  EXPECT_EQ(Node(form, "Endless/Spark")->layer(), UGUI::CUIParticleScript::kUiLayer);
  EXPECT_TRUE(Node(form, "Once")->activeSelf());
}

TEST_F(FormPartsTest, AParticleScriptKeepsAtMostAHundredRenderersAndLoadResDropsItsFirstChild) {
  std::string children;
  // 120 renderers exceed the limit of 100, so R0 to R99 are kept and R100 to R119 are left out.
  for (int i = 0; i < 120; ++i)
    children += std::string(i ? ", " : "") + R"({"name": "R)" + std::to_string(i) +
                R"(", "components": [{"type": "SpriteRenderer"}]})";
  CUIForm* form = OpenTemplate("Canvas_Many", R"({"name": "Fx", "components": [{"type": "UGUI.CUIParticleScript"}],
      "children": [)" + children + "]}");
  auto* fx = Node(form, "Fx")->GetComponent<UGUI::CUIParticleScript>();
  EXPECT_EQ(fx->rendererCount(), 100);
  // 77 marks the renderers the script holds: R99 is the last to get it and R100 is untouched.
  fx->SetSortingOrder(77);
  EXPECT_EQ(Node(form, "Fx/R99")->GetComponent<engine::SpriteRenderer>()->sortingOrder(), 77);
  EXPECT_NE(Node(form, "Fx/R100")->GetComponent<engine::SpriteRenderer>()->sortingOrder(), 77);

  // With R0 gone, 119 renderers remain and the script collects again, so the count is 100 once
  // more. R1 returns from 77 to the form's order.
  fx->LoadRes("effects/other");
  EXPECT_EQ(fx->m_resPath, "effects/other");
  EXPECT_EQ(Node(form, "Fx/R0"), nullptr) << "the first child is gone";
  EXPECT_EQ(fx->rendererCount(), 100);
  EXPECT_EQ(Node(form, "Fx/R1")->GetComponent<engine::SpriteRenderer>()->sortingOrder(), form->GetSortingOrder());
}

TEST_F(FormPartsTest, ScaleFixesUndoTheFormsScaleAndMatchTheScreensAspect) {
  engine::Screen::SetSize(1600, 750, false);
  struct Case {
    const char* scaler;
    float scale;
  };
  int n = 0;
  // Matching the width at 1600 by 750 against 1334 by 750 gives 1600 / 1334, about 1.199; matching
  // the height gives 750 / 750 = 1.
  for (const Case& c : {Case{R"(, "referenceResolution": [1334, 750], "matchWidthOrHeight": 0)", 1600.0f / 1334},
                        Case{R"(, "referenceResolution": [1334, 750], "matchWidthOrHeight": 1)", 1.0f}}) {
    SCOPED_TRACE(c.scaler);
    CUIForm* form = OpenTemplate("Canvas_Scale" + std::to_string(n++), R"({"name": "Fx",
        "components": [{"type": "UGUI.CUIParticleScript"}]})", c.scaler);
    auto* fx = Node(form, "Fx")->GetComponent<UGUI::CUIParticleScript>();
    fx->ResetParticleScale();
    auto* scaler = Node(form, "Fx")->GetComponent<UGUI::ParticleScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_NEAR(scaler->particleScale, c.scale, 1e-4);
    // When the scale stays 1 the scaler keeps its default of true for alsoScaleGameobject.
    EXPECT_EQ(scaler->alsoScaleGameobject, c.scale == 1) << "a new scale leaves the object's own scale alone";

    // A form scale of 2 calls for 1 / 2 = 0.5 on x and y, so that the two cancel to 1; ResetScale
    // leaves z at 0.
    form->sceneObject()->transform().SetLocalScale({2, 2, 2});
    fx->ResetScale();
    EXPECT_EQ(Node(form, "Fx")->transform().localScale(), (engine::Vector3{0.5f, 0.5f, 0}));
  }
  // The screen size is shared state, so later tests need it restored.
  engine::Screen::Reset();
}

TEST_F(FormPartsTest, TheParticleScalerAppliesEachNewScaleOnceAndRevertsToItsFirst) {
  engine::SceneObject* fx = engine::SceneObject::Create("Fx");
  auto* ps = fx->AddComponent<engine::ParticleSystem>();
  ps->startSpeed = {2, 4};
  ps->startSize = {1, 1};
  ps->gravityModifier = 0.5f;
  engine::SceneObject* tail = engine::SceneObject::Create("Tail", fx);
  // Inactive on purpose: the scaler must also reach trails on inactive objects.
  tail->SetActive(false);
  auto* trail = tail->AddComponent<engine::TrailRenderer>();
  trail->startWidth = 1;
  trail->endWidth = 0.5f;
  auto* scaler = fx->AddComponent<UGUI::ParticleScaler>();
  // Records 1 as the initial scale, which is what RevertApplyScale goes back to later.
  scaler->OnGet();
  EXPECT_TRUE(scaler->gotten());

  struct Step {
    float scale, speedX, width;
  };
  // The factor is the new scale over the applied one: 2 / 1 doubles the speed from 2 to 4, the
  // second 2 changes nothing, 0 and -1 are ignored, and 1 / 2 brings it back to 2. The applied
  // scale stays 2 through the ignored steps, so the last factor is 0.5 and not 1 / -1.
  for (const Step& s : {Step{2, 4, 2}, Step{2, 4, 2}, Step{0, 4, 2}, Step{-1, 4, 2}, Step{1, 2, 1}}) {
    SCOPED_TRACE(s.scale);
    scaler->particleScale = s.scale;
    scaler->CheckAndApplyScale();
    EXPECT_FLOAT_EQ(ps->startSpeed.x, s.speedX);
    // The expected values hang on the speed: size began at 1 against speed 2, gravity at 0.5
    // against 2, hence the divisions by 2 and 4.
    EXPECT_FLOAT_EQ(ps->startSize.x, s.speedX / 2);
    EXPECT_FLOAT_EQ(ps->gravityModifier, s.speedX / 4);
    EXPECT_FLOAT_EQ(trail->startWidth, s.width);
    EXPECT_FLOAT_EQ(trail->endWidth, s.width / 2);
  }
  scaler->particleScale = 3;
  scaler->CheckAndApplyScale();
  EXPECT_EQ(fx->transform().localScale(), (engine::Vector3{3, 3, 3}));
  // From 3 to 1 the factor is 1 / 3, taking the speed from 6 to 2.
  scaler->RevertApplyScale();
  EXPECT_FLOAT_EQ(ps->startSpeed.x, 2);
  EXPECT_FLOAT_EQ(scaler->particleScale, 1);

  // Taken from a pool with a scale set by code, relative to an unscaled effect.
  scaler->OnRecycle();
  EXPECT_FALSE(scaler->gotten());
  // With scriptGenerated set, OnGet takes 1 as the applied scale, so 2 doubles the speed from 2 to
  // 4; without it, 2 would be recorded as already applied and nothing would change.
  scaler->scriptGenerated = true;
  scaler->particleScale = 2;
  scaler->OnGet();
  EXPECT_FLOAT_EQ(ps->startSpeed.x, 4);
  EXPECT_FLOAT_EQ(scaler->initScale, 2);
  scaler->OnGet();
  EXPECT_FLOAT_EQ(ps->startSpeed.x, 4) << "once per loan";
}

TEST_F(FormPartsTest, AFrameworkParticleScriptMakesItsEffectWhenTheFormOpensAndOrdersIt) {
  // The template's position of 5 and scale of 3 differ from the identity so that the reset after
  // placing is visible.
  AddResource("Effects/Spark.json", R"({"name": "Spark", "transform": {"position": [5, 5, 0], "scale": [3, 3, 3]},
      "components": [{"type": "SpriteRenderer"}]})");
  CUIForm* form = OpenTemplate("Canvas_Open", R"(
      {"name": "ByTemplate", "components": [{"type": "Framework.CUIParticleScript", "prefabEffect": "Effects/Spark",
                                             "addSortingOrder": 4}]},
      {"name": "ByPath", "components": [{"type": "Framework.CUIParticleScript", "m_resPath": "Effects/Spark"}]},
      {"name": "Nothing", "components": [{"type": "Framework.CUIParticleScript"}]})");
  for (const char* path : {"ByTemplate", "ByPath"}) {
    SCOPED_TRACE(path);
    auto* script = Node(form, path)->GetComponent<Framework::CUIParticleScript>();
    engine::SceneObject* fx = script->fxObj();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->parent(), Node(form, path));
    EXPECT_EQ(fx->transform().localPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(fx->transform().localScale(), engine::Vector3::One());
    auto* depth = Node(form, path)->GetComponent<UGUI::UIDepth>();
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(fx->GetComponent<engine::SpriteRenderer>()->sortingOrder(), depth->GetSortingOrder());
  }
  auto* byTemplate = Node(form, "ByTemplate")->GetComponent<Framework::CUIParticleScript>();
  // ByTemplate sets addSortingOrder to 4, which becomes the depth's offset from the form.
  EXPECT_EQ(Node(form, "ByTemplate")->GetComponent<UGUI::UIDepth>()->GetSortingOrder(), form->GetSortingOrder() + 4);
  EXPECT_TRUE(Node(form, "ByPath")->GetComponent<Framework::CUIParticleScript>()->asset.handle() != nullptr);
  EXPECT_EQ(Node(form, "Nothing")->GetComponent<Framework::CUIParticleScript>()->fxObj(), nullptr);
  EXPECT_EQ(Node(form, "Nothing")->GetComponent<UGUI::UIDepth>(), nullptr) << "no effect, no depth";

  engine::SceneObject* first = byTemplate->fxObj();
  byTemplate->LoadRes("Effects/Other");
  EXPECT_EQ(byTemplate->fxObj(), first) << "the effect is made once";
}

TEST_F(FormPartsTest, ACloneKeepsTheSourcesLayoutBesideItAndComponentSearchIsDepthFirst) {
  CUIForm* form = OpenTemplate("Canvas_Clone", R"(
      {"name": "List", "rectTransform": {},
       "children": [{"name": "Item", "rectTransform": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                       "sizeDelta": [-20, 80], "anchoredPosition": [0, -30]},
                     "transform": {"scale": [0.5, 0.5, 1]},
                     "components": [{"type": "FormProbe"}]}]},
      {"name": "Tree", "children": [
         {"name": "A", "children": [{"name": "A1"}]},
         {"name": "B", "active": false, "children": [{"name": "B1", "active": false,
                                                       "components": [{"type": "FormProbe"}]}]},
         {"name": "C", "components": [{"type": "FormProbe"}]}]})");
  engine::SceneObject* item = Node(form, "List/Item");
  auto* probe = item->GetComponent<FormProbe>();
  engine::SceneObject* clone = probe->Instantiate(item);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->parent(), Node(form, "List"));
  auto* a = item->GetComponent<engine::RectTransform>();
  auto* b = clone->GetComponent<engine::RectTransform>();
  // The anchors stretch across the parent's width, so the offsets carry the layout: with size
  // (-20, 80), position (0, -30) and pivot (0.5, 1) they are (10, -110) and (-10, -30). A clone
  // given the anchors without the rest would differ here.
  EXPECT_EQ(b->anchorMin(), a->anchorMin());
  EXPECT_EQ(b->anchorMax(), a->anchorMax());
  EXPECT_EQ(b->pivot(), a->pivot());
  EXPECT_EQ(b->offsetMin(), a->offsetMin());
  EXPECT_EQ(b->offsetMax(), a->offsetMax());
  EXPECT_EQ(clone->transform().localScale(), (engine::Vector3{0.5f, 0.5f, 1}));
  EXPECT_EQ(clone->transform().position(), item->transform().position());
  EXPECT_EQ(UGUI::CUIComponent::DuplicateGO(nullptr), nullptr);

  // The walk is A, A1, B, B1, so it finds the probe on B1 before it reaches C; a level-by-level
  // search would return C.
  FormProbe* found = UGUI::CUIComponent::GetComponentInChildren<FormProbe>(Node(form, "Tree"));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->sceneObject(), Node(form, "Tree/B/B1")) << "an inactive grandchild before a later sibling";
}

}  // namespace
}  // namespace formtest
