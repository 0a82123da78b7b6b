/*
 * Forwards a drag's begin, step and end to two scroll views and, at each step, enables just the
 * one that matches the pointer's direction. A view that isn't set is skipped throughout. Both are
 * enabled again once the drag ends.
 */
#include "ui/paged/ui_double_scroll_rect.h"

#include <cmath>

#include "engine/template/component_registry.h"
#include "engine/ui/scroll_rect.h"

namespace UGUI {

namespace {

// Measures the angle from straight up and accepts 45 to 135 degrees, bounds excluded. (3, 4) gives
// acos(0.8), about 37, so vertical; a zero step also counts as vertical. The clamp keeps rounding
// from pushing acos out of its domain.
bool MostlyHorizontal(engine::Vector2 d) {
  const float len = d.Magnitude();
  if (len < 1e-15f) return false;
  const float angle = std::acos(std::fmax(-1.0f, std::fmin(1.0f, d.y / len))) * 57.29578f;
  return angle > 45 && angle < 135;
}

void SetOn(engine::ScrollRect* view, bool on) {
  if (view) view->SetEnabled(on);
}

}  // namespace

void UIDoubleScrollRect::Register() {
  engine::RegisterComponentType<UIDoubleScrollRect>("UIDoubleScrollRect",
                                                    engine::Field("hScroll", &UIDoubleScrollRect::hScroll),
                                                    engine::Field("vScroll", &UIDoubleScrollRect::vScroll));
}

void UIDoubleScrollRect::OnBeginDrag(engine::PointerEventData& eventData) {
  if (engine::ScrollRect* h = hScroll.Get()) h->OnBeginDrag(eventData);
  if (engine::ScrollRect* v = vScroll.Get()) v->OnBeginDrag(eventData);
}

void UIDoubleScrollRect::OnDrag(engine::PointerEventData& eventData) {
  // The views are switched before forwarding because both get the call.
  const bool horizontal = MostlyHorizontal(eventData.delta);
  SetOn(hScroll.Get(), horizontal);
  SetOn(vScroll.Get(), !horizontal);
  if (engine::ScrollRect* h = hScroll.Get()) h->OnDrag(eventData);
  if (engine::ScrollRect* v = vScroll.Get()) v->OnDrag(eventData);
}

void UIDoubleScrollRect::OnEndDrag(engine::PointerEventData& eventData) {
  if (engine::ScrollRect* h = hScroll.Get()) h->OnEndDrag(eventData);
  if (engine::ScrollRect* v = vScroll.Get()) v->OnEndDrag(eventData);
  SetOn(hScroll.Get(), true);
  SetOn(vScroll.Get(), true);
}

}  // namespace UGUI
