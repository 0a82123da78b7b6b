#pragma once
// The components UIEventListener binds handlers on. UIEventTrigger sits beside a graphic
// that takes the hits; UIEventTrigger_WithoutGraphic is itself an invisible graphic, so an
// object without any picture still takes pointer events over its rectangle.

#include "engine/base/delegate.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_behaviour.h"

// One handler of a pointer event; handlers compare by target and method.
using UIVoidPointerEvent = engine::Delegate<void(engine::PointerEventData&)>;
// An ordered list of them, run on a copy so a handler may unbind (or close its screen).
using UIVoidPointerEventList = engine::Event<void(engine::PointerEventData&)>;

namespace UIEventTriggerBase {

// The five lists and the callbacks that run them; shared by both trigger kinds.
class PointerEventLists : public engine::IPointerEnterHandler,
                          public engine::IPointerExitHandler,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public engine::IPointerClickHandler {
 public:
  UIVoidPointerEventList OnClick;
  UIVoidPointerEventList OnEnter;
  UIVoidPointerEventList OnExit;
  UIVoidPointerEventList OnDown;
  UIVoidPointerEventList OnUp;

  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;

 protected:
  void ClearLists();
};

class UIEventTrigger : public engine::UIBehaviour, public PointerEventLists {
 public:
  void OnDestroy() override;
};

class UIEventTrigger_WithoutGraphic : public engine::Graphic, public PointerEventLists {
 public:
  static void Register();
  void Awake() override;
  void OnDestroy() override;

 protected:
  // No geometry: the rectangle stays a hit area but nothing is drawn.
  void OnPopulateMesh(engine::VertexHelper& vh) const override;
};

}  // namespace UIEventTriggerBase
