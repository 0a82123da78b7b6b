/*
 * Checks where the horizontal, vertical and grid layout groups put their children and how a
 * ContentSizeFitter sizes the panel around them. Each test adds one group to a 300 x 200 panel,
 * adds children through Child, and reads the results through Placed, which runs the canvas update
 * first. The expected rects are measured from the panel's top-left corner with y growing
 * downwards, unlike the engine's own upward y.
 */
#include "engine/ui/layout_group.h"
#include "ui_test_support.h"

namespace {

using engine::Vector2;

class Layouts : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas("Canvas");
    panel = engine::SceneObject::Create("Panel", canvas->sceneObject());
    panelRect = panel->AddComponent<engine::RectTransform>();
    panelRect->SetSizeDelta({300, 200});
  }
  engine::RectTransform* Child(const char* name, Vector2 size, float preferredWidth = -1, float flexibleWidth = -1) {
    engine::SceneObject* o = engine::SceneObject::Create(name, panel);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta(size);
    // With both widths left at -1 the child gets no LayoutElement and the group has only its rect
    // to go by. If one is given, the other is passed on as it is, even when it is -1.
    if (preferredWidth >= 0 || flexibleWidth >= 0) {
      auto* e = o->AddComponent<engine::LayoutElement>();
      e->SetPreferredWidth(preferredWidth);
      e->SetFlexibleWidth(flexibleWidth);
    }
    return rt;
  }
  // The child's rect in the panel's space, as (left, top, width, height) from the panel's top-left.
  engine::Rect Placed(engine::RectTransform* rt) {
    // Layout changes take effect in this update; without it the corners could still be those from
    // before the last setter.
    engine::CanvasSystem::Update();
    const engine::Rect p = panelRect->rect();
    const engine::Vector3 bl = rt->GetWorldCorners()[0];
    const engine::Vector3 tr = rt->GetWorldCorners()[2];
    const engine::Vector3 pl = panelRect->transform()->InverseTransformPoint(bl);
    const engine::Vector3 pr = panelRect->transform()->InverseTransformPoint(tr);
    // Measures from the panel's own edges, so its pivot does not matter. The top is yMax minus the
    // child's upper edge, which turns y around.
    return {pl.x - p.xMin(), p.yMax() - pr.y, pr.x - pl.x, pr.y - pl.y};
  }

  engine::Canvas* canvas = nullptr;
  engine::SceneObject* panel = nullptr;
  engine::RectTransform* panelRect = nullptr;
};

TEST_F(Layouts, AHorizontalGroupPlacesChildrenWithPaddingSpacingAndAlignment) {
  auto* group = panel->AddComponent<engine::HorizontalLayoutGroup>();
  // The order is left, right, top, bottom: 300 - 30 leaves 270 across and 200 - 20 leaves 180
  // down.
  group->SetPadding({10, 20, 5, 15});
  group->SetSpacing(4);
  group->SetChildControlWidth(false);
  group->SetChildControlHeight(false);
  group->SetChildForceExpandWidth(false);
  group->SetChildForceExpandHeight(false);
  auto* a = Child("A", {50, 30});
  auto* b = Child("B", {60, 40});
  EXPECT_EQ(Placed(a), (engine::Rect{10, 5, 50, 30}));
  // 10 padding + 50 for A + 4 spacing = 64.
  EXPECT_EQ(Placed(b), (engine::Rect{64, 5, 60, 40}));
  // Middle-centre: the row (114 wide) sits in the middle of the 270 inside the padding,
  // each child in the middle of the 180 high band.
  group->SetChildAlignment(engine::TextAnchor::MiddleCenter);
  // Across, (270 - 114) / 2 = 78; down, (180 - 30) / 2 = 75 for A and (180 - 40) / 2 = 70 for B.
  EXPECT_EQ(Placed(a), (engine::Rect{10 + 78, 5 + 75, 50, 30}));
  EXPECT_EQ(Placed(b), (engine::Rect{10 + 78 + 54, 5 + 70, 60, 40}));
}

