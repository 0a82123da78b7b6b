#pragma once
// CUIListView: a virtualised one-column or one-row list of CUIListCells. The viewport is
// the mask's rectangle; cells are cloned under the content, which is sized to them, while
// a second rect transform (the content or a parent of it) is moved to scroll. Spare cells
// sit on a stack, so the cell recycled last is reused first.

#include <memory>
#include <optional>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/scene/ref.h"
#include "ui/form/ui_component.h"
#include "ui/list/list_rect.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Scrollbar;
class SceneObject;
}  // namespace engine

namespace UGUI {

class CUIListCell;

class CUIListView : public CUIComponent {
 public:
  enum class enUIListType : int { Vertical = 0, Horizontal = 1 };
  // The owner's per-cell sizes; shared so that the list view can empty it when uninitialised.
  using Sizes = std::shared_ptr<std::vector<engine::Vector2>>;

  // "CUIListView": the template fields below.
  static void Register();

  void Initialize(CUIForm* formScript) override;
  void UnInitialize() override;
  void CustomUpdate() override;

  void SetCount(int amount) { SetCount(amount, nullptr); }
  // A size list of another length than the amount is reported, and its length is used.
  virtual void SetCount(int amount, Sizes sizeList);
  void SetPrefab(engine::SceneObject* prefab);
  virtual void SelectElement(int index, bool isDispatchSelectedChangeEvent);
  virtual bool IsSelectedIndex(int index) const { return index == m_selectedCellIndex; }

  CUIListCell* GetElemenet(int index) const;
  CUIListCell* GetSelectedElement() const { return GetElemenet(m_selectedCellIndex); }
  CUIListCell* GetLastSelectedElement() const { return GetElemenet(m_lastSelectedCellIndex); }
  int GetElementAmount() const { return m_count; }
  int GetSelectedIndex() const { return m_selectedCellIndex; }
  int GetLastSelectedIndex() const { return m_lastSelectedCellIndex; }
  engine::Vector2 GetEelementDefaultSize() const { return m_cellDefaultSize; }
  engine::Vector2 GetContentSize() const { return m_contentSize; }
  engine::Vector2 GetScrollAreaSize() const { return m_scrollAreaSize; }
  bool IsElementInScrollArea(int index) const;
  int GetMaxIndexInScrollArea() const;
  bool IsNeedScroll() const;
  void ResetContentPosition();
  void MoveElementInScrollArea(int index, bool moveImmediately);
  void MoveContent(engine::Vector2 offset);
  void SetCurrentDraggedElementIndex(int index) { m_currentDraggedElementIndex = index; }

  // The live cells in list order, and the spare ones from the bottom of the stack up.
  std::vector<CUIListCell*> usedCells() const;
  std::vector<CUIListCell*> unusedCells() const;

  engine::Event<void(CUIListView*, int, CUIListCell*)> onInitElement;
  engine::Event<void(engine::Vector2)> onResizeContent;

  // Template fields.
  engine::Ref<engine::ScrollRect> m_scrollRect;
  engine::Ref<engine::Scrollbar> m_scrollBar;
  engine::Ref<engine::RectTransform> m_viewMask;
  engine::Ref<engine::RectTransform> m_content;
  engine::Ref<engine::SceneObject> m_cellTemplate;
  engine::Ref<engine::RectTransform> m_pivot;
  enUIListType m_listType = enUIListType::Vertical;
  int m_count = 0;
  engine::Vector2 m_spacing;
  float m_layoutOffset = 0;
  bool m_useOptimized = false;
  bool m_autoCenteredElements = false;
  bool m_autoCenteredBothSides = false;
  float m_fSpeed = 0.2f;

 protected:
  virtual void ProcessElements();
  virtual void ResizeContent(engine::Vector2& size, bool resetPosition);

 private:
  bool UpdateElementsScroll();
  bool IsRectInScrollArea(const stRect& rect) const;
  CUIListCell* CreateElement(int index, const stRect& rect);
  void RecycleElement();
  void RecycleElement(CUIListCell* cell, bool disable);
  stRect LayoutElement(int index, engine::Vector2& contentSize, engine::Vector2& offset) const;
  engine::Vector2 PivotPosition() const;
  std::optional<stRect> RectOf(int index) const;

  int m_selectedCellIndex = -1;
  int m_lastSelectedCellIndex = -1;
  std::vector<engine::Ref<CUIListCell>> m_usedCellList;
  std::vector<engine::Ref<CUIListCell>> m_unUsedCellList;  // a stack: back is the top
  engine::Vector2 m_cellDefaultSize;
  Sizes m_cellSizeList;
  std::vector<stRect> m_cellRectList;
  engine::Vector2 m_contentSize;
  engine::Vector2 m_lastContentPosition;
  int m_currentDraggedElementIndex = -1;
  engine::Vector2 m_contentLastAnchoredPosition{16777215, 16777215};
  engine::Vector2 m_scrollAreaSize;
};

}  // namespace UGUI

template <>
struct engine::EnumNames<UGUI::CUIListView::enUIListType> {
  static constexpr std::pair<UGUI::CUIListView::enUIListType, std::string_view> values[] = {
      {UGUI::CUIListView::enUIListType::Vertical, "Vertical"},
      {UGUI::CUIListView::enUIListType::Horizontal, "Horizontal"}};
};
