#pragma once
// UGUIEvent: template objects carry it so that their owners can subscribe to the pointer
// and drag events of the object; each event hands over the event record and the component.

#include "engine/base/delegate.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_behaviour.h"

class UGUIEvent : public engine::UIBehaviour,
                  public engine::IPointerEnterHandler,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IPointerClickHandler,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
 public:
  using Callback = engine::Event<void(engine::PointerEventData&, UGUIEvent*)>;

  Callback onBeginDrag;
  Callback onDrag;
  Callback onEndDrag;
  Callback onPointerClick;
  Callback onPointerDown;
  Callback onPointerEnter;
  Callback onPointerUp;

  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
};
