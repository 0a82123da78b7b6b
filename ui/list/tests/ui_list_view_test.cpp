/*
 * Checks CUIListView, which scrolls by moving a pivot above the content and takes both width and
 * height from a size list. Make builds the mask, pivot, content and cell template; the tests then
 * call SetCount, move the pivot through ScrollTo or use the view's own scroll calls. They read
 * back the used and unused cells, the pivot position and the content size. Unlike the CUIList
 * tests, they expect cells to be reused from the end of the unused list and a content size that is
 * not raised to the view.
 */
#include <algorithm>
#include <memory>

#include "engine/frame/engine.h"
#include "engine/log/log_store.h"
#include "engine/tween/tweens.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/tests/ui_test_support.h"
#include "ui/list/list_types.h"
#include "ui/list/ui_list.h"
#include "ui/list/ui_list_cell.h"
#include "ui/list/ui_list_view.h"
#include "ui/pointer/ui_input_handler.h"

namespace {

using engine::Vector2;
using UGUI::CUIListCell;
using UGUI::CUIListView;
using Type = CUIListView::enUIListType;

// Records each selection state it is told, in order, so that the tests can also check how often it
// was told.
class RecordingCell : public CUIListCell {
 public:
  void ChangeDisplay(bool selected) override { shown.push_back(selected); }
  std::vector<bool> shown;
};

// A list view the way a form template lays it out: the mask (with the scroll view), under
// it the positioned rect transform, under that the content; the cell template beside.
class ListViewTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    UGUI::RegisterListTypes();
    engine::RegisterComponentType<RecordingCell>("RecordingCell");
    Framework::CUIEventScript::Register();
    engine::Engine::Instance().SetPhaseHandler(engine::FramePhase::Tweens,
                                               std::function<void()>([] { engine::Tweens::Step(); }));
    canvas = MakeCanvas("Canvas");
    // Collects error lines, because SetCount reports a count that disagrees with its size list
    // only through the log.
    engine::LogStore::Instance().AddListener([this](const engine::LogEntry& e) {
      if (e.severity == engine::LogSeverity::Error) errors.push_back(e.message);
    });
  }
  void TearDown() override {
    // A tween still running at the end of a test must not reach into the next one.
    engine::Tweens::Clear();
    UiTest::TearDown();
  }
  CUIListView* Make(Type type, Vector2 viewport, Vector2 cellSize, Vector2 spacing, int count, bool optimised,
                    const std::function<void(CUIListView&)>& configure = {}, bool withTemplate = true) {
    engine::SceneObject* root = engine::SceneObject::Create("ListView", canvas->sceneObject());
    // As in a form template, the view must find its fields filled when it is switched on, so
    // activation comes last.
    root->SetActive(false);
    root->AddComponent<engine::RectTransform>();
    auto* view = root->AddComponent<CUIListView>();
    engine::SceneObject* mask = engine::SceneObject::Create("Mask", root);
    auto* maskRt = mask->AddComponent<engine::RectTransform>();
    maskRt->SetSizeDelta(viewport);
    auto* scroll = mask->AddComponent<engine::ScrollRect>();
    // The scroll view drags the positioned rect transform; its own bounds play no part here.
    scroll->SetMovementType(engine::MovementType::Unrestricted);
    engine::SceneObject* pivot = engine::SceneObject::Create("Pivot", mask);
    auto* pivotRt = pivot->AddComponent<engine::RectTransform>();
    // Anchors and pivot in the top left corner make an anchored position of {0, 0} the unscrolled
    // state, and a positive y then moves the cells up.
    pivotRt->SetAnchorMin({0, 1});
    pivotRt->SetAnchorMax({0, 1});
    pivotRt->SetPivot({0, 1});
    engine::SceneObject* content = engine::SceneObject::Create("Content", pivot);
    auto* contentRt = content->AddComponent<engine::RectTransform>();
    // The scroll view gets the pivot and not the content, so a drag moves the pivot and the
    // content keeps its place under it.
    scroll->SetContent(pivotRt);
    if (withTemplate) {
      engine::SceneObject* cell = engine::SceneObject::Create("Cell", root);
      cell->AddComponent<engine::RectTransform>()->SetSizeDelta(cellSize);
      cell->AddComponent<RecordingCell>();
      view->m_cellTemplate = cell;
    }
    view->m_viewMask = maskRt;
    view->m_pivot = pivotRt;
    view->m_content = contentRt;
    view->m_listType = type;
    view->m_spacing = spacing;
    view->m_count = count;
    view->m_useOptimized = optimised;
    // Runs while the root is still inactive, so changes to fields or to the cell template are
    // there before the first layout.
    if (configure) configure(*view);
    root->SetActive(true);
    return view;
  }
  static std::vector<int> Live(CUIListView* view) {
    std::vector<int> out;
    for (CUIListCell* c : view->usedCells()) out.push_back(c->m_index);
    // Reuse puts cells into the used list out of index order, so they are sorted before they are
    // compared.
    std::sort(out.begin(), out.end());
    return out;
  }
  static std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
  }
  static Vector2 PositionOf(CUIListCell* c) { return c->GetComponent<engine::RectTransform>()->anchoredPosition(); }
  static Vector2 SizeOf(CUIListCell* c) { return c->GetComponent<engine::RectTransform>()->sizeDelta(); }
  static void ScrollTo(CUIListView* view, Vector2 p) {
    view->m_pivot->SetAnchoredPosition(p);
    // Calls the frame step directly, so tests of recycling need no engine frames.
    view->CustomUpdate();
  }

  engine::Canvas* canvas = nullptr;
  std::vector<std::string> errors;
};

