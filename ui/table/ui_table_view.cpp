/*
 * Shows a long grid of items in a scroll view with cells only for the lines in or near view. A new
 * count, a refresh or a scroll recomputes the grid at once in DoCalculateLayout and marks the
 * table dirty; the next Update runs DoLayout, which turns the scroll position into an index range.
 * Cells outside the range move to a list of parked ones, and free indices take a parked cell or
 * get a new one from the owner through onInitItem. Each cell's index ties it to its place, so the
 * table writes it after every fill.
 */
#include "ui/table/ui_table_view.h"

#include <algorithm>
#include <cmath>

#include "core/log/log.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"
#include "engine/ui/scroll_rect.h"

namespace UGUI {

using engine::Vector2;

namespace {

// v within [1, n], and 0 when n is 0.
int ClampToCount(int v, int n) {
  if (v < 1) return 1;
  return v > n ? n : v;
}

// Rounds up, so a partly filled last line counts: 10 items at 3 a line give 4.
int Lines(int n, int perLine) {
  return perLine > 0 ? static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(perLine))) : 0;
}

}  // namespace

// The object is neither hidden nor destroyed, only moved away, so a new position is enough to
// bring it back.
void CTableCell::Deactive() {
  if (engine::RectTransform* rt = trans.Get()) rt->SetAnchoredPosition({10000, 10000});
}

void CUITableView::Register() {
  engine::RegisterComponentType<CUITableView>(
      "CUITableView", engine::Field("m_ScrollView", &CUITableView::m_ScrollView),
      engine::Field("m_StartCorner", &CUITableView::m_StartCorner),
      engine::Field("m_StartAxis", &CUITableView::m_StartAxis), engine::Field("m_CellSize", &CUITableView::m_CellSize),
      engine::Field("m_Spacing", &CUITableView::m_Spacing), engine::Field("m_Constraint", &CUITableView::m_Constraint),
      engine::Field("m_ConstraintCount", &CUITableView::m_ConstraintCount),
      engine::Field("m_CachaeSize", &CUITableView::m_CachaeSize), engine::Field("m_Padding", &CUITableView::padding_),
      engine::Field("m_ChildAlignment", &CUITableView::childAlignment_));
}

void CUITableView::Awake() {
  // Registered fields are bound to the members directly, not through the setters, so the lower
  // bounds are applied here again.
  m_ConstraintCount = std::max(1, m_ConstraintCount);
  m_CachaeSize = std::max(0, m_CachaeSize);
  if (!m_ScrollView) m_ScrollView = GetComponentInParent<engine::ScrollRect>(true);
  if (engine::ScrollRect* view = m_ScrollView.Get())
    view->onValueChanged.Add(engine::Delegate<void(Vector2)>::Keyed(this, "CUITableView.OnScrollChanged",
                                                                    [this](Vector2 v) { OnScrollChanged(v); }));
}

void CUITableView::OnDestroy() {
  // The empty lambda is never meant to run: owner and name form the key that matches the delegate
  // added in Awake, so the two must stay the same.
  if (engine::ScrollRect* view = m_ScrollView.Get())
    view->onValueChanged.Remove(
        engine::Delegate<void(Vector2)>::Keyed(this, "CUITableView.OnScrollChanged", [](Vector2) {}));
}

engine::ScrollRect* CUITableView::ScrollView() const { return m_ScrollView.Get(); }

void CUITableView::SetScrollView(engine::ScrollRect* view) {
  engine::Ref<engine::ScrollRect> ref(view);
  SetTableProperty(m_ScrollView, ref);
}

// Null without a scroll view; the callers then take the view's size as zero.
engine::RectTransform* CUITableView::scrollRectTrans() const {
  engine::ScrollRect* view = m_ScrollView.Get();
  return view ? view->GetComponent<engine::RectTransform>() : nullptr;
}

void CUITableView::Update() {
  // DoLayout calls owner code, which could lead back here; the flag keeps a second layout from
  // changing the cell lists during the first.
  if (!m_isDirty || m_isDoLayouting) return;
  m_isDoLayouting = true;
  try {
    DoLayout();
  } catch (...) {
    // Left set, the flag would block every later Update. The table is still dirty, so the next one
    // tries again.
    m_isDoLayouting = false;
    throw;
  }
  m_isDoLayouting = false;
}

// The content has its new size on return, but cells change only in the next Update, so several
// calls in one frame cost one cell pass.
void CUITableView::SetItemCount(int count) {
  m_needUpdateItem = true;
  m_itemCount = count;
  m_isDirty = true;
  DoCalculateLayout();
}

void CUITableView::UpdateItems() {
  m_isDirty = true;
  m_needUpdateItem = true;
  DoCalculateLayout();
}

void CUITableView::UpdateLayout() {
  m_isDirty = true;
  DoCalculateLayout();
}

// The passed value is not needed, as DoLayout reads the scroll position from the view itself.
void CUITableView::OnScrollChanged(Vector2 /*value*/) {
  if (engine::RectTransform* own = rectTransform()) m_lastPosition = own->anchoredPosition();
  m_isDirty = true;
  DoCalculateLayout();
}

