/*
 * Lays out, recycles and scrolls the items of a list. Initialize finds the scroll view, bar and
 * content, takes the template through SetPrefab and ends in SetCount, which also handles later
 * changes of the count. SetCount moves the live items to the unused list, lays out each index
 * again and switches off what is left over. In an optimised list only rects that touch the view
 * get an item, and CustomUpdate swaps items as the content moves. Positions run right and down
 * from the content's top left corner, so y is negative below it.
 */
#include "ui/list/ui_list.h"

#include <algorithm>
#include <cmath>

#include "core/log/log.h"
#include "core/util/utility.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"
#include "engine/template/template.h"
#include "engine/tween/tweens.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "ui/form/ui_form.h"
#include "ui/list/ui_list_element.h"

namespace UGUI {

using engine::Vector2;

void CUIList::Register() {
  // Ties field names to members, so a template can fill them in before Initialize reads them.
  engine::RegisterComponentType<CUIList>(
      "CUIList", engine::Field("m_scrollRect", &CUIList::m_scrollRect),
      engine::Field("m_scrollBar", &CUIList::m_scrollBar), engine::Field("m_content", &CUIList::m_content),
      engine::Field("m_ZeroTipsObj", &CUIList::m_ZeroTipsObj),
      engine::Field("m_elementTemplate", &CUIList::m_elementTemplate), engine::Field("m_listType", &CUIList::m_listType),
      engine::Field("m_elementAmount", &CUIList::m_elementAmount),
      engine::Field("m_elementSpacing", &CUIList::m_elementSpacing),
      engine::Field("m_elementLayoutOffset", &CUIList::m_elementLayoutOffset),
      engine::Field("m_useOptimized", &CUIList::m_useOptimized),
      engine::Field("m_scrollDispathEvent", &CUIList::m_scrollDispathEvent),
      engine::Field("m_isDisableScrollRect", &CUIList::m_isDisableScrollRect),
      engine::Field("m_alwaysDispatchSelectedChangeEvent", &CUIList::m_alwaysDispatchSelectedChangeEvent),
      engine::Field("m_autoCenteredElements", &CUIList::m_autoCenteredElements),
      engine::Field("m_autoCenteredBothSides", &CUIList::m_autoCenteredBothSides),
      engine::Field("m_fSpeed", &CUIList::m_fSpeed), engine::Field("rootName", &CUIList::rootName));
}

void CUIList::Initialize(CUIForm* formScript) {
  if (m_isInitialized) return;
  m_customUpdateFlags |= eUpdate;
  CUIComponent::Initialize(formScript);
  m_selectedElementIndex = -1;
  m_lastSelectedElementIndex = -1;
  m_currentDraggedElementIndex = -1;
  // A start value far from the content's {0, 0} makes the first UpdateElementsScroll run in full
  // and not return early.
  m_contentLastAnchoredPosition = {16777215, 16777215};

  // A scroll view or bar that is already set wins; otherwise one is searched for below the list.
  // The content is taken from the scroll view, even if m_content was set.
  if (!m_scrollRect) m_scrollRect = GetComponentInChildren<engine::ScrollRect>(sceneObject());
  if (engine::ScrollRect* scroll = m_scrollRect.Get()) {
    if (engine::RectTransform* rt = scroll->GetComponent<engine::RectTransform>()) m_scrollAreaSize = rt->rect().size();
    m_content = scroll->content() ? scroll->content()->sceneObject() : nullptr;
  }
  const bool horizontal = m_listType == enUIListType::Horizontal || m_listType == enUIListType::HorizontalGrid;
  if (horizontal) LOG::Assert(m_scrollRect.Get() != nullptr, "CUIList {0}: a horizontal list needs a scroll view", name());
  if (!m_scrollBar) m_scrollBar = GetComponentInChildren<engine::Scrollbar>(sceneObject());
  if (engine::Scrollbar* bar = m_scrollBar.Get())
    bar->SetDirection(horizontal ? engine::ScrollbarDirection::LeftToRight : engine::ScrollbarDirection::BottomToTop);
  if (engine::ScrollRect* scroll = m_scrollRect.Get()) {
    scroll->SetHorizontal(horizontal);
    scroll->SetVertical(!horizontal);
    scroll->SetHorizontalScrollbar(horizontal ? m_scrollBar.Get() : nullptr);
    scroll->SetVerticalScrollbar(horizontal ? nullptr : m_scrollBar.Get());
  }

  m_usedElementList.clear();
  m_unUsedElementList.clear();
  if (engine::SceneObject* content = m_content.Get()) {
    engine::RectTransform* rt = content->GetComponent<engine::RectTransform>();
    m_contentRectTransform = rt;
    if (rt) {
      // With pivot and anchors in the top left corner, the anchored position is the scroll offset
      // that visibility tests use: {0, 0} shows the start, and y = 150 moves the rows up by 150.
      rt->SetPivot({0, 1});
      rt->SetAnchorMin({0, 1});
      rt->SetAnchorMax({0, 1});
      rt->SetAnchoredPosition({0, 0});
      rt->transform()->SetLocalRotation(engine::Quaternion::Identity());
      rt->transform()->SetLocalScale({1, 1, 1});
      m_lastContentPosition = rt->anchoredPosition();
    }
  }
  // The template has to be in place before SetCount, which clones it and needs its default size.
  // The flag also comes first, as SetCount would otherwise store its arguments and lay out
  // nothing.
  SetPrefab(m_elementTemplate.Get());
  m_isInitialized = true;
  SetCount(m_elementAmount, m_elementsSize);
}

void CUIList::UnInitialize() {
  if (!m_isInitialized) return;
  // A scroll still running would go on moving the content after the list has shut down.
  engine::Tweens::Kill(engine::Ref<engine::Object>(this), false);
  m_ZeroTipsObj.Reset();
  m_usedElementList.clear();
  m_unUsedElementList.clear();
  m_elementName.clear();
  m_elementTemplate.Reset();
  // The sizes are shared with whoever passed them to SetCount, so this empties the owner's vector
  // as well.
  if (m_elementsSize) m_elementsSize->clear();
  m_elementsSize.reset();
  m_elementsRect.clear();
  m_contentRectTransform.Reset();
  m_scrollRect.Reset();
  m_scrollBar.Reset();
  m_content.Reset();
  CUIComponent::UnInitialize();
  m_isInitialized = false;
}

// A null prefab, or one without a CUIListElement, is ignored and the earlier template stays. Items
// already made are kept; only later clones come from the new one.
void CUIList::SetPrefab(engine::SceneObject* prefab) {
  if (!prefab) return;
  CUIListElement* element = prefab->GetComponent<CUIListElement>();
  if (!element) return;
  element->Initialize(myForm());
  m_elementTemplate = prefab;
  m_elementName = prefab->name();
  m_elementDefaultSize = element->m_defaultSize;
}

// A negative amount counts as 0. A size list must have exactly that many entries, or the call
// returns with the old count, sizes and items untouched, as for 4 with three sizes. Before
// Initialize the values are only stored, and Initialize passes them in again. The selected index
// is kept, so the item that now carries it is shown as selected.
void CUIList::SetCount(int amount, Sizes elementsSize) {
  const int count = std::max(amount, 0);
  if (elementsSize && static_cast<int>(elementsSize->size()) != count) return;
  m_elementsSize = std::move(elementsSize);
  m_elementAmount = count;
  if (!m_isInitialized) return;
  // Live items are moved over without being disabled, so those that ProcessElements takes again
  // are not switched off and on. ProcessUnUsedElement then disables the rest.
  RecycleElement(false);
  ProcessElements();
  ProcessUnUsedElement();
  Utility::SetActiveEx(m_ZeroTipsObj.Get(), amount <= 0);
}

Vector2 CUIList::ContentPosition() const {
  engine::RectTransform* rt = m_contentRectTransform.Get();
  return rt ? rt->anchoredPosition() : Vector2{};
}

void CUIList::ProcessElements() {
  Vector2 contentSize;
  Vector2 offset;
  // The start offset lies on the axis the list scrolls along. A grid wrap resets only the other
  // axis, so the offset holds for all rows or columns.
  if (m_listType == enUIListType::Horizontal || m_listType == enUIListType::HorizontalGrid)
    offset.x += m_elementLayoutOffset;
  else
    offset.y += m_elementLayoutOffset;
  for (int i = 0; i < m_elementAmount; ++i) {
    const stRect rect = LayoutElement(i, contentSize, offset);
    if (m_useOptimized) {
      // Rects are kept for indices without an item too, because scrolling must find out which come
      // into view. After a smaller count the vector keeps its old tail, so a reader has to check
      // the index against m_elementAmount as well.
      if (i < static_cast<int>(m_elementsRect.size())) m_elementsRect[static_cast<std::size_t>(i)] = rect;
      else m_elementsRect.push_back(rect);
      if (IsRectInScrollArea(rect)) CreateElement(i, rect);
    } else {
      CreateElement(i, rect);
    }
  }
  ResizeContent(contentSize, false);
}

// Returns the rect at offset, widens contentSize to cover it and moves offset on to the next
// place, so indices must be laid out in order from 0. Listed sizes change only the height in a
// column and the width in a row; grids use the default size.
stRect CUIList::LayoutElement(int index, Vector2& contentSize, Vector2& offset) const {
  Vector2 size = m_elementDefaultSize;
  if (m_elementsSize && index < static_cast<int>(m_elementsSize->size())) {
    const Vector2 own = (*m_elementsSize)[static_cast<std::size_t>(index)];
    if (m_listType == enUIListType::Horizontal) size.x = own.x;
    if (m_listType == enUIListType::Vertical) size.y = own.y;
  }
  // Sizes are cut to whole units and the step to the next item uses the cut value: a width of
  // 100.7 takes up 100 plus the spacing.
  const int width = static_cast<int>(size.x);
  const int height = static_cast<int>(size.y);
  const stRect rect = stRect::At(static_cast<int>(offset.x), static_cast<int>(offset.y), width, height);
  contentSize.x = std::max(contentSize.x, static_cast<float>(rect.m_right));
  // Bottom is negative below the origin, so it is negated: five rows of 50 with gaps of 10 end at
  // -290 and need a height of 290.
  contentSize.y = std::max(contentSize.y, static_cast<float>(-rect.m_bottom));
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  switch (m_listType) {
    case enUIListType::Vertical:
      offset.y -= m_elementSpacing.y + h;
      break;
    case enUIListType::Horizontal:
      offset.x += m_elementSpacing.x + w;
      break;
    case enUIListType::VerticalGrid:
      offset.x += m_elementSpacing.x + w;
      // Offset is already the next item's left edge, and the test is whether its right edge would
      // pass the view. With width 100 and spacing 10 in 320, the third item ends at exactly 320
      // and stays; a fourth would end at 430 and opens a new row.
      if (offset.x + w > m_scrollAreaSize.x) {
        offset.x = 0;
        offset.y -= m_elementSpacing.y + h;
      }
      break;
    case enUIListType::HorizontalGrid:
      offset.y -= m_elementSpacing.y + h;
      // The same test downwards: with height 50 and spacing 10 in 170, the third item ends at 170
      // and stays, and a fourth, ending at 230, opens a new column.
      if (-offset.y + h > m_scrollAreaSize.y) {
        offset.y = 0;
        offset.x += m_elementSpacing.x + w;
      }
      break;
  }
  return rect;
}

// Shifts are worked out before the size is raised to the view's, since afterwards the difference
// would be zero. A column 110 high in a 200 high view gets (110 - 200) * 0.5 = -45, which moves it
// down.
void CUIList::ResizeContent(Vector2& size, bool resetPosition) {
  float sx = 0, sy = 0;
  const Vector2 view = m_scrollAreaSize;
  if (m_autoCenteredElements) {
    switch (m_listType) {
      case enUIListType::Vertical:
        if (size.y < view.y) {
          sy = (size.y - view.y) * 0.5f;
          if (m_autoCenteredBothSides) sx = (view.x - size.x) * 0.5f;
        }
        break;
      case enUIListType::Horizontal:
        if (size.x < view.x) {
          sx = (view.x - size.x) * 0.5f;
          if (m_autoCenteredBothSides) sy = (size.y - view.y) * 0.5f;
        }
        break;
      case enUIListType::VerticalGrid:
        if (size.x < view.x) {
          // A short single row is centred as a full row would be.
          const float step = m_elementSpacing.x + m_elementDefaultSize.x;
          while (step > 0 && size.x + step <= view.x) size.x += step;
          sx = (view.x - size.x) * 0.5f;
        }
        break;
      case enUIListType::HorizontalGrid:
        if (size.y < view.y) {
          const float step = m_elementSpacing.y + m_elementDefaultSize.y;
          while (step > 0 && size.y + step <= view.y) size.y += step;
          sy = (size.y - view.y) * 0.5f;
        }
        break;
    }
  }
  size.x = std::max(size.x, view.x);
  size.y = std::max(size.y, view.y);
  if (engine::RectTransform* rt = m_contentRectTransform.Get()) {
    rt->SetSizeDelta(size);
    if (resetPosition) rt->SetAnchoredPosition({0, 0});
    if (m_autoCenteredElements) {
      Vector2 p = rt->anchoredPosition();
      // Only a shift other than zero is written, so an axis that is not centred keeps its scroll
      // position.
      if (sx != 0) p.x = sx;
      if (sy != 0) p.y = sy;
      rt->SetAnchoredPosition(p);
    }
  }
  m_contentSize = size;
  onResizeContent.Invoke(size);
}

bool CUIList::IsRectInScrollArea(const stRect& rect) const {
  return RectTouchesViewport(rect, ContentPosition(), m_scrollAreaSize);
}

CUIListElement* CUIList::CreateElement(int index, const stRect& rect) {
  CUIListElement* element = nullptr;
  // Takes the item that has waited longest. Refs whose object is gone give null and are dropped on
  // the way; a clone is made only when the unused list has run out.
  while (!element && !m_unUsedElementList.empty()) {
    element = m_unUsedElementList.front().Get();
    m_unUsedElementList.erase(m_unUsedElementList.begin());
  }
  if (!element) {
    if (engine::SceneObject* prefab = m_elementTemplate.Get()) {
      engine::SceneObject* clone = engine::Instantiate(prefab, m_content.Get());
      engine::Transform& t = clone->transform();
      t.SetLocalPosition({0, 0, 0});
      t.SetLocalScale({1, 1, 1});
      t.SetLocalRotation(engine::Quaternion::Identity());
      InitializeComponent(clone);
      element = clone->GetComponent<CUIListElement>();
    }
  }
  if (element) {
    element->Enable(this, index, m_elementName, rect, IsSelectedIndex(index));
    m_usedElementList.emplace_back(element);
  }
  // Listeners are told of the index even if there is no item, for instance without a template, so
  // they must accept null.
  onInitElement.Invoke(this, index, element);
  c = element;
  return element;
}

void CUIList::RecycleElement(CUIListElement* element, bool disable) {
  if (!element) return;
  if (disable) element->Disable();
  const engine::Ref<CUIListElement> ref(element);
  m_usedElementList.erase(std::remove(m_usedElementList.begin(), m_usedElementList.end(), ref),
                          m_usedElementList.end());
  m_unUsedElementList.push_back(ref);
}

void CUIList::RecycleElement(bool disable) {
  // The order is kept, and CreateElement takes from the front. A list that is not optimised
  // therefore gives each index the same item again, unless older unused ones wait ahead.
  for (const auto& ref : m_usedElementList) {
    if (CUIListElement* e = ref.Get(); e && disable) e->Disable();
    m_unUsedElementList.push_back(ref);
  }
  m_usedElementList.clear();
}

void CUIList::ProcessUnUsedElement() {
  for (const auto& ref : m_unUsedElementList)
    if (CUIListElement* e = ref.Get()) e->Disable();
}

bool CUIList::UpdateElementsScroll() {
  const Vector2 p = ContentPosition();
  // Nothing happens while the content stands still, so a change of the dragged index takes effect
  // only with the next movement.
  if (p == m_contentLastAnchoredPosition) return false;
  m_contentLastAnchoredPosition = p;
  // Items are recycled before new ones are created, so the ones leaving serve the ones arriving.
  // With rows 60 apart in a 200 high view, going from 0 to 130 frees rows 0 and 1 for rows 4 and
  // 5.
  for (std::size_t i = 0; i < m_usedElementList.size();) {
    CUIListElement* e = m_usedElementList[i].Get();
    if (e && !IsRectInScrollArea(e->m_rect) && e->indexInList() != m_currentDraggedElementIndex) {
      RecycleElement(e, true);  // the next item moved into this position
    } else {
      ++i;
    }
  }
  bool created = false;
  for (int i = 0; i < m_elementAmount && i < static_cast<int>(m_elementsRect.size()); ++i) {
    const stRect& rect = m_elementsRect[static_cast<std::size_t>(i)];
    if (!IsRectInScrollArea(rect)) continue;
    // An index that kept its item is skipped; otherwise it would get a second one and be announced
    // again.
    const bool shown = std::any_of(m_usedElementList.begin(), m_usedElementList.end(), [i](const auto& ref) {
      const CUIListElement* e = ref.Get();
      return e && e->m_index == i;
    });
    if (shown) continue;
    CreateElement(i, rect);
    created = true;
  }
  return created;
}

void CUIList::CustomUpdate() {
  if (CUIForm* form = myForm(); form && form->IsClosed()) return;
  if (m_useOptimized) UpdateElementsScroll();
  if (m_scrollRect && m_scrollDispathEvent && !m_isDisableScrollRect) DetectScroll();
}

void CUIList::DetectScroll() {
  const Vector2 p = ContentPosition();
  if (p != m_lastContentPosition) m_lastContentPosition = p;
}

CUIListElement* CUIList::GetElemenet(int index) const {
  if (index < 0 || index >= m_elementAmount) return nullptr;
  // Without optimisation items are created in index order, so the place in the used list is the
  // index. An optimised list has gaps and a changing order and must be searched; an index outside
  // the view then gives null.
  if (!m_useOptimized) {
    if (index >= static_cast<int>(m_usedElementList.size())) return nullptr;
    return m_usedElementList[static_cast<std::size_t>(index)].Get();
  }
  for (const auto& ref : m_usedElementList)
    if (CUIListElement* e = ref.Get(); e && e->m_index == index) return e;
  return nullptr;
}

std::optional<stRect> CUIList::RectOf(int index) const {
  if (index < 0 || index >= m_elementAmount) return std::nullopt;
  // An optimised list answers from its stored rects, also for an index that has no item at the
  // moment. Otherwise the rect comes from the item itself, so without items there is none.
  if (m_useOptimized) {
    if (index >= static_cast<int>(m_elementsRect.size())) return std::nullopt;
    return m_elementsRect[static_cast<std::size_t>(index)];
  }
  if (index >= static_cast<int>(m_usedElementList.size())) return std::nullopt;
  const CUIListElement* e = m_usedElementList[static_cast<std::size_t>(index)].Get();
  if (!e) return std::nullopt;
  return e->m_rect;
}

bool CUIList::IsElementInScrollArea(int index) const {
  const auto rect = RectOf(index);
  return rect && IsRectInScrollArea(*rect);
}

// Looks at live items only, so after the content has moved an optimised list gives the full answer
// once CustomUpdate has run. The result is -1 if no item is in view.
int CUIList::GetMaxIndexInScrollArea() const {
  if (m_elementAmount == 0) return -1;
  int best = -1;
  for (const auto& ref : m_usedElementList)
    if (const CUIListElement* e = ref.Get(); e && IsRectInScrollArea(e->m_rect)) best = std::max(best, e->m_index);
  return best;
}

bool CUIList::IsNeedScroll() const {
  // ResizeContent raises the stored size to at least the view's, so only a strictly larger size
  // means scrolling: 110 in 200 is stored as 200 and gives false.
  return m_contentSize.x > m_scrollAreaSize.x || m_contentSize.y > m_scrollAreaSize.y;
}

void CUIList::SelectElement(int index, bool isDispatchSelectedChangeEvent) {
  const int old = m_selectedElementIndex;
  // The last selection follows even if the same index is selected again, so this comes before the
  // early return; after selecting 2 twice, both values are 2. The flag decides only whether
  // m_indexInlist follows.
  m_lastSelectedElementIndex = old;
  m_selectedElementIndex = index;
  if (isDispatchSelectedChangeEvent) m_indexInlist = index;
  if (old == index) return;
  if (old >= 0)
    if (CUIListElement* e = GetElemenet(old)) e->ChangeDisplay(false);
  if (index >= 0) {
    // An index without a live item is still remembered. The item is told when it is created, as
    // CreateElement passes the selection state to Enable.
    if (CUIListElement* e = GetElemenet(index)) {
      e->ChangeDisplay(true);
      e->onSelected.Invoke();
    }
  }
}

void CUIList::ResetContentPosition() {
  // A running scroll would otherwise overwrite the reset with its next step.
  engine::Tweens::Kill(engine::Ref<engine::Object>(this), false);
  if (engine::RectTransform* rt = m_contentRectTransform.Get()) rt->SetAnchoredPosition({0, 0});
}

void CUIList::MoveElementInScrollArea(int index, bool moveImmediately) {
  // The rect is enough, so an optimised list can scroll to an index that has no item yet. An index
  // out of range leaves the content alone.
  const auto rect = RectOf(index);
  engine::RectTransform* rt = m_contentRectTransform.Get();
  if (!rect || !rt) return;
  const Vector2 p = rt->anchoredPosition();
  const Vector2 target = p + ShiftIntoViewport(*rect, p, m_scrollAreaSize);
  if (moveImmediately) {
    rt->SetAnchoredPosition(target);
    return;
  }
  // The callbacks hold a Ref and test it, because the content may be destroyed while the tween
  // runs.
  const engine::Ref<engine::RectTransform> content(rt);
  // The list serves as the tween's id, by which ResetContentPosition and UnInitialize find and
  // stop it.
  engine::Tweens::To([content] { return content ? content->anchoredPosition() : Vector2{}; },
                     [content](Vector2 v) {
                       if (content) content->SetAnchoredPosition(v);
                     },
                     target, m_fSpeed, content)
      ->SetId(engine::Ref<engine::Object>(this))
      .OnComplete([content, target] {
        if (content) content->SetAnchoredPosition(target);
      });
}

void CUIList::MoveContent(Vector2 offset) {
  engine::RectTransform* rt = m_contentRectTransform.Get();
  if (!rt) return;
  // The nudge is limited by the content and view sizes: content 400 high in a 300 high view stops
  // at 100 when moved by 150 from the start.
  rt->SetAnchoredPosition(NudgedContentPosition(rt->anchoredPosition(), offset, m_contentSize, m_scrollAreaSize));
}

// Only reads the view's size again. Visibility tests use it at once, while grid rows and centring
// keep the old size until the next layout.
void CUIList::RefreshContentSize() {
  if (engine::ScrollRect* scroll = m_scrollRect.Get())
    if (engine::RectTransform* rt = scroll->GetComponent<engine::RectTransform>()) m_scrollAreaSize = rt->rect().size();
}

// Items whose object is gone are left out, so the result can be shorter than the list behind it.
std::vector<CUIListElement*> CUIList::usedElements() const {
  std::vector<CUIListElement*> out;
  for (const auto& ref : m_usedElementList)
    if (CUIListElement* e = ref.Get()) out.push_back(e);
  return out;
}

std::vector<CUIListElement*> CUIList::unusedElements() const {
  std::vector<CUIListElement*> out;
  for (const auto& ref : m_unUsedElementList)
    if (CUIListElement* e = ref.Get()) out.push_back(e);
  return out;
}

}  // namespace UGUI
