#pragma once
// Recorded input: per frame number, the events to feed in that frame. Tests and replays
// build a record (in code or from its text form) and let the injector queue each frame's
// events before Input::Update runs.
//
// Text form, one event a line, '#' starts a comment:
//   @<name> <value>          a header field (before or among the events), e.g. "@level 3"
//   <frame> key_down <KeyName>
//   <frame> key_up <KeyName>
//   <frame> pointer_down|pointer_move|pointer_up|pointer_cancel <pointer id> <x> <y>
//   <frame> scroll <dx> <dy>
// Frames count from 0, the first frame the injector pumps, up to kMaxFrame; a mouse pointer
// (id -1) line may end with its button (0 left, 1 right, 2 middle). Positions and deltas
// are finite numbers. Header names are letters, digits, '_' and '-'; a name appears once,
// and its value is the rest of the line (spaces trimmed, possibly empty). Records written
// before headers existed read as they did.

#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/input.h"

namespace engine {

class InputRecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class InputRecord {
 public:
  // The last frame a record may use: one past it (EndFrame) still fits in the frame type.
  static constexpr std::int64_t kMaxFrame = std::numeric_limits<std::int64_t>::max() - 1;

  // Throws std::out_of_range for a frame outside 0..kMaxFrame.
  void Add(std::int64_t frame, const InputEvent& event);
  // Shorthand: the key goes down at `frame` and up `heldFrames` frames later (the same
  // range check applies to both frames).
  void Press(std::int64_t frame, KeyCode key, std::int64_t heldFrames = 1);

  const std::vector<InputEvent>& EventsAt(std::int64_t frame) const;
  // One past the last frame holding an event; 0 for an empty record.
  std::int64_t EndFrame() const;
  bool Empty() const { return frames_.empty(); }
  const std::map<std::int64_t, std::vector<InputEvent>>& Frames() const { return frames_; }

  // Header fields, in the order they were set; null for a name the record lacks.
  const std::string* Header(std::string_view name) const;
  // Throws std::invalid_argument for a name that is not a header name or a value with a
  // line break.
  void SetHeader(const std::string& name, const std::string& value);
  const std::vector<std::pair<std::string, std::string>>& Headers() const { return headers_; }

  // Throws InputRecordError naming `sourceName` and the line on a malformed line.
  static InputRecord Parse(std::string_view text, std::string_view sourceName = "input record");
  static InputRecord Load(const std::string& path);  // throws InputRecordError
  std::string ToText() const;

  bool operator==(const InputRecord&) const = default;

 private:
  std::map<std::int64_t, std::vector<InputEvent>> frames_;
  std::vector<std::pair<std::string, std::string>> headers_;
};

class InputInjector {
 public:
  explicit InputInjector(InputRecord record = {});

  // Queues the events of the current frame into Input and moves on one frame. Drivers and
  // tests call it once per frame, before Input::Update.
  void Pump();
  std::int64_t Frame() const { return frame_; }
  bool Finished() const { return frame_ >= record_.EndFrame(); }
  const InputRecord& Record() const { return record_; }

  // Collects what Input applied in each frame into a record (for the replay recorder):
  // call after Input::Update with the frame number to file it under.
  static void Capture(InputRecord& into, std::int64_t frame);

 private:
  InputRecord record_;
  std::int64_t frame_ = 0;
};

}  // namespace engine