// Works out columns, rows, content size and start offset from the settings, the view and the item
// count. It touches no cells and leaves the table dirty.
void CUITableView::DoCalculateLayout() {
  engine::RectTransform* view = scrollRectTrans();
  const Vector2 v = view ? view->rect().size() : Vector2{};
  m_contentSize = v;
  const Vector2 cell{m_CellSize.x <= 0 ? v.x : m_CellSize.x, m_CellSize.y <= 0 ? v.y : m_CellSize.y};
  const int n = std::max(m_itemCount, 0);
  int x = 1, y = 1;
  switch (m_Constraint) {
    case Constraint::FixedColumnCount:
      x = m_ConstraintCount;
      // The small subtraction keeps a quotient just above a whole number from adding a row: 4
      // items in 2 columns give 1.999 and so 2 rows, 5 give 2.499 and so 3.
      y = static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(x) - 0.001f));
      break;
    case Constraint::FixedRowCount:
      y = m_ConstraintCount;
      x = static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(y) - 0.001f));
      break;
    case Constraint::Flexible:
      // A line of k cells has k - 1 gaps, so one spacing is added to the room first: width 320,
      // cells of 100 and spacing 10 give 330 / 110 = 3. The 0.001 lets an exact fit survive
      // rounding.
      x = std::max(1, static_cast<int>(std::floor((v.x - static_cast<float>(padding_.horizontal()) + m_Spacing.x + 0.001f) /
                                                  (cell.x + m_Spacing.x))));
      y = std::max(1, static_cast<int>(std::floor((v.y - static_cast<float>(padding_.vertical()) + m_Spacing.y + 0.001f) /
                                                  (cell.y + m_Spacing.y))));
      break;
  }
  if (m_StartAxis == Axis::Horizontal) {
    // The capacity of a line is kept apart from the columns in use: 2 items where 3 fit give 3
    // here and 2 in m_numOfX.
    cellsPerMainAxis = x;
    m_numOfX = ClampToCount(x, n);
    m_numOfY = Lines(n, cellsPerMainAxis);
  } else {
    cellsPerMainAxis = y;
    m_numOfY = ClampToCount(y, n);
    m_numOfX = Lines(n, cellsPerMainAxis);
  }
  const Vector2 required{m_Spacing.x * static_cast<float>(m_numOfX - 1) + cell.x * static_cast<float>(m_numOfX),
                         m_Spacing.y * static_cast<float>(m_numOfY - 1) + cell.y * static_cast<float>(m_numOfY)};
  // Only the direction in which lines are added can grow, and never below the view's size; the
  // other keeps the view's.
  if (m_StartAxis == Axis::Vertical)
    m_contentSize.x = std::max(v.x, required.x + static_cast<float>(padding_.horizontal()));
  else
    m_contentSize.y = std::max(v.y, required.y + static_cast<float>(padding_.vertical()));
  if (engine::RectTransform* own = rectTransform()) {
    own->SetSizeWithCurrentAnchors(0, m_contentSize.x);
    own->SetSizeWithCurrentAnchors(1, m_contentSize.y);
  }
  SetLayoutInputForAxis(m_contentSize.x, m_contentSize.x, 1, 0);
  SetLayoutInputForAxis(m_contentSize.y, m_contentSize.y, 1, 1);
  m_cellStartOffset = {GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  m_isDirty = true;
}

// Gives the offset from the left and top edges. Column and row are counted from the start corner
// and then mirrored: with LowerRight, 2 columns and 5 rows, item 3 goes from column 1, row 1 to
// column 0, row 3.
Vector2 CUITableView::CellPosition(int index) const {
  engine::RectTransform* view = scrollRectTrans();
  const Vector2 v = view ? view->rect().size() : Vector2{};
  const Vector2 cell{m_CellSize.x <= 0 ? v.x : m_CellSize.x, m_CellSize.y <= 0 ? v.y : m_CellSize.y};
  const int per = std::max(cellsPerMainAxis, 1);
  int column = m_StartAxis == Axis::Horizontal ? index % per : index / per;
  int row = m_StartAxis == Axis::Horizontal ? index / per : index % per;
  if (m_StartCorner == Corner::UpperRight || m_StartCorner == Corner::LowerRight) column = m_numOfX - 1 - column;
  if (m_StartCorner == Corner::LowerLeft || m_StartCorner == Corner::LowerRight) row = m_numOfY - 1 - row;
  return {m_cellStartOffset.x + (cell.x + m_Spacing.x) * static_cast<float>(column),
          m_cellStartOffset.y + (cell.y + m_Spacing.y) * static_cast<float>(row)};
}

