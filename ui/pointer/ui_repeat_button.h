#pragma once
// CUIRepeatButton: a button that acts while held. Its owner sets the callbacks; every frame
// it reports whether it is still held.

#include "engine/base/delegate.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_behaviour.h"

class CUIRepeatButton : public engine::UIBehaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerExitHandler,
                        public engine::IPointerClickHandler {
 public:
  using Action = engine::Delegate<void()>;

  bool b_isDown = false;  // pressed and neither released nor left
  Action onButtonDown;
  Action onButtonUp;
  Action onButtonExit;
  Action onButtonClick;
  Action onButtonBegin;
  Action onButtonEnd;
  engine::Delegate<void(bool)> onButtonUpdate;

  engine::RectTransform* trans() const { return GetComponent<engine::RectTransform>(); }

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;
  void Update() override;
};
