/*
 * Turns the frame's mouse and touch input into handler calls on scene objects. Update runs Process
 * on the current system alone; Process refreshes the canvases, then takes the mouse and the
 * touches through ProcessPointer, which raycasts and feeds the top hit to the press, hover, drag
 * and release steps. What must last between frames, such as the pressed object, the drag target
 * and the hovered chain, sits in one PointerEventData per pointer id in pointers_. The list of
 * enabled systems is shared through HostState.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/base/host_state.h"
#include "engine/time/time.h"
#include "engine/input/input.h"
#include "engine/log/log_store.h"
#include "engine/template/component_registry.h"
#include "engine/ui/base_raycaster.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/event_handlers.h"

namespace engine {

namespace {
struct SystemList {
  std::vector<EventSystem*> live;
};
std::vector<EventSystem*>& LiveSystems() { return HostState::Get().Of<SystemList>().live; }

constexpr float kDoubleClickTime = 0.3f;

bool IsAncestorOrSelf(const SceneObject* ancestor, const SceneObject* o) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}
}  // namespace

void ExecuteEvents::LogHandlerError(const Component& handler, const char* what) {
  const SceneObject* o = handler.sceneObject();
  LogStore::Instance().Add(LogSeverity::Error, "event handler " + handler.TypeName() + " on " +
                                                   (o ? o->Path() : std::string("?")) + " failed: " + what);
}

void EventSystem::Register() {
  RegisterComponentType<EventSystem>("EventSystem", Field("pixelDragThreshold", &EventSystem::pixelDragThreshold_));
}

EventSystem* EventSystem::current() {
  const auto& live = LiveSystems();
  // The system enabled first is the current one; when it is disabled, the next in the list takes
  // over.
  return live.empty() ? nullptr : live.front();
}

void EventSystem::OnEnable() { LiveSystems().push_back(this); }

void EventSystem::OnDisable() {
  auto& live = LiveSystems();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  // Whatever was pressed or hovered is let go, so no handler waits for an up forever.
  for (auto& [id, data] : pointers_) {
    // Canceled and over nothing: the pressed object gets its up and a running drag its end, but no
    // click or drop follows.
    if (data->pointerPress || data->pointerDrag) ProcessRelease(*data, nullptr, true);
    HandlePointerExitAndEnter(*data, nullptr);
  }
  pointers_.clear();
}

// Topmost first: higher layer, order, module priority and depth win, then the smaller distance and
// index. Module priority is compared only between two different modules, so hits of one raycaster
// go straight on to depth.
bool EventSystem::RaycastComparer(const RaycastResult& a, const RaycastResult& b) {
  if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  if (a.module != b.module && a.module && b.module) {
    if (a.module->renderOrderPriority() != b.module->renderOrderPriority())
      return a.module->renderOrderPriority() > b.module->renderOrderPriority();
  }
  if (a.depth != b.depth) return a.depth > b.depth;
  if (a.distance != b.distance) return a.distance < b.distance;
  return a.index < b.index;
}

void EventSystem::RaycastAll(PointerEventData& eventData, std::vector<RaycastResult>& results) const {
  results.clear();
  const std::vector<BaseRaycaster*> raycasters = BaseRaycaster::Live();
  for (BaseRaycaster* r : raycasters)
    if (r->IsActive()) r->Raycast(eventData, results);
  std::stable_sort(results.begin(), results.end(), &EventSystem::RaycastComparer);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second->pointerEnter.Get() != nullptr;
}

const PointerEventData* EventSystem::PointerData(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second.get();
}

PointerEventData& EventSystem::DataFor(int pointerId) {
  auto& slot = pointers_[pointerId];
  if (!slot) {
    slot = std::make_unique<PointerEventData>();
    slot->pointerId = pointerId;
  }
  return *slot;
}

void EventSystem::Update() {
  if (current() != this) return;
  Process();
}

void EventSystem::Process() {
  CanvasSystem::Update();
  // Until a mouse event has arrived no mouse pointer is created, so touch input alone does not
  // hover or press at a mouse position nobody set.
  for (const InputEvent& e : Input::FrameEvents())
    if (e.pointerId == Input::kMousePointer &&
        (e.type == InputEventType::PointerDown || e.type == InputEventType::PointerMove ||
         e.type == InputEventType::PointerUp))
      mouseSeen_ = true;
  if (mouseSeen_) {
    PointerEventData& mouse = DataFor(Input::kMousePointer);
    const Vector2 position = Input::MousePosition();
    mouse.delta = position - mouse.position;
    mouse.position = position;
    mouse.scrollDelta = Input::MouseScrollDelta();
    mouse.button = InputButton::Left;
    ProcessPointer(mouse, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), false, true);
    if (mouse.scrollDelta.SqrMagnitude() > 0) {
      SceneObject* over = mouse.pointerCurrentRaycast.gameObject.Get();
      SceneObject* target = ExecuteEvents::GetEventHandler<IScrollHandler>(over);
      mouse.Reset();
      ExecuteEvents::Execute<IScrollHandler>(target, mouse,
                                             [](IScrollHandler& h, PointerEventData& d) { h.OnScroll(d); });
    }
  }
  for (const Touch& t : Input::Touches()) {
    const bool began = t.phase == TouchPhase::Began;
    const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    PointerEventData& data = DataFor(t.fingerId);
    // A finger starts at its own first position, so its first delta is zero and not a jump.
    if (began) data.position = t.position;
    data.delta = t.position - data.position;
    data.position = t.position;
    data.scrollDelta = {};
    data.button = InputButton::Left;
    ProcessPointer(data, began, ended, t.phase == TouchPhase::Canceled, false);
    // The whole record goes, lastPress and clickCount included, so a new touch starts its count at
    // 1.
    if (ended) pointers_.erase(t.fingerId);
  }
}

// Press and release are separate tests, so both within one frame still make a full click. Without
// hoverWhileUp, as for touches, a pointer hovers only while it holds something, and leaves
// everything when it is released.
void EventSystem::ProcessPointer(PointerEventData& data, bool pressed, bool released, bool canceled,
                                 bool hoverWhileUp) {
  std::vector<RaycastResult> results;
  RaycastAll(data, results);
  data.pointerCurrentRaycast = results.empty() ? RaycastResult{} : results.front();
  SceneObject* over = data.pointerCurrentRaycast.gameObject.Get();
  if (pressed) ProcessPress(data, over);
  if (!released && (hoverWhileUp || data.pointerPress || data.pointerDrag || data.eligibleForClick))
    HandlePointerExitAndEnter(data, over);
  if (!released) ProcessDrag(data);
  if (released) {
    // The last move before the release still drags.
    ProcessDrag(data);
    ProcessRelease(data, over, canceled);
    if (hoverWhileUp) HandlePointerExitAndEnter(data, over);
    else HandlePointerExitAndEnter(data, nullptr);
  }
}

void EventSystem::ProcessPress(PointerEventData& data, SceneObject* over) {
  data.eligibleForClick = true;
  data.delta = {};
  data.dragging = false;
  data.useDragThreshold = true;
  data.pressPosition = data.position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  HandlePointerExitAndEnter(data, over);
  data.Reset();
  SceneObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      over, data, [](IPointerDownHandler& h, PointerEventData& d) { h.OnPointerDown(d); });
  // An object that handles clicks but not downs is still remembered as pressed, because the
  // release compares against it.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  const float now = Time::unscaledTime();
  // clickTime is the time of the previous press: presses on the same object at 1.0, 1.2 and 1.6
  // seconds count 1, 2 and 1 again, the last gap being over 0.3.
  if (pressed && pressed == data.lastPress.Get() && now - data.clickTime < kDoubleClickTime) ++data.clickCount;
  else data.clickCount = 1;
  data.clickTime = now;
  data.pointerPress = pressed;
  data.rawPointerPress = over;
  // Looked up apart from the press target, so a button inside a draggable list can be pressed
  // while the list waits for a drag.
  data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
  if (SceneObject* drag = data.pointerDrag.Get()) {
    data.Reset();
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        drag, data, [](IInitializePotentialDragHandler& h, PointerEventData& d) { h.OnInitializePotentialDrag(d); });
  }
}

void EventSystem::ProcessRelease(PointerEventData& data, SceneObject* over, bool canceled) {
  SceneObject* pressed = data.pointerPress.Get();
  data.Reset();
  ExecuteEvents::Execute<IPointerUpHandler>(pressed, data,
                                            [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
  // A click needs press and release to resolve to the same object: sliding off a button and
  // letting go elsewhere gives none. The drop is the else branch, so a dragged object that also
  // takes clicks and is released over itself is clicked, and no drop is sent.
  SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  if (!canceled && pressed && pressed == clickHandler && data.eligibleForClick) {
    data.Reset();
    ExecuteEvents::Execute<IPointerClickHandler>(
        pressed, data, [](IPointerClickHandler& h, PointerEventData& d) { h.OnPointerClick(d); });
  } else if (!canceled && data.pointerDrag && data.dragging) {
    data.Reset();
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, data, [](IDropHandler& h, PointerEventData& d) { h.OnDrop(d); });
  }
  data.eligibleForClick = false;
  data.lastPress = pressed;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  // The end comes after the drop, and dragging is cleared after both, so their handlers still see
  // it true.
  if (SceneObject* drag = data.pointerDrag.Get(); drag && data.dragging) {
    data.Reset();
    ExecuteEvents::Execute<IEndDragHandler>(drag, data, [](IEndDragHandler& h, PointerEventData& d) { h.OnEndDrag(d); });
  }
  data.dragging = false;
  data.pointerDrag = nullptr;
}

bool EventSystem::ShouldStartDrag(const PointerEventData& data) const {
  if (!data.useDragThreshold) return true;
  const float t = static_cast<float>(pixelDragThreshold_);
  // Squared lengths spare the root: with a threshold of 10, a move of (6, 8) gives 100 and starts
  // the drag, while (6, 7) gives 85 and does not.
  return (data.pressPosition - data.position).SqrMagnitude() >= t * t;
}

void EventSystem::ProcessDrag(PointerEventData& data) {
  SceneObject* drag = data.pointerDrag.Get();
  if (!drag || !data.IsPointerMoving()) return;
  if (!data.dragging && ShouldStartDrag(data)) {
    data.Reset();
    ExecuteEvents::Execute<IBeginDragHandler>(drag, data,
                                              [](IBeginDragHandler& h, PointerEventData& d) { h.OnBeginDrag(d); });
    data.dragging = true;
  }
  if (!data.dragging) return;
  // A drag takes the pointer over: the pressed object lets go without a click.
  if (SceneObject* pressed = data.pointerPress.Get(); pressed && pressed != drag) {
    data.Reset();
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, data,
                                              [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
    data.eligibleForClick = false;
    // Cleared so that the up is sent once and ProcessRelease does not repeat it.
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  data.Reset();
  ExecuteEvents::Execute<IDragHandler>(drag, data, [](IDragHandler& h, PointerEventData& d) { h.OnDrag(d); });
}

void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newEnter) {
  SceneObject* current = data.pointerEnter.Get();
  if (!newEnter || !current) {
    // With either end missing, the hovered list is used in place of the parent chain: if the
    // hovered object was freed, its surviving ancestors still get their exit. The loop runs on a
    // copy, so a handler that changes data.hovered cannot upset it.
    const auto hovered = data.hovered;
    for (const Ref<SceneObject>& h : hovered) {
      data.Reset();
      ExecuteEvents::Execute<IPointerExitHandler>(h.Get(), data,
                                                  [](IPointerExitHandler& x, PointerEventData& d) { x.OnPointerExit(d); });
    }
    data.hovered.clear();
    if (!newEnter) {
      data.pointerEnter = nullptr;
      return;
    }
  }
  if (current == newEnter && current) return;
  // The nearest object both chains share gets neither exit nor enter.
  SceneObject* common = nullptr;
  // Moving from child A to its sibling B under panel P makes P the common object: A gets an exit,
  // B an enter, P nothing.
  for (SceneObject* o = current; o && !common; o = o->parent())
    if (IsAncestorOrSelf(o, newEnter)) common = o;
  for (SceneObject* o = current; o && o != common; o = o->parent()) {
    data.Reset();
    ExecuteEvents::Execute<IPointerExitHandler>(o, data,
                                                [](IPointerExitHandler& x, PointerEventData& d) { x.OnPointerExit(d); });
    Ref<SceneObject> ref(o);
    data.hovered.erase(std::remove(data.hovered.begin(), data.hovered.end(), ref), data.hovered.end());
  }
  data.pointerEnter = newEnter;
  std::vector<SceneObject*> entered;
  // Collected before the calls, so a handler that moves an object to another parent does not
  // change who is entered.
  for (SceneObject* o = newEnter; o && o != common; o = o->parent()) entered.push_back(o);
  for (SceneObject* o : entered) {
    data.Reset();
    ExecuteEvents::Execute<IPointerEnterHandler>(
        o, data, [](IPointerEnterHandler& x, PointerEventData& d) { x.OnPointerEnter(d); });
    data.hovered.emplace_back(o);
  }
}

}  // namespace engine