// The second cell is 80 by 40 although the template is 50 by 50, so both axes come from the list
// of sizes.
TEST_F(ListViewTest, CellsTakeTheirListedSizesAndTheContentKeepsItsOwnSize) {
  // Makes a new vector for each case, so no case can see changes made to another's sizes.
  auto sizes = [] {
    return std::make_shared<std::vector<Vector2>>(std::vector<Vector2>{{100, 20}, {80, 40}, {60, 10}});
  };
  struct Case {
    const char* what;
    Type type;
    int amount;
    std::vector<Vector2> positions;
    Vector2 contentSize;
    std::size_t errorLines;
  };
  // In the column the tops follow from heights 20 and 40 with a spacing of 5: 0, -25, -70, and the
  // last cell ends at 80. The width is that of the widest cell, 100. In the row the left edges are
  // 0, 100 + 5 = 105 and 105 + 80 + 5 = 190, and the end is 250.
  const Case cases[] = {
      {"column", Type::Vertical, 3, {{0, 0}, {0, -25}, {0, -70}}, {100, 80}, 0},
      {"row", Type::Horizontal, 3, {{0, 0}, {105, 0}, {190, 0}}, {250, 40}, 0},
      // The listed sizes win over the amount, with an error line.
      {"more asked than listed", Type::Vertical, 5, {{0, 0}, {0, -25}, {0, -70}}, {100, 80}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Errors pile up over the whole test, so they are emptied for each case.
    errors.clear();
    CUIListView* view = Make(c.type, {300, 200}, {50, 50}, {5, 5}, 0, false);
    view->SetCount(c.amount, sizes());
    EXPECT_EQ(view->GetElementAmount(), 3);
    ASSERT_EQ(view->usedCells().size(), 3u);
    for (int i = 0; i < 3; ++i) {
      CUIListCell* cell = view->GetElemenet(i);
      EXPECT_EQ(PositionOf(cell), c.positions[static_cast<std::size_t>(i)]);
      EXPECT_EQ(cell->sceneObject()->name(), "cell_" + std::to_string(i));
    }
    EXPECT_EQ(SizeOf(view->GetElemenet(1)), (Vector2{80, 40}));
    EXPECT_EQ(view->GetContentSize(), c.contentSize);
    EXPECT_EQ(view->m_content->sizeDelta(), c.contentSize);
    ASSERT_EQ(errors.size(), c.errorLines);
    if (c.errorLines) {
      EXPECT_EQ(errors[0], "count不一致");
    }
  }
}

// Unused cells form a stack. Shrinking from 4 to 2 pushes all four in order and takes two back
// from the top, so index 0 gets the cell that had index 3 and index 1 the one that had index 2.
TEST_F(ListViewTest, TheCellsRecycledLastAreReusedFirst) {
  CUIListView* view = Make(Type::Vertical, {300, 200}, {100, 50}, {0, 0}, 4, false);
  const std::vector<CUIListCell*> first = view->usedCells();
  ASSERT_EQ(first.size(), 4u);
  view->SetCount(2);
  EXPECT_EQ(view->usedCells(), (std::vector<CUIListCell*>{first[3], first[2]}));
  EXPECT_EQ(view->unusedCells(), (std::vector<CUIListCell*>{first[0], first[1]}));
  for (CUIListCell* c : {first[0], first[1]}) EXPECT_FALSE(c->sceneObject()->activeSelf());
  for (CUIListCell* c : {first[2], first[3]}) EXPECT_TRUE(c->sceneObject()->activeSelf());
  // A reused cell must take over the name and place of its new index.
  EXPECT_EQ(first[3]->sceneObject()->name(), "cell_0");
  EXPECT_EQ(PositionOf(first[2]), (Vector2{0, -50}));
  EXPECT_EQ(view->m_content->sceneObject()->childCount(), 4u);
}

// Rows are 60 apart in a 200 high view, so at most four are live at these stops and four cell
// objects have to be enough for 100 rows.
TEST_F(ListViewTest, OptimisedViewsKeepOnlyVisibleCellsWhileThePivotMoves) {
  CUIListView* view = Make(Type::Vertical, {300, 200}, {100, 50}, {10, 10}, 100, true);
  int announced = 0;
  // Added after Make, so only announcements made while scrolling are counted.
  view->onInitElement.Add([&](CUIListView*, int, CUIListCell*) { ++announced; });
  const Vector2 contentAt = view->m_content->anchoredPosition();
  struct Stop {
    float y;
    std::vector<int> live;
  };
  for (const Stop& s : {Stop{0, Range(0, 3)}, Stop{130, Range(2, 5)}, Stop{5000, Range(83, 86)}, Stop{0, Range(0, 3)}}) {
    SCOPED_TRACE(s.y);
    ScrollTo(view, {0, s.y});
    EXPECT_EQ(Live(view), s.live);
    for (CUIListCell* c : view->usedCells()) {
      EXPECT_EQ(PositionOf(c), (Vector2{0, -60.0f * static_cast<float>(c->m_index)}));
      EXPECT_EQ(view->GetElemenet(c->m_index), c);
    }
    for (CUIListCell* c : view->unusedCells()) EXPECT_FALSE(c->sceneObject()->activeSelf());
    // A second step at the same position must not announce anything, as the pivot has not moved.
    const int before = announced;
    view->CustomUpdate();
    EXPECT_EQ(announced, before);
  }
  EXPECT_EQ(view->m_content->sceneObject()->childCount(), 4u);
  EXPECT_EQ(view->m_content->anchoredPosition(), contentAt);  // only the pivot moves
  // One row down: the cells of 0 and 1 go on the stack in that order; 4 takes 1's.
  CUIListCell* ofOne = view->GetElemenet(1);
  // Both cells are looked up before the scroll, because afterwards indices 0 and 1 have none.
  CUIListCell* ofZero = view->GetElemenet(0);
  ScrollTo(view, {0, 130});
  EXPECT_EQ(view->GetElemenet(4), ofOne);
  EXPECT_EQ(view->GetElemenet(5), ofZero);
  // The dragged cell stays.
  view->SetCurrentDraggedElementIndex(2);
  ScrollTo(view, {0, 400});
  EXPECT_EQ(Live(view), (std::vector<int>{2, 6, 7, 8, 9, 10}));
}

// Ten rows of 50 with nine gaps of 10 make the content 590 high. Row 5 ends at 350, so it needs a
// shift of 350 - 200 = 150 to come into view.
TEST_F(ListViewTest, ScrollingIntoViewMovesThePivotAndCentringShiftsIt) {
  CUIListView* view = Make(Type::Vertical, {300, 200}, {100, 50}, {10, 10}, 10, true);
  const Vector2 contentAt = view->m_content->anchoredPosition();
  view->MoveElementInScrollArea(5, false);
  // The move is animated, so frames have to run before the pivot can be compared with its target.
  for (int i = 0; i < 4; ++i) engine::Engine::Instance().Frame(0.1);
  EXPECT_EQ(view->m_pivot->anchoredPosition(), (Vector2{0, 150}));
  EXPECT_EQ(view->m_content->anchoredPosition(), contentAt);
  // The immediate form must land without a frame in between.
  view->MoveElementInScrollArea(0, true);
  EXPECT_EQ(view->m_pivot->anchoredPosition(), (Vector2{0, 0}));
  // A nudge far past the end stops where the last row meets the lower edge of the view.
  view->MoveContent({0, 1000});
  EXPECT_EQ(view->m_pivot->anchoredPosition(), (Vector2{0, 590 - 200}));
  view->ResetContentPosition();
  EXPECT_EQ(view->m_pivot->anchoredPosition(), (Vector2{0, 0}));

  struct Centre {
    bool bothSides;
    Vector2 position;
  };
  // Two rows are 110 high, so y is (110 - 200) / 2 = -45. With both sides centred, the width of
  // 100 in 300 also gives x = (300 - 100) / 2 = 100.
  for (const Centre& c : {Centre{false, {0, -45}}, Centre{true, {100, -45}}}) {
    SCOPED_TRACE(c.bothSides);
    CUIListView* shortView = Make(Type::Vertical, {300, 200}, {100, 50}, {10, 10}, 2, false, [&](CUIListView& v) {
      v.m_autoCenteredElements = true;
      v.m_autoCenteredBothSides = c.bothSides;
    });
    EXPECT_EQ(shortView->GetContentSize(), (Vector2{100, 110}));  // not enlarged to the view
    EXPECT_EQ(shortView->m_pivot->anchoredPosition(), c.position);
    EXPECT_FALSE(shortView->IsNeedScroll());
  }
}

// Selects cell 0 first, so that the cell's own selection has an earlier one to replace.
TEST_F(ListViewTest, ACellSelectsItselfInItsListView) {
  CUIListView* view = Make(Type::Horizontal, {300, 200}, {100, 50}, {10, 10}, 3, false);
  auto* first = static_cast<RecordingCell*>(view->GetElemenet(0));
  auto* second = static_cast<RecordingCell*>(view->GetElemenet(1));
  view->SelectElement(0, false);
  // Cleared after that first selection, so the records below hold only what selecting cell 1
  // causes.
  first->shown.clear();
  second->shown.clear();
  int raised = 0;
  second->onSelected.Add([&] { ++raised; });
  // The cell has to find its list view by itself: the old cell hears false, the new one hears
  // true, and its event is raised once.
  second->OnSelected(nullptr);
  EXPECT_EQ(view->GetSelectedIndex(), 1);
  EXPECT_EQ(view->GetLastSelectedIndex(), 0);
  EXPECT_EQ(first->shown, (std::vector<bool>{false}));
  EXPECT_EQ(second->shown, (std::vector<bool>{true}));
  EXPECT_EQ(raised, 1);
  // Cells belong to the list view, not to a CUIList, and know their index.
  EXPECT_EQ(second->listView(), view);
  EXPECT_FALSE(second->belongedList());
  EXPECT_EQ(second->indexInList(), 1);

  // Cells asking for a pointer state script get one.
  CUIListView* scripted = Make(Type::Vertical, {300, 200}, {100, 50}, {10, 10}, 2, false, [](CUIListView& v) {
    v.m_cellTemplate->GetComponent<CUIListCell>()->m_autoAddUIEventScript = true;
  });
  for (CUIListCell* c : scripted->usedCells())
    EXPECT_EQ(c->sceneObject()->GetComponents<Framework::CUIEventScript>().size(), 1u);
  // The view built earlier did not ask for the script, so its cells must have none.
  EXPECT_TRUE(first->sceneObject()->GetComponents<Framework::CUIEventScript>().empty());
}

// Without a cell template the owner is still told of each index, with a null cell.
TEST_F(ListViewTest, LookUpsWithoutCellsFindNothing) {
  int announced = 0;
  CUIListView* view = Make(Type::Vertical, {300, 200}, {100, 50}, {10, 10}, 0, false, {}, false);
  view->onInitElement.Add([&](CUIListView*, int, CUIListCell* c) {
    EXPECT_EQ(c, nullptr);
    ++announced;
  });
  view->SetCount(3);
  EXPECT_EQ(announced, 3);
  // Includes one index on each side of the valid range 0 to 2. None of them has a cell, so the
  // moves must leave the pivot at its start.
  for (int i : {-1, 0, 2, 3}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(view->GetElemenet(i), nullptr);
    EXPECT_FALSE(view->IsElementInScrollArea(i));
    view->MoveElementInScrollArea(i, true);
  }
  EXPECT_EQ(view->GetMaxIndexInScrollArea(), -1);
  EXPECT_EQ(view->m_pivot->anchoredPosition(), (Vector2{0, 0}));
}

}  // namespace
