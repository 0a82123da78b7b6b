/*
 * Binds and unbinds pointer handlers on scene objects. Every add or remove first asks GetTrigger
 * for the object's trigger component and then edits one list on it; hasGraphic decides which of
 * the two trigger kinds that is. The class keeps no state itself, so the handlers live on the
 * object's component.
 */
#include "ui/pointer/ui_event_listener.h"

#include <stdexcept>

#include "core/util/utils.h"

using UIEventTriggerBase::PointerEventLists;
using UIEventTriggerBase::UIEventTrigger;
using UIEventTriggerBase::UIEventTrigger_WithoutGraphic;

// Walks the components and stops at the first live graphic. The invisible trigger is a graphic too
// and must not count: otherwise a second call on a bare object would find the trigger added by the
// first and put a plain UIEventTrigger beside it.
bool UIEventListener::hasGraphic(engine::SceneObject* obj) {
  if (!obj) return false;
  for (std::size_t i = 0; i < obj->componentCount(); ++i) {
    engine::Component* c = obj->GetComponentAt(i);
    // A graphic being destroyed will soon take no hits, so it is not relied on.
    if (!c || c->IsDestroying()) continue;
    if (dynamic_cast<engine::Graphic*>(c) && !dynamic_cast<UIEventTrigger_WithoutGraphic*>(c)) return true;
  }
  return false;
}

// Throws on a null object, so the callers use the result directly. An existing trigger of the
// chosen kind is reused, which keeps earlier handlers.
PointerEventLists* UIEventListener::GetTrigger(engine::SceneObject* obj) {
  if (!obj) throw std::invalid_argument("UIEventListener needs an object");
  if (hasGraphic(obj)) return Utils::AddMissingComponent<UIEventTrigger>(obj);
  return Utils::AddMissingComponent<UIEventTrigger_WithoutGraphic>(obj);
}

void UIEventListener::AddOnClickListener(engine::SceneObject* obj, const UIVoidPointerEvent& handler) {
  GetTrigger(obj)->OnClick.Add(handler);
}
void UIEventListener::AddOnPointerEnterListener(engine::SceneObject* obj, const UIVoidPointerEvent& handler) {
  GetTrigger(obj)->OnEnter.Add(handler);
}
void UIEventListener::AddOnPointerExitListener(engine::SceneObject* obj, const UIVoidPointerEvent& handler) {
  GetTrigger(obj)->OnExit.Add(handler);
}
void UIEventListener::AddOnPointerDownListener(engine::SceneObject* obj, const UIVoidPointerEvent& handler) {
  GetTrigger(obj)->OnDown.Add(handler);
}
void UIEventListener::AddOnPointerUpListener(engine::SceneObject* obj, const UIVoidPointerEvent& handler) {
  GetTrigger(obj)->OnUp.Add(handler);
}
void UIEventListener::AddOnItemClickListener(engine::SceneObject* obj, const UIVoidPointerEvent& handler) {
  GetTrigger(obj)->OnUp.Add(handler);
}

void UIEventListener::RemoveOnClickListener(engine::SceneObject* obj, const UIVoidPointerEvent& handler) {
  GetTrigger(obj)->OnClick.Remove(handler);
}
void UIEventListener::RemoveOnPointerEnterListener(engine::SceneObject* obj, const UIVoidPointerEvent& handler) {
  GetTrigger(obj)->OnEnter.Remove(handler);
}
void UIEventListener::RemoveOnPointerExitListener(engine::SceneObject* obj, const UIVoidPointerEvent& handler) {
  GetTrigger(obj)->OnExit.Remove(handler);
}
void UIEventListener::RemoveOnPointerDownListener(engine::SceneObject* obj, const UIVoidPointerEvent& handler) {
  GetTrigger(obj)->OnDown.Remove(handler);
}
void UIEventListener::RemoveOnPointerUpListener(engine::SceneObject* obj, const UIVoidPointerEvent& handler) {
  GetTrigger(obj)->OnUp.Remove(handler);
}
// Has to use OnUp, where the matching add put the handler. If the same handler was also added as a
// pointer-up listener, it is there twice and one call takes off one entry.
void UIEventListener::RemoveOnItemClickListener(engine::SceneObject* obj, const UIVoidPointerEvent& handler) {
  GetTrigger(obj)->OnUp.Remove(handler);
}
