/*
 * Enters seven pointer component types in the template registry with one call. Three are
 * registered here by name alone, without fields; the other four go through their own Register,
 * which keeps a type's field list beside its code.
 */
#include "ui/pointer/pointer_types.h"

#include "engine/template/component_registry.h"
#include "ui/pointer/empty_selectable.h"
#include "ui/pointer/event_trigger_listener.h"
#include "ui/pointer/ugui_event.h"
#include "ui/pointer/ui_event_trigger.h"
#include "ui/pointer/ui_input_handler.h"
#include "ui/pointer/ui_repeat_button.h"

namespace ui {

void RegisterPointerTypes() {
  engine::RegisterComponentType<UIEventTriggerBase::UIEventTrigger>("UIEventTrigger");
  UIEventTriggerBase::UIEventTrigger_WithoutGraphic::Register();
  engine::RegisterComponentType<UGUIEvent>("UGUIEvent");
  EventTriggerListener::Register();
  engine::RegisterComponentType<CUIRepeatButton>("CUIRepeatButton");
  EmptySelectable::Register();
  Framework::CUIEventScript::Register();
}

}  // namespace ui