void CUITableView::DoLayout() {
  // Settings or the view's size may have changed since the table was marked dirty, so the grid is
  // computed afresh.
  DoCalculateLayout();
  engine::RectTransform* own = rectTransform();
  if (!own) return;
  const Vector2 ownSize = own->rect().size();
  if ((m_StartAxis == Axis::Horizontal && ownSize.x == 0) || (m_StartAxis == Axis::Vertical && ownSize.y == 0))
    return;  // stays dirty and tries again next frame

  engine::RectTransform* view = scrollRectTrans();
  engine::ScrollRect* scroll = m_ScrollView.Get();
  const Vector2 v = view ? view->rect().size() : Vector2{};
  const Vector2 cell{m_CellSize.x <= 0 ? v.x : m_CellSize.x, m_CellSize.y <= 0 ? v.y : m_CellSize.y};
  const float cache = static_cast<float>(m_CachaeSize);
  const int n = std::max(m_itemCount, 0);
  int start = 0, end = 0;
  if (n > 0) {
    int first = 0, endLine = 0, perLine = 0;
    if (m_StartAxis == Axis::Vertical) {
      const float hidden = m_contentSize.x - v.x;
      // How far the content has moved, from 0 to the hidden width; content that fits the view does
      // not scroll.
      const float position = hidden > 0 && scroll ? hidden * scroll->horizontalNormalizedPosition() : 0;
      const float pitch = cell.x + m_Spacing.x;
      perLine = m_numOfY;
      if (pitch > 0) {
        first = std::max(0, static_cast<int>(std::floor((position - cache - m_cellStartOffset.x) / pitch)));
        endLine =
            std::min(m_numOfX, static_cast<int>(std::ceil((m_cellStartOffset.x + position + v.x + cache) / pitch)));
      } else {
        endLine = m_numOfX;
      }
    } else {
      const float hidden = m_contentSize.y - v.y;
      // The vertical position is 1 at the top, so it is turned round: 3000 hidden at 0.95 means
      // 150 scrolled.
      const float position = hidden > 0 && scroll ? hidden * (1 - scroll->verticalNormalizedPosition()) : 0;
      const float pitch = cell.y + m_Spacing.y;
      // This is less than cellsPerMainAxis only when all items fit on one line, so line times
      // perLine is still the line's first index.
      perLine = m_numOfX;
      // Whole lines from the one the window's top edge cuts to the one its bottom edge
      // cuts, so a line only partly in view is shown too.
      if (pitch > 0) {
        first = std::max(0, static_cast<int>(std::floor((position - cache - m_cellStartOffset.y) / pitch)));
        endLine =
            std::min(m_numOfY, static_cast<int>(std::ceil((position + v.y + cache - m_cellStartOffset.y) / pitch)));
      } else {
        endLine = m_numOfY;
      }
    }
    start = std::clamp(perLine * first, 0, n - 1);
    end = std::clamp(perLine * endLine, start + 1, n);
  }

  // Cells leaving the window are parked; the ones staying are refilled when asked, and
  // placed again, since the grid may have changed under them.
  for (std::size_t i = m_useItemTrans.size(); i-- > 0;) {
    std::shared_ptr<CTableCell> kept = m_useItemTrans[i];
    const int index = kept->index;
    if (index < start || index >= end) {
      m_unUseItemTrans.push_back(kept);
      kept->Deactive();
      m_useItemTrans.erase(m_useItemTrans.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Scrolling does not set the refill flag, so a cell that stays in the window keeps its
    // content.
    if (m_needUpdateItem && onInitItem) {
      onInitItem(kept, index, cellsPerMainAxis);
      if (!kept) kept = m_useItemTrans[i];  // the owner dropped it: keep the one we had
      kept->index = index;
      m_useItemTrans[i] = kept;
    }
    const Vector2 p = CellPosition(index);
    SetChildAlongAxis(kept->trans.Get(), 0, p.x, cell.x);
    SetChildAlongAxis(kept->trans.Get(), 1, p.y, cell.y);
  }

  for (int index = start; index < end; ++index) {
    const bool shown = std::any_of(m_useItemTrans.begin(), m_useItemTrans.end(),
                                   [index](const std::shared_ptr<CTableCell>& c) { return c->index == index; });
    if (shown) continue;
    std::shared_ptr<CTableCell> item;
    if (!m_unUseItemTrans.empty()) {
      // The cell parked last comes back first.
      item = m_unUseItemTrans.back();
      m_unUseItemTrans.pop_back();
    }
    // A reused cell still shows its former item, so the owner must overwrite it; an empty one asks
    // the owner to make a cell.
    if (onInitItem) onInitItem(item, index, cellsPerMainAxis);
    if (!item) {
      LOG::Error("没有创建item接口");
      // The index stays empty until another layout runs, as the table is marked done below all the
      // same.
      continue;
    }
    item->index = index;
    m_useItemTrans.push_back(item);
    const Vector2 p = CellPosition(index);
    SetChildAlongAxis(item->trans.Get(), 0, p.x, cell.x);
    SetChildAlongAxis(item->trans.Get(), 1, p.y, cell.y);
  }

  m_lastMinIndex = start;
  m_lastMaxIndex = end;
  // Cleared only at the end, so a layout cut short by an exception is repeated with its refill.
  m_needUpdateItem = false;
  m_isDirty = false;
}

}  // namespace UGUI
