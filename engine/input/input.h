#pragma once
// Keyboard and pointer state, polled by game code once per frame.
//
// Events (from the window driver's SDL events, or from an InputInjector) are queued as
// they come and take effect together in the frame's input phase (Input::Update), so a key
// pressed and released between two frames still reads as down in one frame and up in the
// same frame. Positions are screen pixels with the origin at the bottom-left corner and y
// growing upwards.
//
// Pointers: the mouse is pointer kMousePointer and reads through the mouse functions;
// touches carry their finger id (0, 1, ...), so two thumbs on a touch screen, or two
// injected pointers, give two touches at once. A touch that begins and ends between the
// same two frames shows as began in one frame and ended in the next, so no tap is lost.
//
// All functions are for the main thread, except Queue*, which any thread may call.

#include <cstdint>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/scene/math_types.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;  // since the last frame
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

enum class InputEventType { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, PointerCancel, Scroll };

// As recorded input writes them.
template <>
struct EnumNames<InputEventType> {
  static constexpr std::pair<InputEventType, std::string_view> values[] = {
      {InputEventType::KeyDown, "key_down"},         {InputEventType::KeyUp, "key_up"},
      {InputEventType::PointerDown, "pointer_down"}, {InputEventType::PointerMove, "pointer_move"},
      {InputEventType::PointerUp, "pointer_up"},     {InputEventType::PointerCancel, "pointer_cancel"},
      {InputEventType::Scroll, "scroll"},
  };
};

struct InputEvent {
  InputEventType type = InputEventType::KeyDown;
  KeyCode key = KeyCode::None;  // key events
  int pointerId = 0;            // pointer events: kMousePointer or a finger id
  int button = 0;               // mouse button of a mouse pointer event: 0 left, 1 right, 2 middle
  Vector2 position;             // pointer events; the scroll amount for Scroll
  bool operator==(const InputEvent&) const = default;

  static InputEvent KeyDownEvent(KeyCode key) { return {InputEventType::KeyDown, key, 0, 0, {}}; }
  static InputEvent KeyUpEvent(KeyCode key) { return {InputEventType::KeyUp, key, 0, 0, {}}; }
  static InputEvent Pointer(InputEventType type, int pointerId, Vector2 position, int button = 0) {
    return {type, KeyCode::None, pointerId, button, position};
  }
};

class Input {
 public:
  static constexpr int kMousePointer = -1;

  // Queues one event for the next Update.
  static void Queue(const InputEvent& event);
  // Applies the queued events: this frame's downs and ups, held keys, pointers, touches.
  static void Update();
  // The events the last Update applied, in order (recorders copy them).
  static const std::vector<InputEvent>& FrameEvents();

  static bool GetKey(KeyCode key);      // held
  static bool GetKeyDown(KeyCode key);  // went down this frame
  static bool GetKeyUp(KeyCode key);    // went up this frame
  static bool AnyKey();
  static bool AnyKeyDown();

  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 MousePosition();
  static Vector2 MouseScrollDelta();

  static int TouchCount();
  static Touch GetTouch(int index);  // index < TouchCount(); a default touch otherwise
  static std::vector<Touch> Touches();

  // Named controls over the keys. The axis "Horizontal" is formed from the held keys, raw
  // (no smoothing): +1 while RightArrow or D is held, -1 while LeftArrow or A is held, 0
  // with neither side or both. The button "Jump" is the Space key. An unknown name logs
  // an error and reads 0 or false.
  static float GetAxis(std::string_view axisName);
  static bool GetButton(std::string_view buttonName);      // held
  static bool GetButtonDown(std::string_view buttonName);  // went down this frame
  static bool GetButtonUp(std::string_view buttonName);    // went up this frame

  // Forgets every key, pointer and queued event (focus loss, tests).
  static void Reset();
};

}  // namespace engine
