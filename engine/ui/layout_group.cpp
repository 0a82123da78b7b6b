/*
 * Works out and applies the sizes and positions of UI objects, one axis at a time (0 is x, 1 is
 * y). For each axis LayoutRebuilder first walks the tree bottom-up, where groups store their
 * totals in totalMin_, totalPreferred_ and totalFlexible_, then top-down, where fitters and groups
 * write the rects. LayoutUtility links the levels: a parent reads a child group's totals through
 * it as it would read a fixed LayoutElement. The set step uses the totals of the calculate step
 * for the same axis, so the two must run in that order.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void Set(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// The value of the highest-priority element with an opinion; 0 when none has one.
template <class F>
float ElementValue(const RectTransform& rect, F&& value) {
  const SceneObject* o = rect.sceneObject();
  float best = 0;
  int bestPriority = INT_MIN;
  for (std::size_t i = 0; o && i < o->componentCount(); ++i) {
    Component* c = o->GetComponentAt(i);
    auto* e = dynamic_cast<ILayoutElement*>(c);
    if (!e || !c->isActiveAndEnabled()) continue;
    const float v = value(*e);
    // A negative value is no opinion, so an element of lower priority may still answer.
    if (v < 0) continue;
    // A LayoutElement has priority 1 by default and a layout group 0, so a fixed preferred width
    // of 50 beats a group's 200 on the same object. On equal priority the larger value wins.
    if (e->layoutPriority() > bestPriority) {
      best = v;
      bestPriority = e->layoutPriority();
    } else if (e->layoutPriority() == bestPriority) {
      best = std::max(best, v);
    }
  }
  return best;
}

bool IgnoresLayout(const SceneObject* o) {
  for (LayoutElement* e : o->GetComponents<LayoutElement>())
    if (e->enabled() && e->ignoreLayout()) return true;
  return false;
}

// Fills out in the order left, right, top, bottom. The array form needs all four numbers; the
// object form may leave keys out, and their entries keep what the caller put there.
void ReadInts(const nlohmann::json& v, int* out) {
  const char* names[4] = {"left", "right", "top", "bottom"};
  if (v.is_array() && v.size() == 4) {
    for (int i = 0; i < 4; ++i) {
      if (!v[i].is_number_integer()) throw FieldValueError("expected four integers");
      out[i] = v[i].get<int>();
    }
    return;
  }
  if (!v.is_object()) throw FieldValueError("expected [left, right, top, bottom], got " + detail::JsonKindName(v));
  for (auto it = v.begin(); it != v.end(); ++it) {
    int index = -1;
    for (int i = 0; i < 4; ++i)
      if (it.key() == names[i]) index = i;
    if (index < 0) throw FieldValueError("unknown padding key \"" + it.key() + "\"");
    if (!it.value().is_number_integer()) throw FieldValueError("expected an integer for " + it.key());
    out[index] = it.value().get<int>();
  }
}

}  // namespace

void FieldCodec<RectOffset>::Read(const nlohmann::json& v, RectOffset& out, FieldContext&) {
  // Zeros stand for keys the object form leaves out. Reading into a local array also leaves out
  // untouched when ReadInts throws.
  int f[4] = {0, 0, 0, 0};
  ReadInts(v, f);
  out = {f[0], f[1], f[2], f[3]};
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  return ElementValue(rect, [axis](const ILayoutElement& e) { return axis == 0 ? e.minWidth() : e.minHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  const float preferred = ElementValue(
      rect, [axis](const ILayoutElement& e) { return axis == 0 ? e.preferredWidth() : e.preferredHeight(); });
  // Preferred is never below minimum: with minimum 80 and preferred 50 the result is 80.
  return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  return ElementValue(rect,
                      [axis](const ILayoutElement& e) { return axis == 0 ? e.flexibleWidth() : e.flexibleHeight(); });
}

// ---- LayoutGroup ----

std::vector<RectTransform*> LayoutGroup::RectChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* t : transform()->children()) {
    SceneObject* o = t->sceneObject();
    // The calculate and set steps both take their children from here, so an object skipped in one
    // is skipped in the other and leaves no gap.
    if (!o->activeInHierarchy() || IgnoresLayout(o)) continue;
    if (auto* rt = o->GetComponent<RectTransform>()) out.push_back(rt);
  }
  return out;
}

Vector2 LayoutGroup::Size() const {
  const RectTransform* rt = GetComponent<RectTransform>();
  return rt ? rt->rect().size() : Vector2{};
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  // The anchor value is read as row * 3 + column: 5 gives column 2 and row 1, so 1.0 on x and 0.5
  // on y.
  const int a = static_cast<int>(childAlignment_);
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// Finds where the content begins, measured from the left or top edge. With width 300, padding 10
// on each side, content 180 and alignment 0.5, the surplus is 100 and the start 10 + 50 = 60. If
// the content is too large the surplus is negative, and centred content sticks out on both sides.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
  const float surplus = Get(Size(), axis) - required;
  return (axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  Vector2 delta = child.sizeDelta();
  Set(delta, axis, size);
  // The size is written before the position because the overload called next reads sizeDelta to
  // allow for the pivot.
  child.SetSizeDelta(delta);
  SetChildAlongAxis(child, axis, pos);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  // Both anchors go to the parent's top-left corner, so pos counts from there whatever anchors the
  // child had.
  child.SetAnchorMin({0, 1});
  child.SetAnchorMax({0, 1});
  const float size = Get(child.sizeDelta(), axis);
  Vector2 p = child.anchoredPosition();
  // The anchored position is that of the pivot, so the pivot's share of the size is added to the
  // edge. At pos 20, size 40 and pivot 0.5, x is 40. On y, pos counts downwards while the
  // coordinate grows upwards, which gives -20 - 20 = -40.
  if (axis == 0) p.x = pos + size * child.pivot().x;
  else p.y = -pos - size * (1 - child.pivot().y);
  child.SetAnchoredPosition(p);
}

// ---- horizontal and vertical ----

template <class T>
void HorizontalOrVerticalLayoutGroup::RegisterGroupType(const char* name) {
  using G = HorizontalOrVerticalLayoutGroup;
  // The casts turn pointers to base class members into pointers to members of T, the type being
  // registered.
  RegisterComponentType<T>(name, Field("padding", static_cast<RectOffset T::*>(&G::padding_)),
                           Field("childAlignment", static_cast<TextAnchor T::*>(&G::childAlignment_)),
                           Field("spacing", static_cast<float T::*>(&G::spacing_)),
                           Field("childForceExpandWidth", static_cast<bool T::*>(&G::forceExpandWidth_)),
                           Field("childForceExpandHeight", static_cast<bool T::*>(&G::forceExpandHeight_)),
                           Field("childControlWidth", static_cast<bool T::*>(&G::controlWidth_)),
                           Field("childControlHeight", static_cast<bool T::*>(&G::controlHeight_)));
}

void HorizontalLayoutGroup::Register() { RegisterGroupType<HorizontalLayoutGroup>("HorizontalLayoutGroup"); }
void VerticalLayoutGroup::Register() { RegisterGroupType<VerticalLayoutGroup>("VerticalLayoutGroup"); }

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
  // A child the group does not control counts at its present size, as both minimum and preferred,
  // so it is neither squeezed nor stretched.
  if (!Control(axis)) {
    min = Get(child.sizeDelta(), axis);
    preferred = min;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // Force expand raises the weight to at least 1: children with 0 share the surplus equally, while
  // one with 3 keeps its 3.
  if (ForceExpand(axis)) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float padding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
  // True when the axis runs across the group: x for a vertical group, y for a horizontal one.
  // Across, the largest child decides the totals; along, the children add up.
  const bool alongOtherAxis = isVertical != (axis == 1);
  const auto children = RectChildren();
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    ChildSizes(*child, axis, min, preferred, flexible);
    if (alongOtherAxis) {
      totalMin = std::max(min + padding, totalMin);
      totalPreferred = std::max(preferred + padding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing_;
      totalPreferred += preferred + spacing_;
      totalFlexible += flexible;
    }
  }
  // The loop added one spacing per child, but there is one gap fewer than children. Three children
  // of 50 with spacing 10 and padding 20 come to 20 + 180 - 10 = 190.
  if (!alongOtherAxis && !children.empty()) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  totalMin_[axis] = totalMin;
  totalPreferred_[axis] = std::max(totalMin, totalPreferred);
  totalFlexible_[axis] = totalFlexible;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const float size = Get(Size(), axis);
  const bool alongOtherAxis = isVertical != (axis == 1);
  const float alignment = AlignmentOnAxis(axis);
  const auto children = RectChildren();
  if (alongOtherAxis) {
    const float inner = size - (axis == 0 ? padding_.horizontal() : padding_.vertical());
    for (RectTransform* child : children) {
      float min, preferred, flexible;
      ChildSizes(*child, axis, min, preferred, flexible);
      // A flexible child fills the inner space, another stops at its preferred size, and neither
      // goes below its minimum even if it then overflows. With inner 180, minimum 50 and preferred
      // 100, the result is 180 or 100. The inner max keeps the upper bound of the clamp from
      // falling under the lower one.
      const float required = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
      const float start = StartOffset(axis, required);
      if (Control(axis)) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        // The child keeps its own size and is aligned within the space worked out for it: 100 in
        // 180 at alignment 0.5 moves by 40.
        const float offsetInCell = (required - Get(child->sizeDelta(), axis)) * alignment;
        SetChildAlongAxis(*child, axis, start + offsetInCell);
      }
    }
    return;
  }
  float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
  float flexibleMultiplier = 0;
  // Space beyond the preferred total either moves the whole row or column by the alignment, when
  // no child is flexible, or is shared by weight: a surplus of 90 over a total weight of 3 gives
  // 30 per unit. The padding is taken off before StartOffset because that adds it again.
  const float surplus = size - totalPreferred_[axis];
  if (surplus > 0) {
    if (totalFlexible_[axis] == 0)
      pos = StartOffset(axis, totalPreferred_[axis] - (axis == 0 ? padding_.horizontal() : padding_.vertical()));
    else if (totalFlexible_[axis] > 0)
      flexibleMultiplier = surplus / totalFlexible_[axis];
  }
  // Below the preferred total, children shrink together from preferred towards minimum. With
  // totals 100 and 200 and a size of 150 the factor is 0.5, so a child ranging from 20 to 60 gets
  // 40. Equal totals leave it at 0, which avoids dividing by zero.
  float minMaxLerp = 0;
  if (totalMin_[axis] != totalPreferred_[axis])
    minMaxLerp = std::clamp((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]), 0.0f, 1.0f);
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    ChildSizes(*child, axis, min, preferred, flexible);
    float childSize = min + (preferred - min) * minMaxLerp;
    childSize += flexible * flexibleMultiplier;
    if (Control(axis)) {
      SetChildAlongAxis(*child, axis, pos, childSize);
    } else {
      const float offsetInCell = (childSize - Get(child->sizeDelta(), axis)) * alignment;
      SetChildAlongAxis(*child, axis, pos + offsetInCell);
    }
    // Advances by the space given to the child, not by its own size, so an uncontrolled child
    // still takes up its full share.
    pos += childSize + spacing_;
  }
}

// ---- grid ----

void GridLayoutGroup::Register() {
  using G = GridLayoutGroup;
  RegisterComponentType<G>("GridLayoutGroup", Field("padding", static_cast<RectOffset G::*>(&G::padding_)),
                           Field("childAlignment", static_cast<TextAnchor G::*>(&G::childAlignment_)),
                           Field("cellSize", &G::cellSize_), Field("spacing", &G::spacing_),
                           Field("startCorner", &G::startCorner_), Field("startAxis", &G::startAxis_),
                           Field("constraint", &G::constraint_), Field("constraintCount", &G::constraintCount_));
}

// Finds the column range without looking at the present width. A fixed row count divides the
// children rounding up: 7 in 3 rows need 3 columns. A flexible grid can go down to one column and
// prefers a near square: 7 children give ceil(2.65) = 3.
void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  const int count = static_cast<int>(RectChildren().size());
  int minColumns = 1, preferredColumns = 1;
  if (constraint_ == GridConstraint::FixedColumnCount) {
    minColumns = preferredColumns = constraintCount_;
  } else if (constraint_ == GridConstraint::FixedRowCount) {
    minColumns = preferredColumns = (count + constraintCount_ - 1) / constraintCount_;
  } else {
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  // Each column brings one spacing and the last is taken off: 3 cells of 100 with spacing 10 make
  // 320 plus padding.
  totalMin_[0] = padding_.horizontal() + (cellSize_.x + spacing_.x) * minColumns - spacing_.x;
  totalPreferred_[0] = padding_.horizontal() + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x;
  // -1 means no opinion, so ElementValue passes over the grid when asked for flexible sizes.
  totalFlexible_[0] = -1;
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int count = static_cast<int>(RectChildren().size());
  int rows = 1;
  if (constraint_ == GridConstraint::FixedColumnCount) {
    rows = (count + constraintCount_ - 1) / constraintCount_;
  } else if (constraint_ == GridConstraint::FixedRowCount) {
    rows = constraintCount_;
  } else {
    // A flexible grid's row count depends on its width, so the width pass must have set the rect
    // already. Width 340 less padding 20, with cells of 100 and spacing 10, gives 330 / 110 = 3
    // columns, and 7 children then need 3 rows. The added 0.001 keeps an exact fit from being
    // rounded down by float error.
    const float width = Size().x;
    const int columns = std::max(
        1, static_cast<int>(std::floor((width - padding_.horizontal() + spacing_.x + 0.001f) / (cellSize_.x + spacing_.x))));
    rows = (count + columns - 1) / columns;
  }
  totalMin_[1] = totalPreferred_[1] = padding_.vertical() + (cellSize_.y + spacing_.y) * rows - spacing_.y;
  totalFlexible_[1] = -1;
}

// Both passes place the cells on both axes. The second run is needed because the height, which
// alignment and a flexible row count depend on, may change after the width pass.
void GridLayoutGroup::SetLayoutHorizontal() { SetCells(); }
void GridLayoutGroup::SetLayoutVertical() { SetCells(); }

void GridLayoutGroup::SetCells() {
  const auto children = RectChildren();
  const int count = static_cast<int>(children.size());
  if (count == 0) return;
  const Vector2 size = Size();
  auto fit = [](float space, float padding, float cell, float spacing) {
    if (cell + spacing <= 0) return INT_MAX;
    return std::max(1, static_cast<int>(std::floor((space - padding + spacing + 0.001f) / (cell + spacing))));
  };
  int cellsX = 1, cellsY = 1;
  if (constraint_ == GridConstraint::FixedColumnCount) {
    cellsX = constraintCount_;
    cellsY = (count + cellsX - 1) / cellsX;
  } else if (constraint_ == GridConstraint::FixedRowCount) {
    cellsY = constraintCount_;
    cellsX = (count + cellsY - 1) / cellsY;
  } else {
    cellsX = fit(size.x, static_cast<float>(padding_.horizontal()), cellSize_.x, spacing_.x);
    cellsY = fit(size.y, static_cast<float>(padding_.vertical()), cellSize_.y, spacing_.y);
  }
  // The corner's value holds two flags: odd means right, 2 or more means lower.
  const int cornerX = static_cast<int>(startCorner_) % 2;
  const int cornerY = static_cast<int>(startCorner_) / 2;
  // perMainAxis is how many cells are filled before the next row or column begins. actualX and
  // actualY count the cells in use, so that alignment centres the occupied block: 2 children in a
  // grid with room for 4 columns give actualX 2.
  int perMainAxis, actualX, actualY;
  if (startAxis_ == GridAxis::Horizontal) {
    perMainAxis = cellsX;
    actualX = std::clamp(cellsX, 1, count);
    actualY = std::clamp(cellsY, 1, (count + perMainAxis - 1) / perMainAxis);
  } else {
    perMainAxis = cellsY;
    actualY = std::clamp(cellsY, 1, count);
    actualX = std::clamp(cellsX, 1, (count + perMainAxis - 1) / perMainAxis);
  }
  const Vector2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                         actualY * cellSize_.y + (actualY - 1) * spacing_.y};
  const Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
  for (int i = 0; i < count; ++i) {
    int x, y;
    if (startAxis_ == GridAxis::Horizontal) {
      // With 4 cells per row, child 5 lands at x 1, y 1.
      x = i % perMainAxis;
      y = i / perMainAxis;
    } else {
      x = i / perMainAxis;
      y = i % perMainAxis;
    }
    // Starting from the right or the bottom mirrors the index within the used cells: x 1 of 4
    // becomes 2.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    SetChildAlongAxis(*children[i], 0, start.x + (cellSize_.x + spacing_.x) * x, cellSize_.x);
    SetChildAlongAxis(*children[i], 1, start.y + (cellSize_.y + spacing_.y) * y, cellSize_.y);
  }
}

// ---- fitter ----

void ContentSizeFitter::Register() {
  RegisterComponentType<ContentSizeFitter>("ContentSizeFitter",
                                           Field("horizontalFit", &ContentSizeFitter::horizontalFit_),
                                           Field("verticalFit", &ContentSizeFitter::verticalFit_));
}

void ContentSizeFitter::Fit(int axis) {
  RectTransform* rt = GetComponent<RectTransform>();
  const FitMode mode = axis == 0 ? horizontalFit_ : verticalFit_;
  if (!rt || mode == FitMode::Unconstrained) return;
  // On an object with a layout group this reads the totals that group has just calculated for the
  // axis, so the rect wraps its content.
  const float size =
      mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis) : LayoutUtility::GetPreferredSize(*rt, axis);
  rt->SetSizeWithCurrentAnchors(axis, size);
}

// ---- rebuilding ----

namespace {

void CalculateInputs(SceneObject* o, int axis) {
  if (!o->activeInHierarchy()) return;
  // Children go first because a group's totals are sums or maxima of what its children report.
  for (Transform* child : o->transform().children()) CalculateInputs(child->sceneObject(), axis);
  for (std::size_t i = 0; i < o->componentCount(); ++i) {
    Component* c = o->GetComponentAt(i);
    auto* e = dynamic_cast<ILayoutElement*>(c);
    if (!e || !c->isActiveAndEnabled()) continue;
    if (axis == 0) e->CalculateLayoutInputHorizontal();
    else e->CalculateLayoutInputVertical();
  }
}

void SetLayouts(SceneObject* o, int axis) {
  if (!o->activeInHierarchy()) return;
  // The object's own size first, then what it does to its children.
  for (ContentSizeFitter* f : o->GetComponents<ContentSizeFitter>())
    if (f->enabled()) axis == 0 ? f->SetLayoutHorizontal() : f->SetLayoutVertical();
  for (LayoutGroup* g : o->GetComponents<LayoutGroup>())
    if (g->enabled()) axis == 0 ? g->SetLayoutHorizontal() : g->SetLayoutVertical();
  // Children go last because a nested group reads its own rect, which this object's group may just
  // have changed.
  for (Transform* child : o->transform().children()) SetLayouts(child->sceneObject(), axis);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
  SceneObject* o = root.sceneObject();
  if (!o) return;
  // Width is finished for the whole tree before height begins, since a height may depend on a
  // final width, as with a flexible grid's rows.
  for (int axis = 0; axis < 2; ++axis) {
    CalculateInputs(o, axis);
    SetLayouts(o, axis);
  }
}

void LayoutRebuilder::RebuildAll() {
  const std::vector<Canvas*> canvases = Canvas::Live();
  for (Canvas* c : canvases) {
    // The walk from a root canvas goes down through its active descendants, so canvases nested
    // below it are laid out along with it and need no walk of their own.
    if (!c->isRootCanvas()) continue;
    if (RectTransform* rt = c->GetComponent<RectTransform>()) ForceRebuildLayoutImmediate(*rt);
  }
}

}  // namespace engine
