#pragma once
// RectTransform: the placement of a UI object as a rectangle inside its parent's rectangle.
//
// The anchors (anchorMin, anchorMax, 0..1 of the parent rect) fix a reference area in the
// parent; sizeDelta is what the rect adds to that area's size; pivot (0..1 of the rect) is
// the point the object's transform sits on; anchoredPosition is the pivot's offset from the
// anchor reference point (the anchors interpolated by the pivot). The parent rect is the
// parent object's rect transform, or, when the parent has none (or there is no parent), a
// rect of the canvas size centred on the parent's origin.
//
// The object's local position is the truth: anchoredPosition is read from it and written
// into it, so moving the transform directly (tweens, resets) moves the rect. Changing a
// rect (its anchors, pivot or sizeDelta) keeps the anchored positions of the rect
// transforms below it, which places them anew inside the changed rect.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math_types.h"

namespace engine {

// A rectangle with y growing upwards: (x, y) is its minimum corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  constexpr bool operator==(const Rect&) const = default;
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
};

class RectTransform : public Component {
 public:
  // The size a root rect (or one under an object without a rect transform) stretches
  // over; the design size until the UI sets another.
  static Vector2 CanvasSize();
  static void SetCanvasSize(Vector2 size);

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);

  Vector2 anchoredPosition() const { return anchoredPosition3D().xy(); }
  void SetAnchoredPosition(Vector2 p);
  // z is the local position's z.
  Vector3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(Vector3 p);

  // The lower-left and upper-right corners relative to the anchors' corners.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);

  // The rect in the object's local space (the pivot at the origin).
  Rect rect() const;
  // The parent's rect in the parent's local space.
  Rect ParentRect() const;
  // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::vector<Vector3> GetWorldCorners() const;
  // Sets sizeDelta so that the rect has this size along the axis (0 x, 1 y).
  void SetSizeWithCurrentAnchors(int axis, float size);

 private:
  // The anchor reference point in the parent's local space.
  Vector2 AnchorReference() const;
  // Runs change, keeping the anchored positions of every rect transform below.
  template <class F> void ChangeLayout(F&& change);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
};

}  // namespace engine
