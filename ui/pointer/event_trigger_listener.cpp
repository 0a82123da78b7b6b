/*
 * Turns pointer callbacks into calls of one handler per event kind, gated by per-kind switches and
 * by press state. A press sets m_isDown and stamps m_downTime; physics steps then test for a long
 * press, and release and click need that press to have been seen. m_isDown outlives the release,
 * so a click arriving after it still passes. AddTrigger finds or creates the component, and both
 * Get and TriggerEvent go through it.
 */
#include "ui/pointer/event_trigger_listener.h"

#include <stdexcept>

#include "core/log/log.h"
#include "engine/template/component_registry.h"
#include "engine/time/time.h"

void EventTriggerListener::Register() {
  engine::RegisterComponentType<EventTriggerListener>(
      "EventTriggerListener", engine::Field("Interval", &EventTriggerListener::Interval),
      engine::Field("longPressThreshold", &EventTriggerListener::longPressThreshold));
}

void EventTriggerListener::SetOnLongPress(VoidDelegate handler) {
  onLongPress_ = std::move(handler);
  if (longPressThreshold <= 0) longPressThreshold = 1;
}

EventTriggerListener* EventTriggerListener::Get(engine::SceneObject* obj) { return AddTrigger(obj); }

EventTriggerListener* EventTriggerListener::AddTrigger(engine::SceneObject* obj) {
  if (!obj) throw std::invalid_argument("EventTriggerListener needs an object");
  if (auto* found = obj->GetComponent<EventTriggerListener>()) return found;
  auto* added = obj->AddComponent<EventTriggerListener>();
  added->Init();
  return added;
}

// An object without a listener gains one here; its handlers are empty, so Fire then does nothing.
void EventTriggerListener::TriggerEvent(engine::SceneObject* obj, UIEventType type) {
  if (!obj) {
    LOG::Error("触发事件不能传入空对象!");
    return;
  }
  EventTriggerListener* l = AddTrigger(obj);
  switch (type) {
    case UIEventType::OnClick: l->Fire(l->onClick); break;
    case UIEventType::OnDown: l->Fire(l->onDown); break;
    case UIEventType::OnUp: l->Fire(l->onUp); break;
    case UIEventType::OnLongPress: l->Fire(l->onLongPress_); break;
    case UIEventType::OnEnter: l->Fire(l->onEnter); break;
    case UIEventType::OnExit: l->Fire(l->onExit); break;
  }
}

void EventTriggerListener::Init() {
  // Awake and AddTrigger both call this; filling only an empty list keeps switches already set by
  // SetEventEnable.
  if (eventActives.empty()) eventActives.assign(TYPE_NUM, true);
}

void EventTriggerListener::ResetState() {
  m_isLongPress = false;
  m_isDown = false;
  m_isUp = false;
}

void EventTriggerListener::Clear() {
  ResetState();
  onExit = nullptr;
  onClick = nullptr;
  onDown = nullptr;
  onUp = nullptr;
  onEnter = nullptr;
}

// Before Init the list is empty, so each kind reads as disabled.
bool EventTriggerListener::EnableTrigger(UIEventType type) const {
  const auto i = static_cast<std::size_t>(type);
  return i < eventActives.size() && eventActives[i];
}

void EventTriggerListener::SetEventEnable(UIEventType type, bool enable) {
  const auto i = static_cast<std::size_t>(type);
  if (i >= eventActives.size()) {
    LOG::Error("EventTriggerListener has no event kind " + std::to_string(i));
    return;
  }
  eventActives[i] = enable;
}

void EventTriggerListener::Fire(const VoidDelegate& handler) {
  if (handler) handler(sceneObject());
}

void EventTriggerListener::Awake() { Init(); }

void EventTriggerListener::FixedUpdate() {
  if (longPressThreshold <= 0 || !m_isDown || m_isUp || m_isLongPress) return;
  if (engine::Time::time() - m_downTime < longPressThreshold) return;
  // Set before firing so that one press gives one long press, and the click that ends it is
  // dropped. With a threshold of 1 and a press at 5.0, the first step at or after 6.0 gets here.
  m_isLongPress = true;
  Fire(onLongPress_);
}

void EventTriggerListener::OnPointerDown(engine::PointerEventData&) {
  if (!EnableTrigger(UIEventType::OnDown)) return;
  m_isLongPress = false;
  m_isDown = true;
  m_isUp = false;
  m_downTime = engine::Time::time();
  Fire(onDown);
}

void EventTriggerListener::OnPointerUp(engine::PointerEventData&) {
  if (!EnableTrigger(UIEventType::OnUp) || !m_isDown) return;
  m_isUp = true;
  Fire(onUp);
}

void EventTriggerListener::OnPointerClick(engine::PointerEventData&) {
  if (!m_isDown || m_isLongPress || !EnableTrigger(UIEventType::OnClick)) return;
  const float now = engine::Time::time();
  // With Interval 0.25, clicks at 10.0 and 10.2 give one call; the dropped one leaves
  // m_lastClickTime at 10.0, so a click at 10.3 passes.
  if (Interval > 0 && now - m_lastClickTime < Interval) return;
  m_lastClickTime = now;
  Fire(onClick);
}

void EventTriggerListener::OnPointerEnter(engine::PointerEventData&) {
  if (EnableTrigger(UIEventType::OnEnter) && m_isDown) Fire(onEnter);
}

void EventTriggerListener::OnPointerExit(engine::PointerEventData&) {
  if (EnableTrigger(UIEventType::OnExit)) Fire(onExit);
}
