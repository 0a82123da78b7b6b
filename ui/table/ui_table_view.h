#pragma once
// CUITableView: a grid of equal cells on a scroll view's content that keeps cell objects
// only for the items in the visible window widened by a cache margin. Cells leaving the
// window are parked far outside the view on a stack; entering ones come from the stack or
// from the owner's onInitItem, which also fills every cell with its item's data.

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/scene/ref.h"
#include "ui/table/layout_group.h"

namespace engine {
class ScrollRect;
}

namespace UGUI {

// One cell object and the item it shows.
class CTableCell {
 public:
  CTableCell(int index, engine::RectTransform* trans) : index(index), trans(trans) {}
  void Active() {}
  // Parks the cell out of view.
  void Deactive();

  int index = 0;
  engine::Ref<engine::RectTransform> trans;
};

class CUITableView : public CLayoutGroup {
 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  // Horizontal: cells fill a row first and the table scrolls vertically; Vertical: a column.
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
  // An empty cell is for the owner to create (a cell over a rect transform it cloned under
  // the table); every cell is then filled for the index. cellNum: cells per line.
  using OnInitItem = engine::Delegate<void(std::shared_ptr<CTableCell>& cell, int index, int cellNum)>;

  // "CUITableView": m_ScrollView, m_StartCorner, m_StartAxis, m_CellSize, m_Spacing,
  // m_Constraint, m_ConstraintCount, m_CachaeSize, m_Padding, m_ChildAlignment.
  static void Register();

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void SetItemCount(int count);
  void UpdateItems();
  void UpdateLayout();
  void DoLayout();
  const std::vector<std::shared_ptr<CTableCell>>& GetItems() const { return m_useItemTrans; }
  void TriggerComplete(const std::function<void()>& /*callback*/) {}

  engine::ScrollRect* ScrollView() const;
  void SetScrollView(engine::ScrollRect* view);
  Corner startCorner() const { return m_StartCorner; }
  void SetStartCorner(Corner v) { SetTableProperty(m_StartCorner, v); }
  Axis startAxis() const { return m_StartAxis; }
  void SetStartAxis(Axis v) { SetTableProperty(m_StartAxis, v); }
  engine::Vector2 cellSize() const { return m_CellSize; }
  void SetCellSize(engine::Vector2 v) { SetTableProperty(m_CellSize, v); }
  engine::Vector2 spacing() const { return m_Spacing; }
  void SetSpacing(engine::Vector2 v) { SetTableProperty(m_Spacing, v); }
  Constraint constraint() const { return m_Constraint; }
  void SetConstraint(Constraint v) { SetTableProperty(m_Constraint, v); }
  int constraintCount() const { return m_ConstraintCount; }
  void SetConstraintCount(int v) { SetTableProperty(m_ConstraintCount, v < 1 ? 1 : v); }
  int CachaeSize() const { return m_CachaeSize; }
  void SetCachaeSize(int v) { SetTableProperty(m_CachaeSize, v < 0 ? 0 : v); }
  int itemCount() const { return m_itemCount; }

  // The geometry of the last pass.
  int numOfX() const { return m_numOfX; }
  int numOfY() const { return m_numOfY; }
  int cellsPerLine() const { return cellsPerMainAxis; }
  engine::Vector2 contentSize() const { return m_contentSize; }
  engine::Vector2 cellStartOffset() const { return m_cellStartOffset; }
  // The parked cells, the next to be reused last.
  const std::vector<std::shared_ptr<CTableCell>>& parkedCells() const { return m_unUseItemTrans; }

  // The layout system's steps: the table places its cells itself.
  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  void SetLayoutHorizontal() override {}
  void SetLayoutVertical() override {}

  OnInitItem onInitItem;
  std::function<int()> onCount;

 private:
  template <class T>
  void SetTableProperty(T& current, const T& value) {
    SetProperty(current, value);
    UpdateLayout();
  }
  void DoCalculateLayout();
  void OnScrollChanged(engine::Vector2 value);
  engine::RectTransform* scrollRectTrans() const;
  // The cell's top-left corner inside the content, from its left and top edges.
  engine::Vector2 CellPosition(int index) const;

  engine::Ref<engine::ScrollRect> m_ScrollView;
  Corner m_StartCorner = Corner::UpperLeft;
  Axis m_StartAxis = Axis::Horizontal;
  engine::Vector2 m_CellSize{100, 100};
  engine::Vector2 m_Spacing;
  Constraint m_Constraint = Constraint::Flexible;
  int m_ConstraintCount = 2;
  int m_CachaeSize = 100;

  engine::Vector2 m_lastPosition{-9999, -9999};
  int m_lastMinIndex = 0;
  int m_lastMaxIndex = 0;
  std::vector<std::shared_ptr<CTableCell>> m_useItemTrans;
  std::vector<std::shared_ptr<CTableCell>> m_unUseItemTrans;  // a stack: back is the top
  bool m_needUpdateItem = true;
  int m_itemCount = 0;
  engine::Vector2 m_contentSize;
  engine::Vector2 m_cellStartOffset;
  int m_numOfX = 0;
  int m_numOfY = 0;
  int cellsPerMainAxis = 0;
  bool m_isDirty = false;
  bool m_isDoLayouting = false;
};

}  // namespace UGUI

template <>
struct engine::EnumNames<UGUI::CUITableView::Corner> {
  static constexpr std::pair<UGUI::CUITableView::Corner, std::string_view> values[] = {
      {UGUI::CUITableView::Corner::UpperLeft, "UpperLeft"},
      {UGUI::CUITableView::Corner::UpperRight, "UpperRight"},
      {UGUI::CUITableView::Corner::LowerLeft, "LowerLeft"},
      {UGUI::CUITableView::Corner::LowerRight, "LowerRight"}};
};
template <>
struct engine::EnumNames<UGUI::CUITableView::Axis> {
  static constexpr std::pair<UGUI::CUITableView::Axis, std::string_view> values[] = {
      {UGUI::CUITableView::Axis::Horizontal, "Horizontal"}, {UGUI::CUITableView::Axis::Vertical, "Vertical"}};
};
template <>
struct engine::EnumNames<UGUI::CUITableView::Constraint> {
  static constexpr std::pair<UGUI::CUITableView::Constraint, std::string_view> values[] = {
      {UGUI::CUITableView::Constraint::Flexible, "Flexible"},
      {UGUI::CUITableView::Constraint::FixedColumnCount, "FixedColumnCount"},
      {UGUI::CUITableView::Constraint::FixedRowCount, "FixedRowCount"}};
};
