// The drop-down list from a template: clicks open the list with one entry per option,
// a click on an entry chooses it and closes the list.

#include "engine/ui/dropdown.h"

#include "engine/template/template.h"
#include "ui_test_support.h"

namespace {

using engine::Vector2;

class Dropdowns : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    MakeEventSystem();
    // The button at the screen's centre, its list of 40-high entries below it.
    const auto tpl = engine::Template::Parse(R"({
      "name": "Canvas", "rectTransform": {},
      "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                      "referenceResolution": [1334, 750]}, {"type": "GraphicRaycaster"}],
      "children": [
        {"name": "Kind", "rectTransform": {"sizeDelta": [200, 40]},
         "components": [{"type": "Image"},
                        {"type": "Dropdown", "captionText": "Kind/Label", "list": "Kind/List",
                         "itemTemplate": "Kind/List/Item", "options": ["eObject", "ePrefab", "eAudio"], "value": 7}],
         "children": [
           {"name": "Label", "rectTransform": {}, "components": [{"type": "Text", "raycastTarget": false}]},
           {"name": "List", "rectTransform": {"pivot": [0.5, 1], "anchoredPosition": [0, -20], "sizeDelta": [200, 120]},
            "components": [{"type": "VerticalLayoutGroup", "childControlHeight": false,
                            "childForceExpandHeight": false}],
            "children": [
              {"name": "Item", "rectTransform": {"sizeDelta": [200, 40]},
               "components": [{"type": "Image"}],
               "children": [{"name": "Text", "rectTransform": {},
                             "components": [{"type": "Text", "raycastTarget": false}]}]}
            ]}
         ]}
      ]})",
                                             "dropdown.json");
    root = engine::Instantiate(*tpl);
    dropdown = root->Find("Kind")->GetComponent<engine::Dropdown>();
    dropdown->onValueChanged.Add([this](int v) { changes.push_back(v); });
  }
  void Click(Vector2 at) {
    Frame({Down(0, at)});
    Frame({Up(0, at)});
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> out;
    for (const auto* child : root->Find("Kind/List")->transform().children())
      if (child->sceneObject()->activeSelf()) out.push_back(child->sceneObject()->GetComponentInChildren<engine::Text>()->text());
    return out;
  }
  static constexpr Vector2 kButton{667, 375};
  engine::SceneObject* root = nullptr;
  engine::Dropdown* dropdown = nullptr;
  std::vector<int> changes;
};

TEST_F(Dropdowns, AClickOpensTheEntriesAndAClickOnOneChoosesItAndCloses) {
  EXPECT_EQ(dropdown->value(), 2) << "a value past the options is clamped";
  EXPECT_EQ(root->Find("Kind/Label")->GetComponent<engine::Text>()->text(), "eAudio");
  EXPECT_FALSE(dropdown->isShown());

  Click(kButton);
  ASSERT_TRUE(dropdown->isShown());
  EXPECT_EQ(Entries(), (std::vector<std::string>{"eObject", "ePrefab", "eAudio"}));
  engine::CanvasSystem::Update();
  // The second entry's centre: below the button by half the button, one entry and a half.
  Click({667, 375 - 20 - 40 - 20});
  EXPECT_FALSE(dropdown->isShown());
  EXPECT_EQ(dropdown->value(), 1);
  EXPECT_EQ(root->Find("Kind/Label")->GetComponent<engine::Text>()->text(), "ePrefab");
  EXPECT_EQ(changes, std::vector<int>{1});

  // Opened again, it shows the entries once, not twice; a click on the button closes it.
  Click(kButton);
  EXPECT_EQ(Entries().size(), 3u);
  Click(kButton);
  EXPECT_FALSE(dropdown->isShown());
  EXPECT_EQ(changes, std::vector<int>{1});
}

TEST_F(Dropdowns, NewOptionsKeepTheValueInRange) {
  dropdown->SetOptions({"a"});
  EXPECT_EQ(dropdown->value(), 0);
  dropdown->SetOptions({});
  EXPECT_EQ(dropdown->value(), -1);
  EXPECT_EQ(root->Find("Kind/Label")->GetComponent<engine::Text>()->text(), "");
  dropdown->SetValue(3);
  EXPECT_EQ(dropdown->value(), -1);
}

}  // namespace
