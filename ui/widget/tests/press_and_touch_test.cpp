// Press scaling of buttons through the real pointer path, and the form's touch effects.

#include "engine/effects/particle_system.h"
#include "engine/scene/transform.h"
#include "ui/form/ui_form.h"
#include "ui/widget/ui_button_tween.h"
#include "ui/widget/ui_touch_effect.h"
#include "ui/widget/tests/widget_fixture.h"

namespace widgettest {
namespace {

using UGUI::UIButtonTween;
using UGUI::UITouchEffect;

// OpenForm wraps the given children in a canvas scaled to a 1334 x 750 reference, registers it as
// a resource and opens it like a real form, so presses go through the raycaster.
class PressAndTouchTest : public WidgetFixture {
 protected:
  // The children are raw JSON, one or more objects separated by commas. The name serves both as
  // resource name and as the root object's name.
  UGUI::CUIForm* OpenForm(const std::string& name, const std::string& children) {
    AddResource("UIFromPrefb/" + name + ".json", R"({"name": ")" + name + R"(", "layer": 5, "rectTransform": {},
      "components": [{"type": "Canvas", "renderMode": "ScreenSpaceCamera"},
                     {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1334, 750]},
                     {"type": "GraphicRaycaster"}, {"type": "CUIForm"}],
      "children": [)" + children + "]}");
    UGUI::CUIForm* form = Open(name);
    ui().Update();
    // Lets the components start before the test sends a pointer or asks for an effect.
    Frames(1);
    return form;
  }
};

TEST_F(PressAndTouchTest, APressSetsTheTargetsScaleAndTheReleaseRestoresIt) {
  // The button sits in the middle of the screen; its icon is the target, already scaled.
  UGUI::CUIForm* form = OpenForm("Canvas_Press", R"(
      {"name": "Button", "rectTransform": {"sizeDelta": [200, 100]},
       "components": [{"type": "Image"}, {"type": "UIButtonTween", "target": "Button/Icon", "tweenScale": [0.8, 0.7]}],
       "children": [{"name": "Icon", "rectTransform": {}, "transform": {"scale": [2, 2, 3]}}]},
      {"name": "Plain", "rectTransform": {"anchoredPosition": [400, 0], "sizeDelta": [100, 100]},
       "components": [{"type": "Image"}, {"type": "UIButtonTween"}]})");
  engine::Transform& icon = form->sceneObject()->Find("Button/Icon")->transform();
  const engine::Vector2 centre{667, 375};

  Pointer({Down(centre)});
  // The press replaces the whole scale, so z goes from 3 to 1 as well; the release has to bring
  // back all three stored numbers, not just x and y.
  EXPECT_EQ(icon.localScale(), (engine::Vector3{0.8f, 0.7f, 1})) << "an absolute scale, not a factor";
  Pointer({Up(centre)});
  EXPECT_EQ(icon.localScale(), (engine::Vector3{2, 2, 3}));

  // Without a target a press changes nothing (and does not throw).
  engine::Transform& plain = form->sceneObject()->Find("Plain")->transform();
  // Plain is anchored 400 to the right of the centre, at 667 + 400 = 1067.
  Pointer({Down({1067, 375})});
  Pointer({Up({1067, 375})});
  EXPECT_EQ(plain.localScale(), engine::Vector3::One());
}

class TouchEffectTest : public PressAndTouchTest {
 protected:
  void SetUp() override {
    PressAndTouchTest::SetUp();
    AddResource("Effects/Touch.json",
                R"({"name": "Touch", "components": [{"type": "ParticleSystem", "playOnAwake": false}]})");
    form = OpenForm("Canvas_Touch", R"({"name": "Fx", "rectTransform": {},
        "components": [{"type": "UITouchEffect", "effectTemplate": "Effects/Touch", "maxEffectNum": 5}]})");
    touch = form->sceneObject()->Find("Fx")->GetComponent<UITouchEffect>();
  }
  // Adds up the active flags of the component's children, where the instances live; one that has
  // gone off stays a child but is not counted.
  int Active() const {
    int n = 0;
    for (std::size_t i = 0; i < touch->sceneObject()->transform().childCount(); ++i)
      n += touch->sceneObject()->transform().GetChild(i)->sceneObject()->activeSelf();
    return n;
  }
  UGUI::CUIForm* form = nullptr;
  UITouchEffect* touch = nullptr;
};

TEST_F(TouchEffectTest, AtMostMaxEffectsAreMadeAndTheOldestIsReused) {
  ASSERT_TRUE(touch->isInitialized());
  EXPECT_TRUE(touch->HasCustomUpdateFlag(UGUI::eUpdate));
  std::vector<engine::ParticleSystem*> got;
  // Seven requests against a limit of five: the first five make new instances, the sixth and
  // seventh take over the first and second.
  for (int i = 0; i < 7; ++i) got.push_back(touch->GetEffect());
  EXPECT_EQ(touch->effectSpawnNum(), 5);
  EXPECT_EQ(touch->sceneObject()->transform().childCount(), 5u) << "instances live under the component";
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < i; ++j) EXPECT_NE(got[static_cast<std::size_t>(i)], got[static_cast<std::size_t>(j)]);
  EXPECT_EQ(got[5], got[0]) << "the sixth reuses the first";
  EXPECT_EQ(got[6], got[1]);
  // A reused effect is counted once, so seven requests still leave five in play.
  EXPECT_EQ(touch->effectsInPlay(), 5u);
  EXPECT_EQ(Active(), 5);
}

TEST_F(TouchEffectTest, EffectsGoOffASecondAfterTheyStartedOldestFirstAndAllWhenDisabled) {
  touch->GetEffect();
  Frames(30);  // half a second
  touch->GetEffect();
  EXPECT_EQ(Active(), 2);
  // At 60 frames a second the first effect is now 63 frames old, just past a second, and the
  // second 33. Thirty more frames bring the second to 63 as well.
  Frames(33);
  EXPECT_EQ(Active(), 1) << "the first is a second old";
  EXPECT_EQ(touch->effectsInPlay(), 1u);
  Frames(30);
  EXPECT_EQ(Active(), 0);

  touch->GetEffect();
  touch->GetEffect();
  touch->SetEnabled(false);
  // Checked without running a frame: disabling switches the effects off at once instead of waiting
  // for their second to pass.
  EXPECT_EQ(Active(), 0);
  EXPECT_EQ(touch->effectsInPlay(), 0u);
}

TEST_F(TouchEffectTest, AMissingTemplateGivesNoEffect) {
  // The path is changed after the form has opened and still counts, since no effect has been made
  // yet.
  touch->effectTemplate.path = "Effects/Missing";
  EXPECT_EQ(touch->GetEffect(), nullptr);
  // A failed request does not use up one of the allowed instances.
  EXPECT_EQ(touch->effectSpawnNum(), 0);
}

}  // namespace
}  // namespace widgettest
