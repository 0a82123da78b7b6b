/*
 * Keeps the list of children taking part and the size totals of each axis, and passes placement on
 * to the engine's layout group, leaving out null rects.
 */
#include "ui/table/layout_group.h"

#include "engine/scene/rect_transform.h"

namespace UGUI {

engine::RectTransform* CLayoutGroup::rectTransform() const { return GetComponent<engine::RectTransform>(); }

void CLayoutGroup::CalculateLayoutInputHorizontal() {
  // Cleared first, so each pass replaces the list and a removed child does not linger.
  m_RectChildren.clear();
  for (engine::RectTransform* rt : RectChildren()) m_RectChildren.emplace_back(rt);
}

void CLayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  totalMin_[axis] = totalMin;
  totalPreferred_[axis] = totalPreferred;
  totalFlexible_[axis] = totalFlexible;
}

void CLayoutGroup::SetChildAlongAxis(engine::RectTransform* rect, int axis, float pos, float size) {
  if (rect) engine::LayoutGroup::SetChildAlongAxis(*rect, axis, pos, size);
}

}  // namespace UGUI
