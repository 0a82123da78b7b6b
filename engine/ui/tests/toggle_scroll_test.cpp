#include <cmath>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/toggle.h"
#include "ui_test_support.h"

namespace {

using engine::Vector2;

class Toggles : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    MakeEventSystem();
    canvas = MakeCanvas("Canvas");
    group = canvas->sceneObject()->AddComponent<engine::ToggleGroup>();
  }
  engine::Toggle* MakeToggle(const char* name, Vector2 at, bool on) {
    engine::Image* back = MakeImage(canvas->sceneObject(), name, at, {80, 80});
    engine::Image* check = MakeImage(back->sceneObject(), "Check", at, {40, 40});
    auto* t = back->sceneObject()->AddComponent<engine::Toggle>();
    t->SetIsOnWithoutNotify(on);
    t->SetGraphic(check);
    t->SetGroup(group);
    return t;
  }
  void Click(Vector2 p) {
    Frame({Down(0, p)});
    Frame({Up(0, p)});
  }
  engine::Canvas* canvas = nullptr;
  engine::ToggleGroup* group = nullptr;
};

TEST_F(Toggles, AGroupKeepsExactlyOneOnAndClicksSwitchIt) {
  engine::Toggle* a = MakeToggle("A", {100, 100}, true);
  engine::Toggle* b = MakeToggle("B", {300, 100}, false);
  engine::Toggle* c = MakeToggle("C", {500, 100}, false);
  std::vector<bool> seenByB;
  b->onValueChanged.Add([&](bool on) { seenByB.push_back(on); });
  Click({300, 100});
  EXPECT_FALSE(a->isOn());
  EXPECT_TRUE(b->isOn());
  EXPECT_FALSE(c->isOn());
  EXPECT_FALSE(a->graphic()->enabled());  // the check mark shows the state
  EXPECT_TRUE(b->graphic()->enabled());
  // Clicking the one that is on leaves it on without switch-off...
  Click({300, 100});
  EXPECT_TRUE(b->isOn());
  // ...and turns it off with it.
  group->SetAllowSwitchOff(true);
  Click({300, 100});
  EXPECT_FALSE(b->isOn());
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_EQ(seenByB, (std::vector<bool>{true, false}));
  group->SetAllowSwitchOff(false);
  group->EnsureValidState();
  EXPECT_EQ(group->ActiveToggles(), (std::vector<engine::Toggle*>{a}));
  // Not interactable, or under a group that forbids it: clicks change nothing.
  c->SetInteractable(false);
  Click({500, 100});
  EXPECT_FALSE(c->isOn());
  c->SetInteractable(true);
  auto* cg = canvas->sceneObject()->AddComponent<engine::CanvasGroup>();
  cg->SetInteractable(false);
  Click({500, 100});
  EXPECT_FALSE(c->isOn());
  cg->SetInteractable(true);
  Click({500, 100});
  EXPECT_TRUE(c->isOn());
  EXPECT_FALSE(a->isOn());
}

class Scrolling : public uitest::UiTest {
 protected:
  static constexpr float kDt = 1.0f / 60;
  void SetUp() override {
    UiTest::SetUp();
    MakeEventSystem();
    canvas = MakeCanvas("Canvas");
    // A 200 x 200 view at (500, 400) showing the top of a 200 x 600 content.
    engine::Image* view = MakeImage(canvas->sceneObject(), "View", {500, 400}, {200, 200});
    view->sceneObject()->AddComponent<engine::RectMask2D>();
    scroll = view->sceneObject()->AddComponent<engine::ScrollRect>();
    engine::SceneObject* c = engine::SceneObject::Create("Content", view->sceneObject());
    content = c->AddComponent<engine::RectTransform>();
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({0, 1});
    content->SetPivot({0, 1});
    content->SetSizeDelta({200, 600});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    engine::CanvasSystem::Update();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) scroll->StepFrame(kDt);
  }
  float Y() const { return content->anchoredPosition().y; }

  engine::Canvas* canvas = nullptr;
  engine::ScrollRect* scroll = nullptr;
  engine::RectTransform* content = nullptr;
};

TEST_F(Scrolling, DraggingMovesTheContentAndReleasingGlidesOnWithInertia) {
  Frame({Down(0, {500, 400})});
  scroll->StepFrame(kDt);
  // Each frame 20 pixels up; the threshold passes at the first move.
  for (int i = 1; i <= 5; ++i) {
    Frame({Move(0, {500, 400.0f + 20 * i})});
    scroll->StepFrame(kDt);
  }
  EXPECT_NEAR(Y(), 100 - 20, 1e-3);  // the begin-drag move starts the drag; four more follow
  EXPECT_GT(scroll->velocity().y, 300);
  Frame({Up(0, {500, 500})});
  const float released = Y();
  float last = released;
  float lastSpeed = scroll->velocity().y;
  for (int i = 0; i < 30; ++i) {
    scroll->StepFrame(kDt);
    EXPECT_GT(Y(), last);  // still gliding up
    EXPECT_LT(scroll->velocity().y, lastSpeed);  // ever slower
    last = Y();
    lastSpeed = scroll->velocity().y;
  }
  Steps(600);
  EXPECT_EQ(scroll->velocity().y, 0);
  EXPECT_LE(Y(), 400.0f + 1e-3f);  // it never runs past the bottom for good
}

