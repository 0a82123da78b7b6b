#pragma once
// CLayoutGroup: a layout group for the canvas rebuild with padding, child alignment, size
// totals per axis, the start offset by alignment and child placement; subclasses decide
// which children take part and where they go.

#include <vector>

#include "engine/scene/ref.h"
#include "engine/ui/layout_group.h"

namespace UGUI {

class CLayoutGroup : public engine::LayoutGroup {
 public:
  engine::RectTransform* rectTransform() const;
  const std::vector<engine::Ref<engine::RectTransform>>& rectChildren() const { return m_RectChildren; }
  int layoutPriority() const override { return 0; }

  // Gathers the active children with a rect transform that do not ignore layout.
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override {}

  float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
  float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
  float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }

 protected:
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    return StartOffset(axis, requiredSpaceWithoutPadding);
  }
  static void SetChildAlongAxis(engine::RectTransform* rect, int axis, float pos, float size);
  // Stores a changed value and marks the layout dirty; false when nothing changed.
  template <class T>
  bool SetProperty(T& currentValue, const T& newValue) {
    if (currentValue == newValue) return false;
    currentValue = newValue;
    SetDirty();
    return true;
  }
  // The canvas rebuilds every layout at each update, so there is nothing to mark.
  virtual void SetDirty() {}

 private:
  std::vector<engine::Ref<engine::RectTransform>> m_RectChildren;
};

}  // namespace UGUI
