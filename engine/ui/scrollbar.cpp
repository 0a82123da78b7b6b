/*
 * Turns a value and a size, both from 0 to 1, into anchors for a handle inside its parent, and
 * turns pointer drags back into a value. The setters store their input and end in UpdateVisuals,
 * so the handle follows the fields. A drag needs OnBeginDrag to accept the press first: it sets
 * dragging_ and grabOffset_, which OnDrag then uses to map the pointer to a value and pass it to
 * SetValue.
 */
#include "engine/ui/scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

namespace {

// std::clamp would let a NaN through, since comparisons with it are false. Infinity also becomes 0
// here, not 1.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

// Walks up from the object itself to the nearest enabled canvas; a disabled one is passed over.
// Null comes back when no such canvas exists or when its own event camera is null.
const Camera* EventCameraFor(const SceneObject* o) {
  for (const SceneObject* p = o; p; p = p->parent())
    for (Canvas* c : p->GetComponents<Canvas>())
      if (c->enabled()) return c->EventCamera();
  return nullptr;
}

}  // namespace

void Scrollbar::Register() {
  RegisterComponentType<Scrollbar>("Scrollbar",
                                   Field("interactable", static_cast<bool Scrollbar::*>(&Scrollbar::interactable_)),
                                   Field("targetGraphic", static_cast<Ref<Graphic> Scrollbar::*>(&Scrollbar::targetGraphic_)),
                                   Field("handleRect", &Scrollbar::handleRect_), Field("direction", &Scrollbar::direction_),
                                   Field("value", &Scrollbar::value_), Field("size", &Scrollbar::size_));
}

int Scrollbar::axis() const {
  return direction_ == ScrollbarDirection::LeftToRight || direction_ == ScrollbarDirection::RightToLeft ? 0 : 1;
}

bool Scrollbar::reversed() const {
  return direction_ == ScrollbarDirection::RightToLeft || direction_ == ScrollbarDirection::TopToBottom;
}

void Scrollbar::SetHandleRect(RectTransform* rt) {
  handleRect_ = rt;
  UpdateVisuals();
}

void Scrollbar::SetDirection(ScrollbarDirection d) {
  direction_ = d;
  UpdateVisuals();
}

void Scrollbar::SetSize(float s) {
  size_ = Clamp01(s);
  UpdateVisuals();
}

// The comparison uses the clamped value, so setting 1.5 while at 1 raises no event. The handle
// moves before listeners run.
void Scrollbar::Set(float v, bool notify) {
  const float old = value_;
  value_ = Clamp01(v);
  UpdateVisuals();
  if (notify && value_ != old) onValueChanged.Invoke(value_);
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect_.Get();
  if (!handle) return;
  // The handle spans `size` of its parent along the axis and the whole of it across.
  const int a = axis();
  // Value 0.25 with size 0.2 starts at 0.25 * 0.8 = 0.2 and ends at 0.4; reversed, it starts at
  // 0.75 * 0.8 = 0.6.
  const float start = (reversed() ? 1 - value_ : value_) * (1 - size_);
  Vector2 min{0, 0}, max{1, 1};
  (a == 0 ? min.x : min.y) = start;
  (a == 0 ? max.x : max.y) = start + size_;
  handle->SetAnchorMin(min);
  handle->SetAnchorMax(max);
  handle->SetSizeDelta({0, 0});
  handle->SetAnchoredPosition({0, 0});
}

// On success local is in the space of the handle's parent. True also guarantees that this parent
// has a RectTransform, which OnDrag relies on when it fetches it unchecked.
bool Scrollbar::PointerInTrack(Vector2 screenPoint, Vector2& local) const {
  RectTransform* handle = handleRect_.Get();
  if (!handle || !handle->sceneObject()->parent()) return false;
  RectTransform* track = handle->sceneObject()->parent()->GetComponent<RectTransform>();
  if (!track) return false;
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, screenPoint,
                                                                  EventCameraFor(sceneObject()), local);
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
  // Cleared before the checks so that a refused press cannot leave an earlier drag running.
  dragging_ = false;
  if (eventData.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
  RectTransform* handle = handleRect_.Get();
  Vector2 local;
  if (!handle || !PointerInTrack(eventData.pressPosition, local)) return;
  // A press on the handle keeps the point it took; elsewhere the handle centres on the pointer.
  const Rect r = handle->rect();
  const Vector3 centre3 = handle->transform()->localPosition();
  // The handle's local position is that of its pivot; adding the rect's centre makes this right
  // for pivots off the middle.
  const Vector2 centre{centre3.x + r.center().x, centre3.y + r.center().y};
  const Vector2 fromCentre = local - centre;
  grabOffset_ = (std::fabs(fromCentre.x) <= r.width / 2 && std::fabs(fromCentre.y) <= r.height / 2) ? fromCentre
                                                                                                    : Vector2{};
  dragging_ = true;
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || eventData.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
  RectTransform* handle = handleRect_.Get();
  Vector2 local;
  if (!handle || !PointerInTrack(eventData.position, local)) return;
  RectTransform* track = handle->sceneObject()->parent()->GetComponent<RectTransform>();
  const Rect t = track->rect();
  const int a = axis();
  const float trackSize = a == 0 ? t.width : t.height;
  const float travel = trackSize * (1 - size_);
  // A handle as long as its track has no room to move, and the division below would be by zero.
  if (travel <= 0) return;
  // On a track of 200 with size 0.2, a pointer 100 from the start and no grab offset gives 100 -
  // 20 = 80; over a travel of 160 that is 0.5.
  const float handleStart =
      (a == 0 ? local.x - grabOffset_.x - t.x : local.y - grabOffset_.y - t.y) - trackSize * size_ * 0.5f;
  const float v = Clamp01(handleStart / travel);
  SetValue(reversed() ? 1 - v : v);
}

}  // namespace engine
