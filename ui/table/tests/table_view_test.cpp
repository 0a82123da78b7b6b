/*
 * Runs a table view inside a scroll view, frame by frame, and checks the grid numbers, which
 * indices hold cells, where those cells sit and how often the owner is called. The fixture's
 * callback notes each fill and makes a cell only when it is handed none, so the number made can be
 * compared with the cells in use and parked. The tests change a setting or the scroll position,
 * run frames so that the pending layout takes place, and only then look at the table.
 */
#include <algorithm>
#include <map>
#include <memory>

#include "engine/frame/engine.h"
#include "engine/log/log_store.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/tests/ui_test_support.h"
#include "engine/ui/text.h"
#include "ui/table/table_types.h"
#include "ui/table/table_view_demo.h"
#include "ui/table/ui_table_view.h"

namespace {

using engine::Vector2;
using UGUI::CTableCell;
using UGUI::CUITableView;

// A 300 x 400 scroll view whose content is the table, and an owner that makes a cell
// object per missing cell and notes every fill.
class TableTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    UGUI::RegisterTableTypes();
    canvas = MakeCanvas("Canvas");
    engine::SceneObject* view = engine::SceneObject::Create("Scroll", canvas->sceneObject());
    view->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 400});
    scroll = view->AddComponent<engine::ScrollRect>();
    // Without inertia the content stays where ScrollTo puts it between frames.
    scroll->SetInertia(false);
    engine::SceneObject* c = engine::SceneObject::Create("Content", view);
    content = c->AddComponent<engine::RectTransform>();
    // With anchors and pivot at the upper left, a positive y moves the content up: y 150 hides its
    // first 150 units.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({0, 1});
    content->SetPivot({0, 1});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    // The table sits below the scroll rect and is given no view, so Awake has to find it among the
    // parents.
    table = c->AddComponent<CUITableView>();
    table->onInitItem = [this](std::shared_ptr<CTableCell>& cell, int index, int cellNum) {
      fills.push_back(index);
      perLine = cellNum;
      // Returns without touching the cell, so the index stays empty only if no parked cell was
      // handed in.
      if (index == refuse) return;
      if (!cell) {
        engine::SceneObject* o = engine::SceneObject::Create("Cell", table->sceneObject());
        auto* rt = o->AddComponent<engine::RectTransform>();
        // With this pivot a cell's anchored position is its upper left corner, which is the point
        // Grid returns.
        rt->SetPivot({0, 1});
        cell = std::make_shared<CTableCell>(index, rt);
        ++made;
      }
    };
  }
  void Frame() { engine::Engine::Instance().Frame(1.0 / 60); }
  // Moves the content as a drag would; the view reports it late in the frame and the
  // table lays out in the next frame's step.
  void ScrollTo(Vector2 p) {
    content->SetAnchoredPosition(p);
    Frame();
    Frame();
  }
  std::vector<int> InUse() const {
    std::vector<int> out;
    for (const auto& c : table->GetItems()) out.push_back(c->index);
    // New cells are appended whichever way the window moved, so the table's list need not be in
    // index order.
    std::sort(out.begin(), out.end());
    return out;
  }
  static std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i < to; ++i) out.push_back(i);
    return out;
  }
  // Every cell in use sits in its grid place, as (left, -top) from the content's corner.
  void ExpectPlaced(const std::function<Vector2(int)>& place) {
    for (const auto& c : table->GetItems()) {
      SCOPED_TRACE(c->index);
      EXPECT_EQ(c->trans->anchoredPosition(), place(c->index));
    }
    // Parked cells must sit at the spot where Deactive puts them, outside the grid.
    for (const auto& c : table->parkedCells()) EXPECT_EQ(c->trans->anchoredPosition(), (Vector2{10000, 10000}));
  }
  static Vector2 Grid(int column, int row, Vector2 pitch = {100, 100}) {
    // Rows count downwards while y points up: column 2, row 1 at the default pitch is (200, -100).
    return {pitch.x * static_cast<float>(column), -pitch.y * static_cast<float>(row)};
  }

  engine::Canvas* canvas = nullptr;
  engine::ScrollRect* scroll = nullptr;
  engine::RectTransform* content = nullptr;
  CUITableView* table = nullptr;
  std::vector<int> fills;
  // perLine holds the cellNum of the latest fill; -1 in refuse matches no index, so nothing is
  // refused by default.
  int perLine = -1, made = 0, refuse = -1;
};

