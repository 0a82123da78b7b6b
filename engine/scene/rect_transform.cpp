/*
 * Computes rectangles laid out relative to a parent rectangle, and keeps the transform's local
 * position in step with them. Anchors, pivot and size delta are stored here, but the anchored
 * position is not: it is derived from the local position on each read. Any change to the stored
 * fields therefore goes through ChangeLayout, which restores the anchored positions afterwards.
 * Parent rectangles are found by walking up, ending at the canvas size held in the host state.
 */
#include "engine/scene/rect_transform.h"

#include <utility>

#include "engine/base/host_state.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

struct CanvasSize {
  Vector2 size{1334, 750};
};
Vector2& CanvasSizeSlot() { return HostState::Get().Of<CanvasSize>().size; }

// Each axis has its own factor, and a factor outside 0 to 1 extrapolates.
Vector2 LerpEach(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
Vector2 MulEach(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// This rect transform and those below it whose parent rect depends on it, parents first.
void CollectLayout(RectTransform* rt, std::vector<std::pair<RectTransform*, Vector3>>& out) {
  out.emplace_back(rt, rt->anchoredPosition3D());
  SceneObject* o = rt->sceneObject();
  if (!o) return;
  // A child without a RectTransform ends the descent: ParentRect looks only at the direct parent,
  // so rects below such a child are measured from the canvas and are unaffected.
  for (Transform* child : o->transform().children())
    if (auto* crt = child->sceneObject()->GetComponent<RectTransform>()) CollectLayout(crt, out);
}

}  // namespace

Vector2 RectTransform::CanvasSize() { return CanvasSizeSlot(); }
void RectTransform::SetCanvasSize(Vector2 size) { CanvasSizeSlot() = size; }

template <class F>
void RectTransform::ChangeLayout(F&& change) {
  std::vector<std::pair<RectTransform*, Vector3>> kept;
  // The positions must be read before the change, since they depend on the old fields. In a
  // centred parent 200 wide, moving both x anchors from 0.5 to 1 shifts the reference from 0 to
  // 100; an anchored x of 10 is kept by moving local x from 10 to 110.
  CollectLayout(this, kept);
  change();
  for (auto& [rt, position] : kept) rt->SetAnchoredPosition3D(position);
}

void RectTransform::SetAnchorMin(Vector2 v) {
  ChangeLayout([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(Vector2 v) {
  ChangeLayout([&] { anchorMax_ = v; });
}
void RectTransform::SetPivot(Vector2 v) {
  ChangeLayout([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(Vector2 v) {
  ChangeLayout([&] { sizeDelta_ = v; });
}

Rect RectTransform::ParentRect() const {
  SceneObject* o = sceneObject();
  SceneObject* parent = o ? o->parent() : nullptr;
  if (parent)
    if (auto* prt = parent->GetComponent<RectTransform>()) return prt->rect();
  const Vector2 size = CanvasSize();
  // The canvas is centred on the origin: 1334 by 750 starts at (-667, -375).
  return {-size.x / 2, -size.y / 2, size.x, size.y};
}

Rect RectTransform::rect() const {
  const Rect parent = ParentRect();
  // The anchors take a share of the parent and sizeDelta_ is added: with a parent 200 wide,
  // anchors 0 and 1 and a delta of -20, the width is 180. With equal anchors the size is the delta
  // alone.
  const Vector2 size = MulEach(parent.size(), anchorMax_ - anchorMin_) + sizeDelta_;
  // The rect is in local space with the pivot at the origin, so a width of 180 and pivot 0.5 start
  // at -90.
  const Vector2 origin = -MulEach(pivot_, size);
  return {origin.x, origin.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
  const Rect parent = ParentRect();
  // The point between the two anchors at the pivot's fraction, in the parent's local space.
  return parent.min() + MulEach(parent.size(), LerpEach(anchorMin_, anchorMax_, pivot_));
}

Vector3 RectTransform::anchoredPosition3D() const {
  const Transform* t = transform();
  if (!t) return {};
  const Vector3 local = t->localPosition();
  const Vector2 ref = AnchorReference();
  return {local.x - ref.x, local.y - ref.y, local.z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 p) {
  Transform* t = transform();
  if (!t) return;
  const Vector2 ref = AnchorReference();
  t->SetLocalPosition({ref.x + p.x, ref.y + p.y, p.z});
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  SetAnchoredPosition3D({p.x, p.y, anchoredPosition3D().z});
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - MulEach(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + MulEach(sizeDelta_, Vector2::One() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
  // Moves the lower corner and leaves offsetMax alone. With pivot 0.5, delta 100 and position 0,
  // setting -50 to -30 gives an offset of 20, delta 80 and position 10, so the upper offset stays
  // 50.
  const Vector2 offset = v - offsetMin();
  const Vector2 position = anchoredPosition();
  SetSizeDelta(sizeDelta_ - offset);
  SetAnchoredPosition(position + MulEach(offset, Vector2::One() - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 offset = v - offsetMax();
  const Vector2 position = anchoredPosition();
  SetSizeDelta(sizeDelta_ + offset);
  // The weight is the pivot itself here, since the lower corner must stay in place.
  SetAnchoredPosition(position + MulEach(offset, pivot_));
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const Rect parent = ParentRect();
  Vector2 delta = sizeDelta_;
  // Solves the size formula of rect() for the delta; any axis other than 0 sets the height.
  if (axis == 0) delta.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
  else delta.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(delta);
}

std::vector<Vector3> RectTransform::GetWorldCorners() const {
  const Rect r = rect();
  // The order is (min, min), (min, max), (max, max), (max, min); without a transform the corners
  // stay in local space.
  std::vector<Vector3> corners = {{r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0},
                                  {r.xMax(), r.yMin(), 0}};
  if (const Transform* t = transform())
    for (Vector3& c : corners) c = t->TransformPoint(c);
  return corners;
}

}  // namespace engine
