/*
 * Turns queued input events into per-frame state that game code polls. Queue appends events under
 * a lock; Update, called once per frame, takes them all and rebuilds the edges, touches and event
 * list that the getters read until the next Update. Held keys and buttons last across frames,
 * while down, up and scroll describe one frame. A touch that begins and ends between two updates
 * is spread over two frames, so both phases can be seen.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "engine/base/host_state.h"
#include "engine/input/text_input.h"
#include "engine/log/log_store.h"

namespace engine {

namespace {

constexpr int kMouseButtons = 3;

struct TouchState {
  Touch touch;
  Vector2 lastPosition;
};

struct InputState {
  // Guards the queue alone. The other fields are used without a lock, so Update, Reset and the
  // getters belong on one thread.
  std::mutex queueMutex;
  std::vector<InputEvent> queue;

  // A key pressed and released within one update is in both down and up but not in held.
  std::set<KeyCode> held, down, up;
  std::array<bool, kMouseButtons> mouseHeld{}, mouseDown{}, mouseUp{};
  Vector2 mousePosition;
  Vector2 scroll;
  std::vector<TouchState> touches;  // in the order they began
  std::vector<InputEvent> frameEvents;
};

InputState& State() {
  return HostState::Get().Of<InputState>();
}

// The pointer goes into the touches vector and is invalid once a touch is added or erased.
TouchState* FindTouch(InputState& s, int id) {
  for (auto& t : s.touches)
    if (t.touch.fingerId == id) return &t;
  return nullptr;
}

bool ValidButton(int b) { return b >= 0 && b < kMouseButtons; }

}  // namespace

void Input::Queue(const InputEvent& event) {
  auto& s = State();
  std::lock_guard<std::mutex> lock(s.queueMutex);
  s.queue.push_back(event);
}

void Input::Update() {
  TextInput::Update();
  auto& s = State();
  std::vector<InputEvent> events;
  {
    std::lock_guard<std::mutex> lock(s.queueMutex);
    // Swapping keeps the lock short, and events queued from here on wait for the next update.
    events.swap(s.queue);
  }

  s.down.clear();
  s.up.clear();
  s.mouseDown.fill(false);
  s.mouseUp.fill(false);
  s.scroll = {};
  s.frameEvents.clear();
  // An ended touch stays readable for the frame it ended in and is removed here, one update later.
  std::erase_if(s.touches, [](const TouchState& t) {
    return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
  });
  for (auto& t : s.touches) {
    // Taken before the events are applied, so a touch without any gets a zero delta.
    t.lastPosition = t.touch.position;
    t.touch.phase = TouchPhase::Stationary;
  }

  // Touches that began in this frame keep their later events for the next one, so that
  // the began phase is seen before the end.
  std::set<int> deferred;
  // Deferred events in their arrival order.
  std::vector<InputEvent> carry;

  for (const InputEvent& e : events) {
    const bool pointer = e.type != InputEventType::KeyDown && e.type != InputEventType::KeyUp &&
                         e.type != InputEventType::Scroll;
    const bool mouse = pointer && e.pointerId == kMousePointer;
    const bool touch = pointer && !mouse;
    // Once an end is deferred, the finger's later events must follow it. For down, up, down in one
    // update, the second down would otherwise count as a move of the first touch.
    if (touch && deferred.count(e.pointerId)) {
      carry.push_back(e);
      continue;
    }
    switch (e.type) {
      case InputEventType::KeyDown:
        // The continue also keeps the repeat out of frameEvents.
        if (e.key == KeyCode::None || s.held.count(e.key)) continue;  // key repeat
        s.held.insert(e.key);
        s.down.insert(e.key);
        break;
      case InputEventType::KeyUp:
        // A release without a known press, for example after Reset, makes no up edge.
        if (!s.held.count(e.key)) continue;
        s.held.erase(e.key);
        s.up.insert(e.key);
        break;
      case InputEventType::Scroll:
        // For scroll events the position field carries the amount, and several in one frame add
        // up.
        s.scroll += e.position;
        break;
      default:
        if (mouse) {
          // Set even when the event names no valid button.
          s.mousePosition = e.position;
          if (ValidButton(e.button)) {
            // Unlike touches, the mouse is not deferred: a press and release in one update set
            // mouseDown and mouseUp together and leave mouseHeld false, which is how Gui::Button
            // sees a quick click.
            if (e.type == InputEventType::PointerDown && !s.mouseHeld[e.button]) {
              s.mouseHeld[e.button] = true;
              s.mouseDown[e.button] = true;
            } else if ((e.type == InputEventType::PointerUp || e.type == InputEventType::PointerCancel) &&
                       s.mouseHeld[e.button]) {
              s.mouseHeld[e.button] = false;
              s.mouseUp[e.button] = true;
            }
          }
          break;
        }
        TouchState* t = FindTouch(s, e.pointerId);
        if (e.type == InputEventType::PointerDown) {
          // A second down for a finger already down is taken as a move, so an id never appears
          // twice in the list.
          if (t) {
            t->touch.position = e.position;
            if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
          } else {
            TouchState fresh;
            fresh.touch.fingerId = e.pointerId;
            fresh.touch.position = e.position;
            fresh.touch.phase = TouchPhase::Began;
            fresh.lastPosition = e.position;
            s.touches.push_back(fresh);
          }
        } else {
          if (!t) continue;  // a move or an end for a pointer that is not down
          // Applying the end now would overwrite Began before anyone could read it. A move is
          // applied at once and keeps the phase, so a new touch can already have a delta.
          if (t->touch.phase == TouchPhase::Began && e.type != InputEventType::PointerMove) {
            deferred.insert(e.pointerId);
            carry.push_back(e);
            continue;
          }
          t->touch.position = e.position;
          if (e.type == InputEventType::PointerMove) {
            if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
          } else {
            t->touch.phase = e.type == InputEventType::PointerUp ? TouchPhase::Ended : TouchPhase::Canceled;
          }
        }
        break;
    }
    // Reached only by events that were applied; a carried one is listed in the frame that applies
    // it.
    s.frameEvents.push_back(e);
  }

  // Net movement over the frame: x going 10, 15, 12 gives 2, not 8.
  for (auto& t : s.touches) t.touch.deltaPosition = t.touch.position - t.lastPosition;

  if (!carry.empty()) {
    std::lock_guard<std::mutex> lock(s.queueMutex);
    // Placed at the front, since events queued during this update are newer than the carried ones.
    s.queue.insert(s.queue.begin(), carry.begin(), carry.end());
  }
}

const std::vector<InputEvent>& Input::FrameEvents() { return State().frameEvents; }

bool Input::GetKey(KeyCode key) { return State().held.count(key) > 0; }
bool Input::GetKeyDown(KeyCode key) { return State().down.count(key) > 0; }
bool Input::GetKeyUp(KeyCode key) { return State().up.count(key) > 0; }

float Input::GetAxis(std::string_view axisName) {
  if (axisName == "Horizontal") {
    const bool right = GetKey(KeyCode::RightArrow) || GetKey(KeyCode::D);
    const bool left = GetKey(KeyCode::LeftArrow) || GetKey(KeyCode::A);
    // Opposite keys held together cancel to 0.
    return (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
  }
  LogStore::Instance().Add(LogSeverity::Error, "input: no axis named \"" + std::string(axisName) + "\"");
  return 0;
}

namespace {
KeyCode ButtonKey(std::string_view buttonName) {
  if (buttonName == "Jump") return KeyCode::Space;
  LogStore::Instance().Add(LogSeverity::Error, "input: no button named \"" + std::string(buttonName) + "\"");
  // None makes the three button queries return false; the error is logged again on each call with
  // an unknown name.
  return KeyCode::None;
}
}  // namespace

bool Input::GetButton(std::string_view buttonName) {
  const KeyCode key = ButtonKey(buttonName);
  return key != KeyCode::None && GetKey(key);
}
bool Input::GetButtonDown(std::string_view buttonName) {
  const KeyCode key = ButtonKey(buttonName);
  return key != KeyCode::None && GetKeyDown(key);
}
bool Input::GetButtonUp(std::string_view buttonName) {
  const KeyCode key = ButtonKey(buttonName);
  return key != KeyCode::None && GetKeyUp(key);
}

// Covers keys and mouse buttons; touches do not count.
bool Input::AnyKey() {
  auto& s = State();
  return !s.held.empty() || std::find(s.mouseHeld.begin(), s.mouseHeld.end(), true) != s.mouseHeld.end();
}

bool Input::AnyKeyDown() {
  auto& s = State();
  return !s.down.empty() || std::find(s.mouseDown.begin(), s.mouseDown.end(), true) != s.mouseDown.end();
}

bool Input::GetMouseButton(int button) { return ValidButton(button) && State().mouseHeld[button]; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && State().mouseDown[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && State().mouseUp[button]; }
Vector2 Input::MousePosition() { return State().mousePosition; }
Vector2 Input::MouseScrollDelta() { return State().scroll; }

int Input::TouchCount() { return static_cast<int>(State().touches.size()); }

// An index out of range gives a default Touch. Indexes shift when an earlier touch is removed, so
// follow a finger by its fingerId.
Touch Input::GetTouch(int index) {
  auto& s = State();
  if (index < 0 || index >= static_cast<int>(s.touches.size())) return {};
  return s.touches[static_cast<std::size_t>(index)].touch;
}

std::vector<Touch> Input::Touches() {
  std::vector<Touch> out;
  for (const auto& t : State().touches) out.push_back(t.touch);
  return out;
}

void Input::Reset() {
  auto& s = State();
  {
    std::lock_guard<std::mutex> lock(s.queueMutex);
    s.queue.clear();
  }
  // Held keys are dropped without an up edge, so code waiting for a release will not see one.
  s.held.clear();
  s.down.clear();
  s.up.clear();
  s.mouseHeld.fill(false);
  s.mouseDown.fill(false);
  s.mouseUp.fill(false);
  s.mousePosition = {};
  s.scroll = {};
  s.touches.clear();
  s.frameEvents.clear();
  TextInput::Reset();
}

}  // namespace engine
