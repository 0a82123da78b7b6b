#pragma once
// UIEventListener: how screens bind their buttons. Each call picks the object's trigger
// (UIEventTrigger beside a real graphic, otherwise the invisible UIEventTrigger_WithoutGraphic),
// adding it when missing, and appends to or removes from one of its lists. A remove takes
// the last entry with the same target and method, so a handler made anew from (screen,
// method) when the screen closes undoes the one added when it opened.

#include "engine/scene/scene_object.h"
#include "ui/pointer/ui_event_trigger.h"

class UIEventListener {
 public:
  static void AddOnClickListener(engine::SceneObject* obj, const UIVoidPointerEvent& handler);
  static void AddOnPointerEnterListener(engine::SceneObject* obj, const UIVoidPointerEvent& handler);
  static void AddOnPointerExitListener(engine::SceneObject* obj, const UIVoidPointerEvent& handler);
  static void AddOnPointerDownListener(engine::SceneObject* obj, const UIVoidPointerEvent& handler);
  static void AddOnPointerUpListener(engine::SceneObject* obj, const UIVoidPointerEvent& handler);
  // Runs on release: the same list as AddOnPointerUpListener.
  static void AddOnItemClickListener(engine::SceneObject* obj, const UIVoidPointerEvent& handler);

  static void RemoveOnClickListener(engine::SceneObject* obj, const UIVoidPointerEvent& handler);
  static void RemoveOnPointerEnterListener(engine::SceneObject* obj, const UIVoidPointerEvent& handler);
  static void RemoveOnPointerExitListener(engine::SceneObject* obj, const UIVoidPointerEvent& handler);
  static void RemoveOnPointerDownListener(engine::SceneObject* obj, const UIVoidPointerEvent& handler);
  static void RemoveOnPointerUpListener(engine::SceneObject* obj, const UIVoidPointerEvent& handler);
  static void RemoveOnItemClickListener(engine::SceneObject* obj, const UIVoidPointerEvent& handler);

  // A live graphic other than the invisible trigger itself.
  static bool hasGraphic(engine::SceneObject* obj);

  // The trigger the calls above use (added when missing); null for a null object.
  static UIEventTriggerBase::PointerEventLists* GetTrigger(engine::SceneObject* obj);
};
