/*
 * Double-buffers typed text under a mutex: Queue appends to one string, and Update swaps it into
 * the one that FrameText returns.
 */
#include "engine/input/text_input.h"

#include <mutex>

#include "engine/base/host_state.h"

namespace engine {

namespace {

struct TextInputState {
  std::mutex mutex;
  std::string queued;
  std::string frame;
};

TextInputState& State() { return HostState::Get().Of<TextInputState>(); }

}  // namespace

void TextInput::Queue(const std::string& utf8) {
  auto& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.queued += utf8;
}

void TextInput::Update() {
  auto& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.frame.clear();
  // The swap hands queued the cleared string, so text taken now is not delivered again next frame.
  s.frame.swap(s.queued);
}

const std::string& TextInput::FrameText() { return State().frame; }

void TextInput::Reset() {
  auto& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.queued.clear();
  s.frame.clear();
}

}  // namespace engine
