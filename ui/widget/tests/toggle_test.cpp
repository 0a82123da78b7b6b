// The group toggle: its state, groups and change event, and which clicks turn it.

#include "engine/ui/canvas_group.h"
#include "ui/widget/c_ui_toggle.h"
#include "ui/widget/tests/widget_fixture.h"

namespace widgettest {
namespace {

using UGUI::CUIToggle;

// The toggle has two groups for on and one for off. A listener keeps the history of its change
// events, so tests can check both what is shown and what was sent.
class ToggleTest : public WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    root = Build(R"({"name": "Switch", "rectTransform": {},
      "components": [{"type": "CUIToggle", "onGroups": ["OnA", "OnB"], "offGroups": ["Off"]}],
      "children": [{"name": "OnA"}, {"name": "OnB"}, {"name": "Off", "active": false}]})");
    toggle = root->GetComponent<CUIToggle>();
    toggle->onValueChanged.Add([this](bool on) { events.push_back(on); });
  }
  // Joins the names of the active groups with spaces in a fixed order, so both on groups give "OnA
  // OnB".
  std::string Shown() const {
    std::string s;
    for (const char* n : {"OnA", "OnB", "Off"})
      if (root->Find(n)->activeSelf()) s += s.empty() ? n : std::string(" ") + n;
    return s;
  }
  static engine::PointerEventData Click(engine::InputButton button) {
    engine::PointerEventData d;
    d.button = button;
    return d;
  }
  engine::SceneObject* root = nullptr;
  CUIToggle* toggle = nullptr;
  std::vector<bool> events;
};

TEST_F(ToggleTest, StartMatchesTheGroupsAndChangesRaiseTheEventOnlyWhenAsked) {
  // The template has the on groups active, so it takes the toggle's start to hide them. Off is
  // inactive there and has to be switched on.
  Frames(1);
  EXPECT_EQ(Shown(), "Off") << "off at start: the on groups hide";
  struct Step {
    bool value, send;
    const char* shown;
    std::vector<bool> events;
  };
  // The steps build on one another and the events listed are the whole history so far. Setting the
  // value it already has sends nothing, and the last two steps change the groups silently because
  // send is false.
  for (const Step& s : {Step{false, true, "Off", {}}, Step{true, true, "OnA OnB", {true}},
                        Step{true, true, "OnA OnB", {true}}, Step{false, false, "Off", {true}},
                        Step{true, false, "OnA OnB", {true}}}) {
    SCOPED_TRACE(std::to_string(s.value) + " " + std::to_string(s.send));
    toggle->Set(s.value, s.send);
    EXPECT_EQ(toggle->isOn(), s.value);
    EXPECT_EQ(Shown(), s.shown);
    EXPECT_EQ(events, s.events);
  }
  // The toggle is on after the last step, so this is a real change and adds a false to the
  // history.
  toggle->SetIsOn(false);
  EXPECT_EQ(events, (std::vector<bool>{true, false})) << "the property sends";
}

TEST_F(ToggleTest, OnlyALeftClickOnAnInteractableToggleTurnsIt) {
  Frames(1);
  auto right = Click(engine::InputButton::Right), middle = Click(engine::InputButton::Middle),
       left = Click(engine::InputButton::Left);
  toggle->OnPointerClick(right);
  toggle->OnPointerClick(middle);
  EXPECT_FALSE(toggle->isOn());
  toggle->OnPointerClick(left);
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(Shown(), "OnA OnB");

  toggle->SetInteractable(false);
  toggle->OnPointerClick(left);
  EXPECT_TRUE(toggle->isOn());
  // Switched back on first, so that the canvas group alone is what blocks the next click.
  toggle->SetInteractable(true);
  root->AddComponent<engine::CanvasGroup>()->SetInteractable(false);
  toggle->OnPointerClick(left);
  EXPECT_TRUE(toggle->isOn()) << "a canvas group above can turn interaction off";
  // One event in total: the refused clicks neither turned the toggle nor raised anything.
  EXPECT_EQ(events, std::vector<bool>{true});
}

// The children start out opposite to the stored state, A hidden and B shown, so the checks pass
// only if the start applies m_IsOn to the groups.
TEST_F(ToggleTest, TheStoredStateFromTheTemplateIsShownAtStart) {
  engine::SceneObject* on = Build(R"({"name": "Pre", "rectTransform": {},
      "components": [{"type": "CUIToggle", "m_IsOn": true, "onGroups": ["A"], "offGroups": ["B"]}],
      "children": [{"name": "A", "active": false}, {"name": "B"}]})");
  Frames(1);
  EXPECT_TRUE(on->Find("A")->activeSelf());
  EXPECT_FALSE(on->Find("B")->activeSelf());
}

}  // namespace
}  // namespace widgettest
