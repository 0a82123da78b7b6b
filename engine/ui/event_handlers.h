#pragma once
// The pointer events an object can take: a component that implements one of these
// interfaces (and is enabled on an active object) gets that event for its object.
// Execute calls the handlers of one object; ExecuteHierarchy goes up from an object to the
// nearest that has a handler, so an event bubbles to the parent that handles it.

#include <functional>

#include "engine/ui/pointer_event_data.h"

namespace engine {

class IEventSystemHandler {
 public:
  virtual ~IEventSystemHandler() = default;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrop(PointerEventData& eventData) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnScroll(PointerEventData& eventData) = 0;
};

namespace ExecuteEvents {

void LogHandlerError(const Component& handler, const char* what);

// The handlers of type H on the object that may take events now.
template <class H>
std::vector<H*> HandlersOn(SceneObject* object) {
  std::vector<H*> out;
  if (!object || !object->activeInHierarchy()) return out;
  for (std::size_t i = 0; i < object->componentCount(); ++i) {
    Component* c = object->GetComponentAt(i);
    if (!c || !c->isActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<H*>(c)) out.push_back(h);
  }
  return out;
}

template <class H>
bool CanHandle(SceneObject* object) {
  return !HandlersOn<H>(object).empty();
}

// Calls fn on every handler of type H on the object; an exception is logged and the
// others still run. True when there was a handler.
template <class H, class F>
bool Execute(SceneObject* object, PointerEventData& data, F&& fn) {
  const auto handlers = HandlersOn<H>(object);
  std::vector<Ref<Component>> refs;
  for (H* h : handlers) refs.emplace_back(dynamic_cast<Component*>(h));
  for (std::size_t i = 0; i < handlers.size(); ++i) {
    if (!refs[i]) continue;  // freed by an earlier handler
    H* h = handlers[i];
    try {
      fn(*h, data);
    } catch (const std::exception& e) {
      LogHandlerError(*dynamic_cast<Component*>(h), e.what());
    } catch (...) {
      LogHandlerError(*dynamic_cast<Component*>(h), "unknown exception");
    }
  }
  return !handlers.empty();
}

// The object itself or its nearest ancestor with a handler of type H; null when none.
template <class H>
SceneObject* GetEventHandler(SceneObject* object) {
  for (SceneObject* o = object; o; o = o->parent())
    if (CanHandle<H>(o)) return o;
  return nullptr;
}

// Executes on the nearest object at or above that handles it; returns that object.
template <class H, class F>
SceneObject* ExecuteHierarchy(SceneObject* object, PointerEventData& data, F&& fn) {
  SceneObject* target = GetEventHandler<H>(object);
  if (target) Execute<H>(target, data, fn);
  return target;
}

}  // namespace ExecuteEvents
}  // namespace engine
