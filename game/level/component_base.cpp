/*
 * Ties a level component's life to the "CleanComponent" message: Awake subscribes when the type
 * allows it, the message destroys the component's object, and OnDestroy runs OnClose before
 * unsubscribing.
 */
#include "game/level/component_base.h"

#include "core/data/key_name.h"
#include "core/event/event_dispatcher.h"
#include "engine/scene/scene_object.h"

namespace {

EventDispatcher::Callback CleanCallback(ComponentBase* c) {
  return EventDispatcher::Callback::Bind(c, &ComponentBase::CleanComponent);
}

}  // namespace

void ComponentBase::Awake() {
  if (!ListensToCleanComponent()) return;
  EventDispatcher::AddMessageListener(KeyName::CleanComponent, CleanCallback(this));
  listening_ = true;
}

void ComponentBase::OnDestroy() {
  OnClose();
  // listening_ records what Awake did, so a type that opted out skips the removal.
  if (listening_) {
    EventDispatcher::RemoveMessageListener(KeyName::CleanComponent, CleanCallback(this));
    listening_ = false;
  }
}

void ComponentBase::CleanComponent(Notification* /*notification*/) {
  engine::SceneObject* object = sceneObject();
  if (object != nullptr && !object->IsDestroying()) engine::Destroy(object);
}
