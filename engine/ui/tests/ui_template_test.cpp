/*
 * Parses one JSON form template with nested UI components, instantiates it, and reads the result
 * back through the components' getters. Enum names, numbers, arrays and nested rect transforms
 * must all arrive in the live objects. References are written as paths from the root, with the
 * root's own name left out. The last part checks that a bad enum name is already rejected while
 * parsing, with no instantiation needed.
 */
#include "engine/template/template.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"
#include "ui_test_support.h"

namespace {

// Adds nothing to the base fixture, but its SetUp is needed: it registers the rect transform and
// the UI component types that the templates below refer to by name.
class UiTemplates : public uitest::UiTest {};

TEST_F(UiTemplates, AFormTemplateBuildsTheCanvasTreeWithItsFieldsAndReferences) {
  // The references point both ways in the tree: ScrollRect's content is a child declared further
  // down, while the toggle's group is its parent. Both have to resolve whatever the order of
  // declaration.
  const auto tpl = engine::Template::Parse(R"({
    "name": "Form",
    "rectTransform": {},
    "components": [
      {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 12, "overrideSorting": false},
      {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1334, 750],
       "matchWidthOrHeight": 1},
      {"type": "GraphicRaycaster", "ignoreReversedGraphics": true},
      {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false}
    ],
    "children": [
      {"name": "List", "rectTransform": {"sizeDelta": [200, 300]},
       "components": [
         {"type": "Image", "color": [1, 0, 0, 1], "imageType": "Filled", "fillMethod": "Radial90", "fillAmount": 0.5,
          "fillOrigin": 2, "raycastTarget": false},
         {"type": "RectMask2D"},
         {"type": "ScrollRect", "content": "List/Content", "horizontal": false, "movementType": "Clamped",
          "decelerationRate": 0.2}
       ],
       "children": [
         {"name": "Content", "rectTransform": {},
          "components": [{"type": "VerticalLayoutGroup", "padding": [1, 2, 3, 4], "spacing": 5,
                          "childAlignment": "MiddleCenter"},
                         {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}]}
       ]},
      {"name": "Tabs", "rectTransform": {},
       "components": [{"type": "ToggleGroup", "allowSwitchOff": true},
                      {"type": "GridLayoutGroup", "cellSize": [50, 60], "constraint": "FixedColumnCount",
                       "constraintCount": 3}],
       "children": [
         {"name": "Tab", "rectTransform": {},
          "components": [{"type": "Image"}, {"type": "Toggle", "isOn": false, "graphic": "Tabs/Tab", "group": "Tabs"}]}
       ]}
    ]})",
                                           "form.json");
  engine::SceneObject* root = engine::Instantiate(*tpl);
  // An assertion that ends the test, since every check below goes through root.
  ASSERT_NE(root, nullptr);
  auto* canvas = root->GetComponent<engine::Canvas>();
  EXPECT_EQ(canvas->sortingOrder(), 12);
  EXPECT_FLOAT_EQ(root->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight(), 1);
  EXPECT_FALSE(root->GetComponent<engine::CanvasGroup>()->blocksRaycasts());
  auto* image = root->Find("List")->GetComponent<engine::Image>();
  EXPECT_EQ(image->type(), engine::ImageType::Filled);
  EXPECT_EQ(image->fillMethod(), engine::FillMethod::Radial90);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
  EXPECT_EQ(image->fillOrigin(), 2);
  EXPECT_FALSE(image->raycastTarget());
  auto* scroll = root->Find("List")->GetComponent<engine::ScrollRect>();
  // The path names an object and the field's type picks the component on it: the same object also
  // holds a layout group and a fitter, yet the field holds its RectTransform.
  EXPECT_EQ(scroll->content(), root->Find("List/Content")->GetComponent<engine::RectTransform>());
  EXPECT_EQ(scroll->movementType(), engine::MovementType::Clamped);
  auto* vertical = root->Find("List/Content")->GetComponent<engine::VerticalLayoutGroup>();
  // Four different numbers, so two swapped sides would show.
  EXPECT_EQ(vertical->padding(), (engine::RectOffset{1, 2, 3, 4}));
  EXPECT_EQ(vertical->childAlignment(), engine::TextAnchor::MiddleCenter);
  auto* toggle = root->Find("Tabs/Tab")->GetComponent<engine::Toggle>();
  EXPECT_EQ(toggle->group(), root->Find("Tabs")->GetComponent<engine::ToggleGroup>());
  // A Toggle starts with isOn true, so false here proves that the template's value was applied.
  // The group allows switching off, so it has no reason to turn its only tab on.
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(root->Find("Tabs")->GetComponent<engine::GridLayoutGroup>()->constraintCount(), 3);

  // A misspelt value names the file, the node and the field.
  try {
    engine::Template::Parse(R"({"name": "F", "components": [{"type": "Image", "fillMethod": "Radial45"}]})", "bad.json");
    // Reached only when Parse returns normally; without it a parser that accepted the bad value
    // would pass.
    ADD_FAILURE() << "no error";
  } catch (const engine::TemplateError& e) {
    EXPECT_EQ(e.file(), "bad.json");
    // Looks for the field name alone, which leaves the rest of the message's wording free to
    // change.
    EXPECT_NE(std::string(e.what()).find("fillMethod"), std::string::npos);
  }
}

}  // namespace