TEST_F(Scrolling, ElasticSpringsBackClampedStopsUnrestrictedStaysWhereItIs) {
  struct Case {
    engine::MovementType type;
    float expectedAfterSettling;
  };
  for (const Case& c : {Case{engine::MovementType::Elastic, 0}, Case{engine::MovementType::Clamped, 0},
                        Case{engine::MovementType::Unrestricted, -100}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    scroll->SetMovementType(c.type);
    content->SetAnchoredPosition({0, 0});
    scroll->StopMovement();
    // Pull the top down: the drag counts from where it began (350), so by 100 pixels.
    Frame({Down(0, {500, 400})});
    Frame({Move(0, {500, 350})});
    Frame({Move(0, {500, 250})});
    const float pulled = Y();
    if (c.type == engine::MovementType::Elastic) {
      EXPECT_LT(pulled, 0);
      EXPECT_GT(pulled, -100);  // it resists
    } else if (c.type == engine::MovementType::Clamped) {
      EXPECT_EQ(pulled, 0);
    } else {
      EXPECT_EQ(pulled, -100);
    }
    Frame({Up(0, {500, 250})});
    scroll->StopMovement();
    Steps(1);
    if (c.type == engine::MovementType::Elastic) {
      EXPECT_GT(Y(), pulled);  // on its way back
      EXPECT_LT(Y(), 0);
    }
    Steps(120);
    EXPECT_NEAR(Y(), c.expectedAfterSettling, 1e-2);
  }
}

TEST_F(Scrolling, NormalizedPositionWheelAndValueChanges) {
  std::vector<Vector2> changes;
  scroll->onValueChanged.Add([&](Vector2 p) { changes.push_back(p); });
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);  // at the top
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(Y(), 400, 1e-3);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(Y(), 200, 1e-3);
  Steps(1);
  ASSERT_FALSE(changes.empty());
  EXPECT_NEAR(changes.back().y, 0.5f, 1e-4);
  const std::size_t before = changes.size();
  Steps(1);
  EXPECT_EQ(changes.size(), before);  // nothing moved, nothing told

  // The wheel turned towards the user moves the content up by the sensitivity.
  scroll->SetScrollSensitivity(30);
  scroll->SetMovementType(engine::MovementType::Clamped);
  engine::InputEvent wheel{engine::InputEventType::Scroll, engine::KeyCode::None, -1, 0, {0, -1}};
  Frame({Move(-1, {500, 400}), wheel});
  EXPECT_NEAR(Y(), 230, 1e-3);
  for (int i = 0; i < 20; ++i) Frame({wheel});
  EXPECT_NEAR(Y(), 400, 1e-3);  // clamped at the bottom
}

TEST_F(Scrolling, AVerticalBarFollowsTheContentAndDraggingItScrolls) {
  // A 20 x 200 track to the right of the view, its handle filled in by the bar.
  engine::Image* track = MakeImage(canvas->sceneObject(), "Bar", {620, 400}, {20, 200});
  engine::Image* handle = MakeImage(track->sceneObject(), "Handle", {620, 400}, {20, 20});
  auto* bar = track->sceneObject()->AddComponent<engine::Scrollbar>();
  bar->SetDirection(engine::ScrollbarDirection::BottomToTop);
  bar->SetHandleRect(handle->GetComponent<engine::RectTransform>());
  scroll->SetVerticalScrollbar(bar);
  Steps(1);
  EXPECT_NEAR(bar->size(), 200.0f / 600, 1e-4);
  EXPECT_NEAR(bar->value(), 1, 1e-4);  // the top
  EXPECT_NEAR(handle->GetComponent<engine::RectTransform>()->anchorMin().y, 2.0f / 3, 1e-4);
  content->SetAnchoredPosition({0, 400});
  Steps(1);
  EXPECT_NEAR(bar->value(), 0, 1e-4);
  EXPECT_NEAR(handle->GetComponent<engine::RectTransform>()->anchorMax().y, 1.0f / 3, 1e-4);
  // The handle spans 300..367 on screen; pulled up by 100 of its 133 pixels of travel.
  Frame({Down(0, {620, 333})});
  Frame({Move(0, {620, 383})});
  Frame({Move(0, {620, 433})});
  Frame({Up(0, {620, 433})});
  EXPECT_NEAR(bar->value(), 0.75f, 1e-3);
  EXPECT_NEAR(Y(), 100, 0.5f);
  // A horizontal bar running right to left is full at its left end.
  bar->SetDirection(engine::ScrollbarDirection::RightToLeft);
  bar->SetValueWithoutNotify(1);
  EXPECT_NEAR(handle->GetComponent<engine::RectTransform>()->anchorMin().x, 0, 1e-4);
}

}  // namespace