TEST_F(TableTest, GeometryFollowsTheConstraintAxisAndCellSize) {
  struct Case {
    const char* what;
    std::function<void()> configure;
    int items;
    int columns, rows, perLine;
    Vector2 contentSize;
  };
  // The 300 wide view holds three 100 wide cells, so 10 items need ceil(10 / 3) = 4 rows, and 100
  // items need 34 rows, 3400 high. A grid shorter than the view keeps the view's 400.
  const Case cases[] = {
      {"as many as fit", [] {}, 10, 3, 4, 3, {300, 400}},
      {"fixed columns, odd", [this] { table->SetConstraint(CUITableView::Constraint::FixedColumnCount); }, 5, 2, 3, 2,
       {300, 400}},
      {"fixed columns, even", [this] { table->SetConstraint(CUITableView::Constraint::FixedColumnCount); }, 4, 2, 2, 2,
       {300, 400}},
      {"fewer items than a row", [] {}, 2, 2, 1, 3, {300, 400}},
      {"a long list grows the content", [] {}, 100, 3, 34, 3, {300, 3400}},
      {"a zero width is the view's", [this] { table->SetCellSize({0, 50}); }, 3, 1, 3, 1, {300, 400}},
      {"by columns, scrolling sideways",
       [this] {
         // Four cells fit the height of 400, so 20 items make 5 columns and the content grows
         // sideways to 500.
         table->SetStartAxis(CUITableView::Axis::Vertical);
         scroll->SetVertical(false);
       },
       20, 5, 4, 4, {500, 400}},
      {"fixed rows", [this] { table->SetConstraint(CUITableView::Constraint::FixedRowCount); table->SetConstraintCount(3); },
       7, 3, 3, 3, {300, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The table's settings go back to the same start for each case, so one case's configuration
    // does not leak into the next; the count of 2 is what the fixed column cases use.
    table->SetStartAxis(CUITableView::Axis::Horizontal);
    table->SetConstraint(CUITableView::Constraint::Flexible);
    table->SetConstraintCount(2);
    table->SetCellSize({100, 100});
    c.configure();
    table->SetItemCount(c.items);
    Frame();
    EXPECT_EQ(table->numOfX(), c.columns);
    EXPECT_EQ(table->numOfY(), c.rows);
    EXPECT_EQ(table->cellsPerLine(), c.perLine);
    EXPECT_EQ(table->contentSize(), c.contentSize);
    // The computed size must also reach the rect transform, since that is what the scroll view
    // moves.
    EXPECT_EQ(content->rect().size(), c.contentSize);
    EXPECT_EQ(table->preferredHeight(), c.contentSize.y);
  }
  // Values out of range are raised to the lowest allowed; a constraint count of 0 would otherwise
  // become a divisor.
  table->SetConstraintCount(0);
  EXPECT_EQ(table->constraintCount(), 1);
  table->SetCachaeSize(-5);
  EXPECT_EQ(table->CachaeSize(), 0);
}

TEST_F(TableTest, OnlyTheWindowHasCellsWhileScrollingAndParkedCellsAreReusedLastFirst) {
  struct Stop {
    const char* what;
    int cache;
    float y;
    // For y 150 without a margin the rows run from floor(1.5) = 1 up to, not including, ceil(5.5)
    // = 6, which gives items 3 to 17.
    std::vector<int> inUse;
  };
  // 34 rows of three, 100 high, in a 400 high view.
  const Stop stops[] = {
      {"top", 0, 0, Range(0, 12)},
      {"a row cut at the top is shown", 0, 150, Range(3, 18)},
      {"a row cut at the bottom is shown", 0, 50, Range(0, 15)},
      {"the cache margin adds a row each side", 100, 150, Range(0, 21)},
      {"the end", 100, 3000, Range(87, 100)},
      {"back to the top", 0, 0, Range(0, 12)},
  };
  table->SetItemCount(100);
  Frame();
  for (const Stop& s : stops) {
    SCOPED_TRACE(s.what);
    table->SetCachaeSize(s.cache);
    ScrollTo({0, s.y});
    EXPECT_EQ(InUse(), s.inUse);
    ExpectPlaced([](int i) { return Grid(i % 3, i / 3); });
    // No cell gets lost or is held twice: those in use and those parked add up to the number made.
    EXPECT_EQ(static_cast<int>(table->GetItems().size() + table->parkedCells().size()), made);
  }
  EXPECT_EQ(made, 21);  // the largest window
  EXPECT_EQ(perLine, 3);

  // From the top down by one row: the cells of 0, 1, 2 are parked (2 first, 0 last) and
  // the one parked last is the first to come back.
  table->SetCachaeSize(0);
  // The last stop parked all of 87 to 99 and filled 0 to 11 in order, so the list is ascending
  // here. Parking walks it from the end, which leaves the cell of item 0 on top of the parked
  // ones.
  ScrollTo({0, 0});
  std::map<int, engine::RectTransform*> before;
  // The rect transform identifies the object, so the maps show which object serves which index
  // before and after the move.
  for (const auto& c : table->GetItems()) before[c->index] = c->trans.Get();
  ScrollTo({0, 100});
  std::map<int, engine::RectTransform*> after;
  for (const auto& c : table->GetItems()) after[c->index] = c->trans.Get();
  EXPECT_EQ(after[12], before[0]);
  EXPECT_EQ(after[13], before[1]);
  EXPECT_EQ(after[14], before[2]);
}

TEST_F(TableTest, KeptCellsMoveWhenTheGridChanges) {
  table->SetItemCount(10);
  Frame();
  ExpectPlaced([](int i) { return Grid(i % 3, i / 3); });
  table->SetCellSize({90, 100});
  Frame();
  ExpectPlaced([](int i) { return Grid(i % 3, i / 3, {90, 100}); });
  table->SetConstraint(CUITableView::Constraint::FixedColumnCount);
  Frame();
  ExpectPlaced([](int i) { return Grid(i % 2, i / 2, {90, 100}); });
  table->SetStartCorner(CUITableView::Corner::LowerRight);
  Frame();
  // In a grid of two columns and five rows, item 0 lands in column 1, row 4, at (90, -400).
  ExpectPlaced([](int i) { return Grid(1 - i % 2, 4 - i / 2, {90, 100}); });
  // Five rows are more than the 400 high view shows, so two cells end up parked, and none is made
  // beyond the first ten.
  EXPECT_EQ(made, 10);
}

TEST_F(TableTest, FillsFollowCountsAndRefreshesAndAMissingCellIsReported) {
  table->SetItemCount(6);
  Frame();
  EXPECT_EQ(fills, Range(0, 6));
  // Scrolling or a layout change fills nothing that is kept.
  fills.clear();
  // Marks the layout dirty without asking for a refill, so the kept cells are only placed again.
  table->UpdateLayout();
  Frame();
  EXPECT_TRUE(fills.empty());
  // A new count over the same window refills every visible cell once; so does UpdateItems.
  for (const std::function<void()>& refresh :
       {std::function<void()>([this] { table->SetItemCount(6); }), std::function<void()>([this] { table->UpdateItems(); })}) {
    fills.clear();
    refresh();
    Frame();
    // Kept cells are refilled from the end of the list backwards, so the order of the calls is not
    // the index order.
    std::sort(fills.begin(), fills.end());
    EXPECT_EQ(fills, Range(0, 6));
  }
  // Starting from the lower right corner, item 0 is in the last column of the last row.
  table->SetStartCorner(CUITableView::Corner::LowerRight);
  Frame();
  ExpectPlaced([](int i) { return Grid(2 - i % 3, 1 - i / 3); });

  // An owner that gives no cell for an index: an error for it, and the index stays empty.
  std::vector<std::string> errors;
  engine::LogStore::Instance().AddListener([&](const engine::LogEntry& e) {
    if (e.severity == engine::LogSeverity::Error) errors.push_back(e.message);
  });
  // Six cells are in use and none is parked, so the callback gets an empty cell for 7 and leaves
  // it empty.
  refuse = 7;
  table->SetItemCount(9);
  Frame();
  EXPECT_EQ(InUse(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 8}));
  // One layout gives one error: the table is no longer dirty afterwards and does not retry the gap
  // each frame.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("没有创建item接口"), std::string::npos);
  // No items: every cell is parked.
  table->SetItemCount(0);
  Frame();
  EXPECT_TRUE(table->GetItems().empty());
  // Nine items less the refused one.
  EXPECT_EQ(table->parkedCells().size(), 8u);
  // With no cell in use the place function is not called; only the check of the parked cells runs.
  ExpectPlaced([](int) { return Vector2{}; });
}

TEST_F(TableTest, TheDemoOwnerNamesItsCellsAndWritesTheirIndex) {
  engine::SceneObject* item = engine::SceneObject::Create("ItemPfb", canvas->sceneObject());
  item->AddComponent<engine::RectTransform>();
  engine::SceneObject* label = engine::SceneObject::Create("Text", item);
  label->AddComponent<engine::RectTransform>();
  label->AddComponent<engine::Text>();
  // Takes the fixture's callback away, so that cells can only come from the one the demo installs
  // in Start.
  table->onInitItem = nullptr;
  auto* demo = canvas->sceneObject()->AddComponent<UGUI::TableViewDemo>();
  demo->table = table;
  demo->count = 4;
  demo->itemPfb = item;
  Frame();  // the demo starts, the table lays out
  Frame();
  // The template itself is hidden while its copies are shown.
  EXPECT_FALSE(item->activeSelf());
  ASSERT_EQ(InUse(), Range(0, 4));
  for (const auto& c : table->GetItems()) {
    engine::SceneObject* o = c->trans->sceneObject();
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(o->name(), "Item_" + std::to_string(c->index));
    EXPECT_EQ(o->Find("Text")->GetComponent<engine::Text>()->text(), std::to_string(c->index));
    EXPECT_EQ(o->transform().parent(), &table->sceneObject()->transform());
  }
}

}  // namespace
