/*
 * Lays out a single column or row of cells and keeps cell objects for reuse. SetCount moves the
 * live cells to the spare list, then computes a rectangle per index and binds cells to them,
 * cloning the template when no spare is left. In optimised mode CustomUpdate compares the position
 * of m_pivot with the last one seen and, when it has moved, recycles cells that left the viewport
 * before filling the rectangles that entered it. Scrolling by code moves m_pivot too, so the cells
 * follow on the next update.
 */
#include "ui/list/ui_list_view.h"

#include <algorithm>

#include "core/log/log.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"
#include "engine/template/template.h"
#include "engine/tween/tweens.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "ui/form/ui_form.h"
#include "ui/list/ui_list_cell.h"

namespace UGUI {

using engine::Vector2;

void CUIListView::Register() {
  engine::RegisterComponentType<CUIListView>(
      "CUIListView", engine::Field("m_scrollRect", &CUIListView::m_scrollRect),
      engine::Field("m_scrollBar", &CUIListView::m_scrollBar),
      engine::Field("m_viewMask", &CUIListView::m_viewMask), engine::Field("m_content", &CUIListView::m_content),
      engine::Field("m_cellTemplate", &CUIListView::m_cellTemplate), engine::Field("m_pivot", &CUIListView::m_pivot),
      engine::Field("m_listType", &CUIListView::m_listType), engine::Field("m_count", &CUIListView::m_count),
      engine::Field("m_spacing", &CUIListView::m_spacing), engine::Field("m_layoutOffset", &CUIListView::m_layoutOffset),
      engine::Field("m_useOptimized", &CUIListView::m_useOptimized),
      engine::Field("m_autoCenteredElements", &CUIListView::m_autoCenteredElements),
      engine::Field("m_autoCenteredBothSides", &CUIListView::m_autoCenteredBothSides),
      engine::Field("m_fSpeed", &CUIListView::m_fSpeed));
}

void CUIListView::Initialize(CUIForm* formScript) {
  if (m_isInitialized) return;
  m_customUpdateFlags |= eUpdate;
  CUIComponent::Initialize(formScript);
  m_selectedCellIndex = -1;
  m_lastSelectedCellIndex = -1;
  m_currentDraggedElementIndex = -1;
  // A start value far from real positions, so that the first UpdateElementsScroll does not take
  // the pivot for unmoved and return early.
  m_contentLastAnchoredPosition = {16777215, 16777215};
  if (!m_scrollRect) m_scrollRect = GetComponentInChildren<engine::ScrollRect>(sceneObject());
  const bool horizontal = m_listType == enUIListType::Horizontal;
  if (horizontal)
    LOG::Assert(m_scrollRect.Get() != nullptr, "CUIListView {0}: a horizontal list view needs a scroll view", name());
  if (!m_scrollBar) m_scrollBar = GetComponentInChildren<engine::Scrollbar>(sceneObject());
  if (engine::Scrollbar* bar = m_scrollBar.Get())
    bar->SetDirection(horizontal ? engine::ScrollbarDirection::LeftToRight : engine::ScrollbarDirection::BottomToTop);
  if (engine::ScrollRect* scroll = m_scrollRect.Get()) {
    scroll->SetHorizontal(horizontal);
    scroll->SetVertical(!horizontal);
    // The scrollbar is attached to the scrolling axis and detached from the other one.
    scroll->SetHorizontalScrollbar(horizontal ? m_scrollBar.Get() : nullptr);
    scroll->SetVerticalScrollbar(horizontal ? nullptr : m_scrollBar.Get());
  }
  m_usedCellList.clear();
  m_unUsedCellList.clear();
  m_usedCellList.reserve(8);
  m_unUsedCellList.reserve(8);
  // The visibility tests, the centring and the scroll-need check below go by the viewport size
  // measured here.
  if (engine::RectTransform* mask = m_viewMask.Get()) m_scrollAreaSize = mask->rect().size();
  if (engine::RectTransform* content = m_content.Get()) {
    // Puts the origin at the content's top-left corner, which is where LayoutElement starts: x
    // grows to the right and y falls below zero.
    content->SetPivot({0, 1});
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({0, 1});
    m_lastContentPosition = PivotPosition();
  }
  // Must come before SetCount, because cells without an entry in the size list take the default
  // size read from the template.
  SetPrefab(m_cellTemplate.Get());
  // Set before the call below, since SetCount only stores its arguments while this is false.
  m_isInitialized = true;
  SetCount(m_count, m_cellSizeList);
}

void CUIListView::UnInitialize() {
  if (!m_isInitialized) return;
  // The tweens started by MoveElementInScrollArea carry this list view as their id, so they can be
  // stopped here before the references are dropped.
  engine::Tweens::Kill(engine::Ref<engine::Object>(this), false);
  m_usedCellList.clear();
  m_unUsedCellList.clear();
  m_cellTemplate.Reset();
  // The vector is shared with the owner, who will find it empty afterwards.
  if (m_cellSizeList) m_cellSizeList->clear();
  m_cellSizeList.reset();
  m_cellRectList.clear();
  m_scrollRect.Reset();
  m_scrollBar.Reset();
  m_viewMask.Reset();
  m_content.Reset();
  CUIComponent::UnInitialize();
  m_isInitialized = false;
}

// A null prefab, or one without a CUIListCell, leaves the current template in place. Nothing is
// laid out again here; a new default size takes effect at the next SetCount.
void CUIListView::SetPrefab(engine::SceneObject* prefab) {
  if (!prefab) return;
  CUIListCell* cell = prefab->GetComponent<CUIListCell>();
  if (!cell) return;
  cell->Initialize(myForm());
  m_cellTemplate = prefab;
  m_cellDefaultSize = cell->m_defaultSize;
}

// A negative amount counts as 0. When a size list is given, its length wins over the amount:
// SetCount(5, three sizes) logs an error and shows 3 cells. Before initialisation the values are
// only kept, and Initialize applies them.
void CUIListView::SetCount(int amount, Sizes sizeList) {
  int count = std::max(amount, 0);
  if (sizeList) {
    const int listed = static_cast<int>(sizeList->size());
    if (listed != count) LOG::Error("count不一致");
    count = listed;
  }
  m_cellSizeList = std::move(sizeList);
  m_count = count;
  if (!m_isInitialized) return;
  // Recycling first lets ProcessElements take the same objects back instead of cloning more. The
  // spare list is used from its end, so index 0 gets the object that was last in the live list.
  RecycleElement();
  ProcessElements();
}

// The scroll position is that of m_pivot, not of m_content; without a pivot it is the origin.
Vector2 CUIListView::PivotPosition() const {
  engine::RectTransform* p = m_pivot.Get();
  return p ? p->anchoredPosition() : Vector2{};
}

void CUIListView::ProcessElements() {
  Vector2 contentSize;
  Vector2 offset;
  if (m_listType == enUIListType::Horizontal) offset.x += m_layoutOffset;
  else offset.y += m_layoutOffset;
  for (int i = 0; i < m_count; ++i) {
    const stRect rect = LayoutElement(i, contentSize, offset);
    if (m_useOptimized) {
      // The rectangle list is overwritten in place and does not shrink with the count. Entries
      // past m_count may be left from a longer list, so readers must check the index against
      // m_count as well.
      if (i < static_cast<int>(m_cellRectList.size())) m_cellRectList[static_cast<std::size_t>(i)] = rect;
      else m_cellRectList.push_back(rect);
      if (IsRectInScrollArea(rect)) CreateElement(i, rect);
    } else {
      CreateElement(i, rect);
    }
  }
  // Passing false keeps the scroll position when the count changes.
  ResizeContent(contentSize, false);
}

// Places one cell at the running offset and moves the offset on, so it must be called in index
// order. In a column of 100 by 50 cells with spacing 10, cell 0 spans y 0 to -50 and cell 1 spans
// -60 to -110. The content height is then 110, with no spacing after the last cell.
stRect CUIListView::LayoutElement(int index, Vector2& contentSize, Vector2& offset) const {
  Vector2 size = m_cellDefaultSize;
  if (m_cellSizeList && index < static_cast<int>(m_cellSizeList->size()))
    size = (*m_cellSizeList)[static_cast<std::size_t>(index)];
  // Fractions of a size are cut off, so a height of 50.9 takes up 50.
  const int width = static_cast<int>(size.x);
  const int height = static_cast<int>(size.y);
  const stRect rect = stRect::At(static_cast<int>(offset.x), static_cast<int>(offset.y), width, height);
  contentSize.x = std::max(contentSize.x, static_cast<float>(rect.m_right));
  contentSize.y = std::max(contentSize.y, static_cast<float>(-rect.m_bottom));
  if (m_listType == enUIListType::Horizontal) offset.x += m_spacing.x + static_cast<float>(width);
  else offset.y -= m_spacing.y + static_cast<float>(height);
  return rect;
}

// Centring applies only while the content is shorter than the viewport along the list's direction.
// A row of 100 by 50 in a 300 by 200 viewport gives sx = 100 and, with both sides centred, sy =
// -75, negative because y points up.
void CUIListView::ResizeContent(Vector2& size, bool resetPosition) {
  float sx = 0, sy = 0;
  const Vector2 view = m_scrollAreaSize;
  if (m_autoCenteredElements) {
    if (m_listType == enUIListType::Horizontal && size.x < view.x) {
      sx = (view.x - size.x) * 0.5f;
      if (m_autoCenteredBothSides) sy = (size.y - view.y) * 0.5f;
    } else if (m_listType == enUIListType::Vertical && size.y < view.y) {
      sy = (size.y - view.y) * 0.5f;
      if (m_autoCenteredBothSides) sx = (view.x - size.x) * 0.5f;
    }
  }
  if (engine::RectTransform* content = m_content.Get()) {
    content->SetSizeDelta(size);
    engine::RectTransform* pivot = m_pivot.Get();
    if (pivot && resetPosition) pivot->SetAnchoredPosition({0, 0});
    if (pivot && m_autoCenteredElements) {
      Vector2 p = pivot->anchoredPosition();
      // Zero means no centring on this axis, so the pivot keeps its scrolled coordinate.
      if (sx != 0) p.x = sx;
      if (sy != 0) p.y = sy;
      pivot->SetAnchoredPosition(p);
    }
  }
  m_contentSize = size;
  onResizeContent.Invoke(size);
}

bool CUIListView::IsRectInScrollArea(const stRect& rect) const {
  return RectTouchesViewport(rect, PivotPosition(), m_scrollAreaSize);
}

CUIListCell* CUIListView::CreateElement(int index, const stRect& rect) {
  CUIListCell* cell = nullptr;
  // Spare references whose object is gone are dropped on the way to a usable one.
  while (!cell && !m_unUsedCellList.empty()) {
    cell = m_unUsedCellList.back().Get();
    m_unUsedCellList.pop_back();
  }
  if (!cell) {
    if (engine::SceneObject* prefab = m_cellTemplate.Get()) {
      engine::RectTransform* content = m_content.Get();
      engine::SceneObject* clone = engine::Instantiate(prefab, content ? content->sceneObject() : nullptr);
      engine::Transform& t = clone->transform();
      t.SetLocalPosition({0, 0, 0});
      t.SetLocalScale({1, 1, 1});
      t.SetLocalRotation(engine::Quaternion::Identity());
      InitializeComponent(clone);
      cell = clone->GetComponent<CUIListCell>();
    }
  }
  if (cell) {
    // Passing the selection state lets a reused object show the look of its new index, also when
    // the selected cell scrolls back in.
    cell->Enable(this, index, "cell", rect, IsSelectedIndex(index));
    m_usedCellList.emplace_back(cell);
  }
  // Raised after the cell is bound and shown, so handlers can fill it. The cell is null when there
  // is no template to clone.
  onInitElement.Invoke(this, index, cell);
  return cell;
}

void CUIListView::RecycleElement() {
  for (const auto& ref : m_usedCellList) {
    if (CUIListCell* cell = ref.Get()) cell->Disable();
    m_unUsedCellList.push_back(ref);
  }
  m_usedCellList.clear();
}

void CUIListView::RecycleElement(CUIListCell* cell, bool disable) {
  if (!cell) return;
  if (disable) cell->Disable();
  const engine::Ref<CUIListCell> ref(cell);
  // The remaining cells keep their order and close the gap, which the loop in UpdateElementsScroll
  // counts on.
  m_usedCellList.erase(std::remove(m_usedCellList.begin(), m_usedCellList.end(), ref), m_usedCellList.end());
  m_unUsedCellList.push_back(ref);
}

bool CUIListView::UpdateElementsScroll() {
  const Vector2 p = PivotPosition();
  if (p == m_contentLastAnchoredPosition) return false;
  m_contentLastAnchoredPosition = p;
  // Leaving cells are recycled before entering ones are created, so the same objects serve both
  // within one pass. The dragged cell stays live even outside the viewport.
  for (std::size_t i = 0; i < m_usedCellList.size();) {
    CUIListCell* cell = m_usedCellList[i].Get();
    if (cell && !IsRectInScrollArea(cell->m_rect) && cell->indexInList() != m_currentDraggedElementIndex)
      RecycleElement(cell, true);  // the next cell moved into this position
    else
      ++i;
  }
  bool created = false;
  for (int i = 0; i < m_count && i < static_cast<int>(m_cellRectList.size()); ++i) {
    const stRect& rect = m_cellRectList[static_cast<std::size_t>(i)];
    if (!IsRectInScrollArea(rect)) continue;
    const bool shown = std::any_of(m_usedCellList.begin(), m_usedCellList.end(), [i](const auto& ref) {
      const CUIListCell* cell = ref.Get();
      return cell && cell->m_index == i;
    });
    // Without this check a cell that stayed in view would be bound a second time for the same
    // index.
    if (shown) continue;
    CreateElement(i, rect);
    created = true;
  }
  return created;
}

void CUIListView::CustomUpdate() {
  if (CUIForm* form = myForm(); form && form->IsClosed()) return;
  if (m_useOptimized) UpdateElementsScroll();
}

CUIListCell* CUIListView::GetElemenet(int index) const {
  if (index < 0 || index >= m_count) return nullptr;
  // Without optimisation the cells are created for 0 to m_count - 1 in turn, so position equals
  // index. In optimised mode the order changes with scrolling, hence the search by m_index; an
  // index outside the viewport usually gives null.
  if (!m_useOptimized) {
    if (index >= static_cast<int>(m_usedCellList.size())) return nullptr;
    return m_usedCellList[static_cast<std::size_t>(index)].Get();
  }
  for (const auto& ref : m_usedCellList)
    if (CUIListCell* cell = ref.Get(); cell && cell->m_index == index) return cell;
  return nullptr;
}

std::optional<stRect> CUIListView::RectOf(int index) const {
  if (index < 0 || index >= m_count) return std::nullopt;
  // The stored rectangles also cover indices without a live cell, so MoveElementInScrollArea can
  // scroll to a cell that is not shown yet.
  if (m_useOptimized) {
    if (index >= static_cast<int>(m_cellRectList.size())) return std::nullopt;
    return m_cellRectList[static_cast<std::size_t>(index)];
  }
  if (index >= static_cast<int>(m_usedCellList.size())) return std::nullopt;
  const CUIListCell* cell = m_usedCellList[static_cast<std::size_t>(index)].Get();
  if (!cell) return std::nullopt;
  return cell->m_rect;
}

bool CUIListView::IsElementInScrollArea(int index) const {
  const auto rect = RectOf(index);
  return rect && IsRectInScrollArea(*rect);
}

int CUIListView::GetMaxIndexInScrollArea() const {
  if (m_count == 0) return -1;
  int best = -1;
  // Live cells are tested again because a dragged one may lie outside the viewport. The result is
  // -1 when no cell touches it.
  for (const auto& ref : m_usedCellList)
    if (const CUIListCell* cell = ref.Get(); cell && IsRectInScrollArea(cell->m_rect))
      best = std::max(best, cell->m_index);
  return best;
}

bool CUIListView::IsNeedScroll() const {
  return m_contentSize.x > m_scrollAreaSize.x || m_contentSize.y > m_scrollAreaSize.y;
}

void CUIListView::SelectElement(int index, bool isDispatchSelectedChangeEvent) {
  const int old = m_selectedCellIndex;
  // Updated even when the index stays the same: after selecting 1, 3 and 3 again, both the last
  // and the current index are 3, and the second 3 raises no event.
  m_lastSelectedCellIndex = old;
  m_selectedCellIndex = index;
  if (isDispatchSelectedChangeEvent) m_indexInlist = index;
  if (old == index) return;
  if (old >= 0)
    if (CUIListCell* cell = GetElemenet(old)) cell->ChangeDisplay(false);
  // A negative index only clears the selection. For an index without a live cell the selection is
  // stored but onSelected is not raised; the look follows when CreateElement binds the cell.
  if (index >= 0) {
    if (CUIListCell* cell = GetElemenet(index)) {
      cell->ChangeDisplay(true);
      cell->onSelected.Invoke();
    }
  }
}

void CUIListView::ResetContentPosition() {
  // A running move would otherwise go on writing its own positions over the reset.
  engine::Tweens::Kill(engine::Ref<engine::Object>(this), false);
  if (!m_content) return;
  if (engine::RectTransform* pivot = m_pivot.Get()) pivot->SetAnchoredPosition({0, 0});
}

void CUIListView::MoveElementInScrollArea(int index, bool moveImmediately) {
  const auto rect = RectOf(index);
  engine::RectTransform* pivot = m_pivot.Get();
  if (!rect || !pivot) return;
  const Vector2 p = pivot->anchoredPosition();
  const Vector2 target = p + ShiftIntoViewport(*rect, p, m_scrollAreaSize);
  if (moveImmediately) {
    pivot->SetAnchoredPosition(target);
    return;
  }
  // The callbacks hold this reference and test it on each call, since the transform may be gone
  // before the tween ends.
  const engine::Ref<engine::RectTransform> moved(pivot);
  engine::Tweens::To([moved] { return moved ? moved->anchoredPosition() : Vector2{}; },
                     [moved](Vector2 v) {
                       if (moved) moved->SetAnchoredPosition(v);
                     },
                     target, m_fSpeed, moved)
      ->SetId(engine::Ref<engine::Object>(this))
      .OnComplete([moved, target] {
        // Ends exactly on the target, whatever the last step wrote.
        if (moved) moved->SetAnchoredPosition(target);
      });
}

void CUIListView::MoveContent(Vector2 offset) {
  engine::RectTransform* pivot = m_pivot.Get();
  if (!m_content || !pivot) return;
  // Moves at once, without a tween.
  pivot->SetAnchoredPosition(NudgedContentPosition(pivot->anchoredPosition(), offset, m_contentSize, m_scrollAreaSize));
}

// Dead references are skipped, and the order is that of creation: with 3, 4, 5 live, scrolling 5
// out and 2 in gives 3, 4, 2.
std::vector<CUIListCell*> CUIListView::usedCells() const {
  std::vector<CUIListCell*> out;
  for (const auto& ref : m_usedCellList)
    if (CUIListCell* cell = ref.Get()) out.push_back(cell);
  return out;
}

std::vector<CUIListCell*> CUIListView::unusedCells() const {
  std::vector<CUIListCell*> out;
  for (const auto& ref : m_unUsedCellList)
    if (CUIListCell* cell = ref.Get()) out.push_back(cell);
  return out;
}

}  // namespace UGUI
