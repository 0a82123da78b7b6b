#pragma once
// Typed text (SDL text input events, or a test), kept apart from the key and pointer
// events: queued as it comes and taken together in the frame's input phase, like them.
// Queue may be called from any thread; the rest is for the main thread.

#include <string>

namespace engine {

class TextInput {
 public:
  static void Queue(const std::string& utf8);
  // The text typed since the last Update (Input::Update calls it).
  static void Update();
  static const std::string& FrameText();
  static void Reset();
};

}  // namespace engine
