/*
 * Forwards each pointer or drag callback from the UI event interfaces to the public event of the
 * same kind. All seven go through one helper, which adds the component as second argument.
 */
#include "ui/pointer/ugui_event.h"

namespace {
// An event without subscribers is skipped. Passing the component lets one handler serve several
// objects.
void Raise(const UGUIEvent::Callback& callback, engine::PointerEventData& eventData, UGUIEvent* self) {
  if (!callback.Empty()) callback.Invoke(eventData, self);
}
}  // namespace

void UGUIEvent::OnPointerEnter(engine::PointerEventData& eventData) { Raise(onPointerEnter, eventData, this); }
void UGUIEvent::OnPointerDown(engine::PointerEventData& eventData) { Raise(onPointerDown, eventData, this); }
void UGUIEvent::OnPointerUp(engine::PointerEventData& eventData) { Raise(onPointerUp, eventData, this); }
void UGUIEvent::OnPointerClick(engine::PointerEventData& eventData) { Raise(onPointerClick, eventData, this); }
void UGUIEvent::OnBeginDrag(engine::PointerEventData& eventData) { Raise(onBeginDrag, eventData, this); }
void UGUIEvent::OnDrag(engine::PointerEventData& eventData) { Raise(onDrag, eventData, this); }
void UGUIEvent::OnEndDrag(engine::PointerEventData& eventData) { Raise(onEndDrag, eventData, this); }
