#pragma once
// Layout groups place the active children of their object (those with a rect transform
// and no LayoutElement that ignores layout) inside its rect, less the padding:
//   HorizontalLayoutGroup / VerticalLayoutGroup  in a row or a column, spacing apart;
//     with childControlWidth/Height the group sets the children's sizes from their
//     minimum, preferred and flexible sizes, and childForceExpand makes every child take
//     a share of the space left over;
//   GridLayoutGroup  in cells of cellSize, filled from startCorner along startAxis, as
//     many columns or rows as fit or as the constraint says.
// What is left over is spread as childAlignment says. Positions are set through anchors
// at the parent's top-left corner. ContentSizeFitter sizes its own rect to its minimum or
// preferred size (that of the layout group on it, say).
// The canvas update rebuilds every layout under the canvases before raycasts and drawing.

#include <vector>

#include "engine/base/enum_names.h"
#include "engine/scene/text_anchor.h"
#include "engine/scene/rect_transform.h"
#include "engine/template/field_codec.h"
#include "engine/ui/layout_element.h"

namespace engine {

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;
};
// [left, right, top, bottom] or {"left":…, "right":…, "top":…, "bottom":…}.
template <>
struct FieldCodec<RectOffset> : CopyByValue<RectOffset> {
  static void Read(const nlohmann::json& v, RectOffset& out, FieldContext&);
};

// Sizes of an object as the layouts see them, from every layout element on it.
class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform& rect, int axis);
  static float GetPreferredSize(const RectTransform& rect, int axis);
  static float GetFlexibleSize(const RectTransform& rect, int axis);
};

class LayoutGroup : public UIBehaviour, public ILayoutElement {
 public:
  const RectOffset& padding() const { return padding_; }
  void SetPadding(RectOffset p) { padding_ = p; }
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor a) { childAlignment_ = a; }

  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }

  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;

 protected:
  std::vector<RectTransform*> RectChildren() const;
  float AlignmentOnAxis(int axis) const;
  float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
  Vector2 Size() const;

  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float s) { spacing_ = s; }
  bool childForceExpandWidth() const { return forceExpandWidth_; }
  bool childForceExpandHeight() const { return forceExpandHeight_; }
  void SetChildForceExpandWidth(bool on) { forceExpandWidth_ = on; }
  void SetChildForceExpandHeight(bool on) { forceExpandHeight_ = on; }
  bool childControlWidth() const { return controlWidth_; }
  bool childControlHeight() const { return controlHeight_; }
  void SetChildControlWidth(bool on) { controlWidth_ = on; }
  void SetChildControlHeight(bool on) { controlHeight_ = on; }

 protected:
  template <class T>
  static void RegisterGroupType(const char* name);
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

  bool ForceExpand(int axis) const { return axis == 0 ? forceExpandWidth_ : forceExpandHeight_; }
  bool Control(int axis) const { return axis == 0 ? controlWidth_ : controlHeight_; }

  float spacing_ = 0;
  bool forceExpandWidth_ = true, forceExpandHeight_ = true;
  bool controlWidth_ = true, controlHeight_ = true;

 private:
  void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  // "HorizontalLayoutGroup": padding, childAlignment, spacing, childForceExpandWidth,
  // childForceExpandHeight, childControlWidth, childControlHeight.
  static void Register();
  void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0, false); }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  // "VerticalLayoutGroup": the same fields as the horizontal group.
  static void Register();
  void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0, true); }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

enum class GridCorner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
enum class GridAxis { Horizontal = 0, Vertical = 1 };
enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
template <>
struct EnumNames<GridCorner> {
  static constexpr std::pair<GridCorner, std::string_view> values[] = {{GridCorner::UpperLeft, "UpperLeft"},
                                                                       {GridCorner::UpperRight, "UpperRight"},
                                                                       {GridCorner::LowerLeft, "LowerLeft"},
                                                                       {GridCorner::LowerRight, "LowerRight"}};
};
template <>
struct EnumNames<GridAxis> {
  static constexpr std::pair<GridAxis, std::string_view> values[] = {{GridAxis::Horizontal, "Horizontal"},
                                                                     {GridAxis::Vertical, "Vertical"}};
};
template <>
struct EnumNames<GridConstraint> {
  static constexpr std::pair<GridConstraint, std::string_view> values[] = {
      {GridConstraint::Flexible, "Flexible"},
      {GridConstraint::FixedColumnCount, "FixedColumnCount"},
      {GridConstraint::FixedRowCount, "FixedRowCount"}};
};

class GridLayoutGroup : public LayoutGroup {
 public:
  // "GridLayoutGroup": padding, childAlignment, cellSize, spacing, startCorner, startAxis,
  // constraint, constraintCount.
  static void Register();

  Vector2 cellSize() const { return cellSize_; }
  void SetCellSize(Vector2 s) { cellSize_ = s; }
  Vector2 spacing() const { return spacing_; }
  void SetSpacing(Vector2 s) { spacing_ = s; }
  GridCorner startCorner() const { return startCorner_; }
  void SetStartCorner(GridCorner c) { startCorner_ = c; }
  GridAxis startAxis() const { return startAxis_; }
  void SetStartAxis(GridAxis a) { startAxis_ = a; }
  GridConstraint constraint() const { return constraint_; }
  void SetConstraint(GridConstraint c) { constraint_ = c; }
  int constraintCount() const { return constraintCount_; }
  void SetConstraintCount(int n) { constraintCount_ = n < 1 ? 1 : n; }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 private:
  void SetCells();

  Vector2 cellSize_{100, 100};
  Vector2 spacing_;
  GridCorner startCorner_ = GridCorner::UpperLeft;
  GridAxis startAxis_ = GridAxis::Horizontal;
  GridConstraint constraint_ = GridConstraint::Flexible;
  int constraintCount_ = 2;
};

enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
template <>
struct EnumNames<FitMode> {
  static constexpr std::pair<FitMode, std::string_view> values[] = {{FitMode::Unconstrained, "Unconstrained"},
                                                                    {FitMode::MinSize, "MinSize"},
                                                                    {FitMode::PreferredSize, "PreferredSize"}};
};

class ContentSizeFitter : public UIBehaviour {
 public:
  // "ContentSizeFitter": horizontalFit, verticalFit.
  static void Register();
  FitMode horizontalFit() const { return horizontalFit_; }
  FitMode verticalFit() const { return verticalFit_; }
  void SetHorizontalFit(FitMode m) { horizontalFit_ = m; }
  void SetVerticalFit(FitMode m) { verticalFit_ = m; }
  void SetLayoutHorizontal() { Fit(0); }
  void SetLayoutVertical() { Fit(1); }

 private:
  void Fit(int axis);
  FitMode horizontalFit_ = FitMode::Unconstrained;
  FitMode verticalFit_ = FitMode::Unconstrained;
};

// Rebuilds layouts: sizes asked children first, then set parents first, width before height.
class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform& root);
  // Every layout under a root canvas.
  static void RebuildAll();
};

}  // namespace engine
