/*
 * The press handler saves the target's local scale before overwriting it, and the release handler
 * writes that copy back, or one if no press came first.
 */
#include "ui/widget/ui_button_tween.h"

#include "engine/scene/transform.h"

namespace UGUI {

void UIButtonTween::OnPointerDown(engine::PointerEventData&) {
  engine::RectTransform* t = target.Get();
  if (!t) return;
  _originalScale = t->transform()->localScale();
  t->transform()->SetLocalScale({tweenScale.x, tweenScale.y, 1});
}

void UIButtonTween::OnPointerUp(engine::PointerEventData&) {
  if (engine::RectTransform* t = target.Get()) t->transform()->SetLocalScale(_originalScale);
}

}  // namespace UGUI
