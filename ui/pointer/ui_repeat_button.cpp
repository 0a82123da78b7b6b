/*
 * Turns pointer events into the owner's callbacks; b_isDown is changed before they run, so they
 * see the new state.
 */
#include "ui/pointer/ui_repeat_button.h"

namespace {
// An unset callback is skipped, so the owner sets just those it needs.
void Call(const CUIRepeatButton::Action& action) {
  if (action) action();
}
}  // namespace

void CUIRepeatButton::OnPointerDown(engine::PointerEventData&) {
  b_isDown = true;
  Call(onButtonDown);
  Call(onButtonBegin);
}

void CUIRepeatButton::OnPointerUp(engine::PointerEventData&) {
  b_isDown = false;
  Call(onButtonUp);
  Call(onButtonEnd);
}

// Leaving ends the hold like a release, so updates report false until the next press.
void CUIRepeatButton::OnPointerExit(engine::PointerEventData&) {
  b_isDown = false;
  Call(onButtonExit);
  Call(onButtonEnd);
}

void CUIRepeatButton::OnPointerClick(engine::PointerEventData&) { Call(onButtonClick); }

void CUIRepeatButton::Update() {
  if (onButtonUpdate) onButtonUpdate(b_isDown);
}