TEST_F(Layouts, ControlledChildrenGetPreferredSizesAndShareWhatIsLeftByFlexibility) {
  auto* group = panel->AddComponent<engine::HorizontalLayoutGroup>();
  group->SetChildForceExpandWidth(false);
  group->SetChildForceExpandHeight(true);
  // The 1 x 1 sizes are there to be overruled. The fixed child takes 100, and the remaining 200 is
  // split 1 : 2 by flexibility, about 66.7 and 133.3.
  auto* fixed = Child("Fixed", {1, 1}, 100, 0);
  auto* one = Child("One", {1, 1}, 0, 1);
  auto* two = Child("Two", {1, 1}, 0, 2);
  EXPECT_EQ(Placed(fixed), (engine::Rect{0, 0, 100, 200}));  // height: expanded over the panel
  EXPECT_FLOAT_EQ(Placed(one).x, 100);
  EXPECT_NEAR(Placed(one).width, 200.0f / 3, 1e-3);
  EXPECT_NEAR(Placed(two).width, 400.0f / 3, 1e-3);
  EXPECT_NEAR(Placed(two).x, 100 + 200.0f / 3, 1e-3);
}

TEST_F(Layouts, AVerticalGroupStacksFromTheTopAndAFitterSizesToIt) {
  auto* group = panel->AddComponent<engine::VerticalLayoutGroup>();
  group->SetSpacing(10);
  group->SetChildControlHeight(false);
  group->SetChildForceExpandHeight(false);
  group->SetChildControlWidth(true);
  group->SetChildForceExpandWidth(true);
  auto* a = Child("A", {10, 30});
  auto* b = Child("B", {10, 50});
  EXPECT_EQ(Placed(a), (engine::Rect{0, 0, 300, 30}));
  EXPECT_EQ(Placed(b), (engine::Rect{0, 40, 300, 50}));
  auto* fitter = panel->AddComponent<engine::ContentSizeFitter>();
  fitter->SetVerticalFit(engine::FitMode::PreferredSize);
  // The panel's rect is read directly below, not through Placed, so the update has to be run by
  // hand.
  engine::CanvasSystem::Update();
  // 30 + 10 spacing + 50 = 90. Once B is ignored its spacing goes too, which leaves 30.
  EXPECT_FLOAT_EQ(panelRect->rect().height, 90);
  // An ignored child takes no place.
  b->sceneObject()->AddComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
  engine::CanvasSystem::Update();
  EXPECT_FLOAT_EQ(panelRect->rect().height, 30);
}

TEST_F(Layouts, AGridFillsCellsFromItsStartCornerAlongItsStartAxis) {
  auto* grid = panel->AddComponent<engine::GridLayoutGroup>();
  grid->SetCellSize({80, 50});
  grid->SetSpacing({10, 5});
  std::vector<engine::RectTransform*> cells;
  for (const char* n : {"0", "1", "2", "3", "4"}) cells.push_back(Child(n, {1, 1}));
  // 300 wide fits three columns of 80 + 10.
  EXPECT_EQ(Placed(cells[0]), (engine::Rect{0, 0, 80, 50}));
  EXPECT_EQ(Placed(cells[2]), (engine::Rect{180, 0, 80, 50}));
  // The fourth cell starts the second row, 50 + 5 = 55 down.
  EXPECT_EQ(Placed(cells[3]), (engine::Rect{0, 55, 80, 50}));
  grid->SetStartCorner(engine::GridCorner::UpperRight);
  // Only the filling order is mirrored: the three columns take 260 and still start at the panel's
  // left edge, so the rightmost one is at 180, not 220.
  EXPECT_EQ(Placed(cells[0]), (engine::Rect{180, 0, 80, 50}));
  grid->SetStartCorner(engine::GridCorner::UpperLeft);
  grid->SetStartAxis(engine::GridAxis::Vertical);
  grid->SetConstraint(engine::GridConstraint::FixedRowCount);
  grid->SetConstraintCount(2);
  // With two rows filled downwards, cell 1 is below cell 0, cell 2 opens the second column at 90
  // and cell 4 the third at 180.
  EXPECT_EQ(Placed(cells[1]), (engine::Rect{0, 55, 80, 50}));
  EXPECT_EQ(Placed(cells[2]), (engine::Rect{90, 0, 80, 50}));
  EXPECT_EQ(Placed(cells[4]), (engine::Rect{180, 0, 80, 50}));
}

}  // namespace
