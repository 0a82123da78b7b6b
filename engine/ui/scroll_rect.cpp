/*
 * Moves the content through pointer handlers, scrollbar callbacks and a per-frame step. All of
 * them work on viewBounds_ and contentBounds_, both in the view's local space, so UpdateBounds
 * must run before these are read and again after the content moves. CalculateOffset then tells how
 * far a move would leave the view uncovered. StepFrame springs or glides the content when no drag
 * holds it, then compares with the previous frame's data to update the bars and raise
 * onValueChanged.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

namespace {

float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far an overstretch of `over` shows in a view of `viewSize`: less and less as it grows.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  // Tends to viewSize but never passes it: in a view of 100, an overstretch of 100 shows as about
  // 35.5.
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target (Game Programming Gems 4, 1.10).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps omega finite when the smooth time is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when out has passed or reached the target from current's side; the value then lands on
  // the target and the velocity becomes zero.
  if ((target - current > 0) == (out > target)) {  // never overshoot
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

}  // namespace

void ScrollRect::Register() { RegisterDerived<ScrollRect>("ScrollRect"); }

Scrollbar* ScrollRect::horizontalScrollbar() const { return horizontalScrollbar_.Get(); }
Scrollbar* ScrollRect::verticalScrollbar() const { return verticalScrollbar_.Get(); }

void ScrollRect::ListenTo(Scrollbar* bar, int axis) {
  if (!bar) return;
  const char* key = axis == 0 ? "ScrollRect.horizontalScrollbar" : "ScrollRect.verticalScrollbar";
  auto handler = Delegate<void(float)>::Keyed(this, key, [this, axis](float v) { SetNormalizedPositionOnAxis(v, axis); });
  // Removing first keeps a bar that is hooked up twice, by a setter and then by Awake, from
  // calling back twice. The owner and key identify the handler, which is why the setters can
  // remove it with an empty lambda.
  bar->onValueChanged.Remove(handler);
  bar->onValueChanged.Add(std::move(handler));
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
  // The old bar must be let go before the reference is replaced, or it would go on scrolling this
  // content.
  if (Scrollbar* old = horizontalScrollbar_.Get())
    old->onValueChanged.Remove(Delegate<void(float)>::Keyed(this, "ScrollRect.horizontalScrollbar", [](float) {}));
  horizontalScrollbar_ = bar;
  ListenTo(bar, 0);
  UpdateScrollbars();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
  if (Scrollbar* old = verticalScrollbar_.Get())
    old->onValueChanged.Remove(Delegate<void(float)>::Keyed(this, "ScrollRect.verticalScrollbar", [](float) {}));
  verticalScrollbar_ = bar;
  ListenTo(bar, 1);
  UpdateScrollbars();
}

void ScrollRect::Awake() {
  // Bars filled in from template fields never passed through the setters, so they are hooked up
  // here.
  ListenTo(horizontalScrollbar_.Get(), 0);
  ListenTo(verticalScrollbar_.Get(), 1);
}

void ScrollRect::UpdateScrollbars() {
  if (!horizontalScrollbar_ && !verticalScrollbar_) return;
  if (!content_) return;
  UpdateBounds();
  for (int axis = 0; axis < 2; ++axis) {
    Scrollbar* bar = axis == 0 ? horizontalScrollbar_.Get() : verticalScrollbar_.Get();
    if (!bar) continue;
    const float content = Get(contentBounds_.size(), axis);
    const float view = Get(viewBounds_.size(), axis);
    // The handle shows the visible share: a view of 200 over content of 800 gives 0.25. Empty
    // content fills the bar.
    bar->SetSize(content > 0 ? std::clamp(view / content, 0.0f, 1.0f) : 1.0f);
    // A notifying set would come back through the bar's handler, which can move the content and
    // zero its velocity.
    bar->SetValueWithoutNotify(axis == 0 ? horizontalNormalizedPosition() : verticalNormalizedPosition());
  }
}

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport_.Get()) return v;
  return GetComponent<RectTransform>();
}

const Camera* ScrollRect::PressCamera() const {
  const SceneObject* o = sceneObject();
  // The nearest enabled canvas, from this object upwards, decides the camera. A null result makes
  // the conversions treat world x and y as pixels.
  for (const SceneObject* p = o; p; p = p->parent())
    for (Canvas* c : p->GetComponents<Canvas>())
      if (c->enabled()) return c->EventCamera();
  return nullptr;
}

ScrollRect::Box ScrollRect::ContentBounds() const {
  RectTransform* view = viewRect();
  RectTransform* content = content_.Get();
  if (!view || !content) return {};
  // Starts inside out so that the first corner sets both ends. Measuring corners in the view's
  // space takes in the content's own rotation and scale.
  Box b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
        {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
  for (Vector3 corner : content->GetWorldCorners()) {
    Vector3 local;
    if (!RectTransformUtility::WorldToLocal(*view->transform(), corner, local)) return {};
    b.min = {std::min(b.min.x, local.x), std::min(b.min.y, local.y)};
    b.max = {std::max(b.max.x, local.x), std::max(b.max.y, local.y)};
  }
  return b;
}

void ScrollRect::UpdateBounds() {
  RectTransform* view = viewRect();
  if (!view) return;
  const Rect r = view->rect();
  viewBounds_ = {r.min(), r.max()};
  contentBounds_ = ContentBounds();
  RectTransform* content = content_.Get();
  if (!content) return;
  // Content smaller than the view counts as filling it, placed as its pivot says.
  Vector2 size = contentBounds_.size();
  Vector2 centre = (contentBounds_.min + contentBounds_.max) * 0.5f;
  const Vector2 excess = viewBounds_.size() - size;
  const Vector2 pivot = content->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    if (Get(excess, axis) > 0) {
      // Grows the box away from the pivot. With a view of 0..100, content of 0..60 and pivot 0,
      // the excess is 40 and the centre moves from 30 to 50, giving 0..100; pivot 1 gives -40..60.
      At(centre, axis) -= Get(excess, axis) * (Get(pivot, axis) - 0.5f);
      At(size, axis) = Get(viewBounds_.size(), axis);
    }
  }
  contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction that closes the gap left after moving by delta, or zero if there is none.
// With a view of 0..100 and content of -50..150, a delta of 70 puts the left edge at 20, so the
// offset is -20. UpdateBounds makes the content at least as large as the view, so only one side
// can be open on an axis.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType_ == MovementType::Unrestricted) return offset;
  Vector2 min = contentBounds_.min, max = contentBounds_.max;
  if (horizontal_) {
    min.x += delta.x;
    max.x += delta.x;
    const float maxOffset = viewBounds_.max.x - max.x;
    const float minOffset = viewBounds_.min.x - min.x;
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (vertical_) {
    min.y += delta.y;
    max.y += delta.y;
    const float maxOffset = viewBounds_.max.y - max.y;
    const float minOffset = viewBounds_.min.y - min.y;
    if (maxOffset > 0.001f) offset.y = maxOffset;
    else if (minOffset < -0.001f) offset.y = minOffset;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* content = content_.Get();
  if (!content) return;
  const Vector2 current = content->anchoredPosition();
  if (!horizontal_) position.x = current.x;
  if (!vertical_) position.y = current.y;
  // A NaN or infinity must not reach the transform, where it would spoil all later bounds.
  if (!(std::isfinite(position.x) && std::isfinite(position.y))) return;
  if (position != current) {
    content->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  // Stops a glide even if no drag follows.
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  RectTransform* view = viewRect();
  if (eventData.button != InputButton::Left || !IsActive() || !view || !content_) return;
  UpdateBounds();
  pointerStartLocalCursor_ = {};
  RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position, PressCamera(),
                                                           pointerStartLocalCursor_);
  // OnDrag measures from this pair, so both must be taken at the same moment.
  contentStartPosition_ = content_->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  RectTransform* view = viewRect();
  if (!dragging_ || eventData.button != InputButton::Left || !IsActive() || !view || !content_) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position, PressCamera(), local)) return;
  UpdateBounds();
  // Working from the drag's start instead of adding up steps keeps the content under the pointer
  // when it returns from beyond an edge.
  Vector2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
  // The bounds describe where the content is now, so the delta is taken from its current position,
  // not from the start.
  const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
  position += offset;
  if (movementType_ == MovementType::Elastic) {
    // The offset has put the content on the edge; this lets part of the pull back out, so 100 past
    // the edge of a 100 wide view shows as about 35.5.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
  if (!IsActive() || !content_) return;
  UpdateBounds();
  // The wheel turned away from the user shows what lies above.
  Vector2 delta = eventData.scrollDelta;
  delta.y *= -1;
  if (vertical_ && !horizontal_) {
    // A view with one axis takes whichever wheel direction is stronger, so a sideways wheel still
    // scrolls a vertical list.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal_ && !vertical_) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  scrolling_ = true;
  Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity_;
  // Only Clamped stops at the edge here. Elastic may run past it and is sprung back in StepFrame.
  if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - content_->anchoredPosition());
  SetContentAnchoredPosition(position);
  UpdateBounds();
}

void ScrollRect::LateUpdate() { StepFrame(Time::unscaledDeltaTime()); }

void ScrollRect::StepFrame(float dt) {
  RectTransform* content = content_.Get();
  if (!content) return;
  UpdateBounds();
  // A zero delta asks how far the content is out of place already.
  const Vector2 offset = CalculateOffset({});
  if (dt > 0 && !dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
    Vector2 position = content->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType_ == MovementType::Elastic && Get(offset, axis) != 0) {
        float speed = Get(velocity_, axis);
        // The wheel softens the spring threefold for this frame, so it pulls less against the
        // scroll.
        const float smoothTime = scrolling_ ? elasticity_ * 3 : elasticity_;
        At(position, axis) = SmoothDamp(Get(position, axis), Get(position, axis) + Get(offset, axis), speed,
                                        smoothTime, dt);
        if (std::fabs(speed) < 1) speed = 0;
        At(velocity_, axis) = speed;
      } else if (inertia_) {
        // The power of dt makes the decay independent of frame rate: at 0.135, a speed of 1000 is
        // 135 after one second, however many steps it took.
        At(velocity_, axis) *= std::pow(decelerationRate_, dt);
        // Cuts off the endless tail of the decay so that the content comes to rest.
        if (std::fabs(Get(velocity_, axis)) < 1) At(velocity_, axis) = 0;
        At(position, axis) += Get(velocity_, axis) * dt;
      } else {
        At(velocity_, axis) = 0;
      }
    }
    if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia_ && dt > 0) {
    // Must run before UpdatePrevData, while prevPosition_ still holds the last recorded position.
    // The blend evens out jerky input: a frame of 0.02 s moves the velocity a fifth of the way.
    const Vector2 newVelocity = (content->anchoredPosition() - prevPosition_) / dt;
    velocity_ = Vector2::Lerp(velocity_, newVelocity, std::min(1.0f, dt * 10));
  }
  // hasPrev_ is false on the first step, so the starting position is reported once even if nothing
  // moved.
  if (!hasPrev_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
      content->anchoredPosition() != prevPosition_) {
    UpdateScrollbars();
    onValueChanged.Invoke(normalizedPosition());
    UpdatePrevData();
  }
  scrolling_ = false;
}

void ScrollRect::UpdatePrevData() {
  prevPosition_ = content_ ? content_->anchoredPosition() : Vector2{};
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
  hasPrev_ = true;
}

void ScrollRect::OnDisable() {
  // A drag cut short by disabling must not hold the content when the component is enabled again.
  dragging_ = false;
  scrolling_ = false;
  velocity_ = {};
}

float ScrollRect::horizontalNormalizedPosition() const {
  // Refreshes the cached bounds even from a const getter, so the answer follows layout changes
  // made since the last step.
  const_cast<ScrollRect*>(this)->UpdateBounds();
  const float hidden = contentBounds_.size().x - viewBounds_.size().x;
  // With nothing hidden there is no range to divide by, so the answer is one end or the other.
  if (hidden <= 0.001f) return viewBounds_.min.x > contentBounds_.min.x ? 1.0f : 0.0f;
  return (viewBounds_.min.x - contentBounds_.min.x) / hidden;
}

float ScrollRect::verticalNormalizedPosition() const {
  const_cast<ScrollRect*>(this)->UpdateBounds();
  const float hidden = contentBounds_.size().y - viewBounds_.size().y;
  if (hidden <= 0.001f) return viewBounds_.min.y > contentBounds_.min.y ? 1.0f : 0.0f;
  return (viewBounds_.min.y - contentBounds_.min.y) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetNormalizedPositionOnAxis(p.x, 0);
  SetNormalizedPositionOnAxis(p.y, 1);
}

// Inverts the getters: with a view of 0..100 and content 200 wide, 0.25 wants the content's
// minimum at -25. The value is not clamped, so one outside 0..1 moves the content past its edge.
void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
  RectTransform* content = content_.Get();
  RectTransform* view = viewRect();
  if (!content || !view || !std::isfinite(value)) return;
  UpdateBounds();
  const float hidden = Get(contentBounds_.size(), axis) - Get(viewBounds_.size(), axis);
  const float wantedMin = Get(viewBounds_.min, axis) - value * hidden;
  // Moves the content by the difference, measured in the view's space.
  Vector2 shift;
  At(shift, axis) = wantedMin - Get(contentBounds_.min, axis);
  if (std::fabs(Get(shift, axis)) <= 0.01f) return;
  // Subtracting the transformed origin drops the view's position and leaves its rotation and
  // scale, turning the shift into a world displacement.
  const Vector3 world = view->transform()->TransformPoint(Vector3{shift.x, shift.y, 0}) -
                        view->transform()->TransformPoint(Vector3{0, 0, 0});
  Transform* ct = content->transform();
  ct->SetPosition(ct->position() + world);
  // Otherwise a glide under way would carry the content off the position just set.
  At(velocity_, axis) = 0;
  UpdateBounds();
}

}  // namespace engine
