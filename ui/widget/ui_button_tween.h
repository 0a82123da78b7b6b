#pragma once
// UIButtonTween: a button's press effect. While pressed its target is scaled to tweenScale
// (an absolute scale, not a factor); on release it gets back the scale it had.

#include "engine/scene/math_types.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_behaviour.h"

namespace UGUI {

class UIButtonTween : public engine::UIBehaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  engine::Ref<engine::RectTransform> target;
  engine::Vector2 tweenScale{0.9f, 0.9f};
  engine::Vector3 _originalScale = engine::Vector3::One();

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
};

}  // namespace UGUI
