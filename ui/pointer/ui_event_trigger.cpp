/*
 * Runs the handler lists when pointer callbacks arrive, and empties them when the component is
 * destroyed. The list logic is shared by two components: one depends on a graphic beside it, the
 * other is a fully transparent graphic of its own.
 */
#include "ui/pointer/ui_event_trigger.h"

#include "engine/template/component_registry.h"

namespace UIEventTriggerBase {

void PointerEventLists::OnPointerEnter(engine::PointerEventData& eventData) {
  if (!OnEnter.Empty()) OnEnter.Invoke(eventData);
}
void PointerEventLists::OnPointerExit(engine::PointerEventData& eventData) {
  if (!OnExit.Empty()) OnExit.Invoke(eventData);
}
void PointerEventLists::OnPointerDown(engine::PointerEventData& eventData) {
  if (!OnDown.Empty()) OnDown.Invoke(eventData);
}
void PointerEventLists::OnPointerUp(engine::PointerEventData& eventData) {
  if (!OnUp.Empty()) OnUp.Invoke(eventData);
}
void PointerEventLists::OnPointerClick(engine::PointerEventData& eventData) {
  if (!OnClick.Empty()) OnClick.Invoke(eventData);
}

// Drops the handlers, and with them whatever they captured, once the trigger is gone.
void PointerEventLists::ClearLists() {
  OnClick.Clear();
  OnEnter.Clear();
  OnExit.Clear();
  OnDown.Clear();
  OnUp.Clear();
}

void UIEventTrigger::OnDestroy() {
  engine::UIBehaviour::OnDestroy();
  ClearLists();
}

void UIEventTrigger_WithoutGraphic::Register() {
  RegisterGraphicType<UIEventTrigger_WithoutGraphic>("UIEventTrigger_WithoutGraphic");
}

void UIEventTrigger_WithoutGraphic::Awake() {
  engine::Graphic::Awake();
  // Zero alpha keeps the graphic invisible.
  SetColor({1, 1, 1, 0});
}

void UIEventTrigger_WithoutGraphic::OnDestroy() {
  engine::Graphic::OnDestroy();
  ClearLists();
}

// Clearing the helper discards any vertices already in it.
void UIEventTrigger_WithoutGraphic::OnPopulateMesh(engine::VertexHelper& vh) const { vh.Clear(); }

}  // namespace UIEventTriggerBase
