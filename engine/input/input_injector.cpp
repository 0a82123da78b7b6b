/*
 * Reads recorded input from text into events grouped by frame number, writes it back as text, and
 * replays it through Input. Parse turns each line into a header or an event and files events
 * through Add, which applies the same frame range to records built in code. ToText walks the
 * headers and frames in the other direction. During replay, Pump queues one frame's events,
 * Input::Update must then apply them, and Capture can copy what was applied into another record.
 */
#include "engine/input/input_injector.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <cmath>
#include <stdexcept>
#include <optional>
#include <fstream>
#include <sstream>

#include "engine/base/file_text.h"

namespace engine {

namespace {

// Succeeds only when the number fills the whole token: "12x" fails even though from_chars has
// already put 12 in `out`, so callers must not use `out` after a false.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

// A number token that reads as NaN or an infinity: positions and deltas must be places on
// the screen, since every hit test and drag is computed from them. (Numbers beyond the
// float range already fail to parse.)
bool IsNonFiniteNumber(const std::string& text) {
  // Read as a double, so 1e39 counts as finite here and is left for the float parse to turn down.
  double value = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && p == end && !std::isfinite(value);
}

// A whole number written only with digits that is too large for the frame type.
bool IsOversizedFrame(const std::string& text) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  std::int64_t value = 0;
  // Digits that overflow int64 fail to parse, while 9223372036854775807 parses but is one above
  // kMaxFrame; both are too large.
  return !ParseNumber(text, value) || value > InputRecord::kMaxFrame;
}

// to_chars without a precision gives the shortest text that reads back as the same float, so
// 118.25 survives a trip through ToText and Parse.
std::string FloatText(float v) {
  char buffer[32];
  auto [p, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string(buffer, p) : "0";
}

// The token index of an event's two coordinates (x y, or dx dy); none for keys.
std::optional<std::size_t> CoordinatesAt(InputEventType type) {
  // Token 0 is the frame and token 1 the event name; scroll amounts follow at once, while pointer
  // events have their id at 2 first.
  switch (type) {
    case InputEventType::KeyDown:
    case InputEventType::KeyUp: return std::nullopt;
    case InputEventType::Scroll: return 2;
    default: return 3;
  }
}

bool IsHeaderName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

std::string Trimmed(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// One shared empty list lets the const EventsAt return a reference for a frame without events,
// with no entry added to the map.
const std::vector<InputEvent>& NoEvents() {
  static const std::vector<InputEvent> none;
  return none;
}

}  // namespace

void InputRecord::Add(std::int64_t frame, const InputEvent& event) {
  if (frame < 0 || frame > kMaxFrame) throw std::out_of_range("input record frame " + std::to_string(frame));
  frames_[frame].push_back(event);
}

void InputRecord::Press(std::int64_t frame, KeyCode key, std::int64_t heldFrames) {
  const std::int64_t held = heldFrames < 1 ? 1 : heldFrames;
  // Comparing with kMaxFrame - held avoids an overflow in frame + held, and checking before the
  // first Add keeps a rejected press from leaving a key_down without its key_up.
  if (frame < 0 || frame > kMaxFrame - held)
    throw std::out_of_range("input record press at frame " + std::to_string(frame) + " held " +
                            std::to_string(held));
  Add(frame, InputEvent::KeyDownEvent(key));
  Add(frame + held, InputEvent::KeyUpEvent(key));
}

const std::vector<InputEvent>& InputRecord::EventsAt(std::int64_t frame) const {
  auto it = frames_.find(frame);
  return it == frames_.end() ? NoEvents() : it->second;
}

const std::string* InputRecord::Header(std::string_view name) const {
  for (const auto& [n, value] : headers_)
    if (n == name) return &value;
  return nullptr;
}

void InputRecord::SetHeader(const std::string& name, const std::string& value) {
  if (!IsHeaderName(name)) throw std::invalid_argument("not a header name: \"" + name + "\"");
  // Parse cuts at '#', splits at line breaks and trims the ends, so a value with any of these
  // would not read back the same.
  if (value.find_first_of("\n#") != std::string::npos || Trimmed(value) != value)
    throw std::invalid_argument("header " + name + ": a value is one line without '#' or outer spaces");
  for (auto& [n, v] : headers_) {
    if (n == name) {
      v = value;
      return;
    }
  }
  headers_.emplace_back(name, value);
}

// The map is sorted, so its last key is the highest frame; the limit in Add keeps the + 1 from
// overflowing.
std::int64_t InputRecord::EndFrame() const { return frames_.empty() ? 0 : frames_.rbegin()->first + 1; }

InputRecord InputRecord::Parse(std::string_view text, std::string_view sourceName) {
  InputRecord record;
  std::istringstream lines{std::string(text)};
  std::string line;
  int lineNumber = 0;
  while (std::getline(lines, line)) {
    ++lineNumber;
    // Throws on every call, so the code after a failed check can rely on the check, as the use of
    // *type does below.
    auto fail = [&](const std::string& what) {
      throw InputRecordError(std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + what);
    };
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream in(line);
    std::vector<std::string> tokens;
    for (std::string t; in >> t;) tokens.push_back(t);
    if (tokens.empty()) continue;

    if (tokens[0][0] == '@') {
      const std::string name = tokens[0].substr(1);
      if (!IsHeaderName(name)) fail("bad header name \"" + tokens[0] + "\"");
      if (record.Header(name)) fail("header @" + name + " given twice");
      // The value is cut from the line rather than joined from the tokens, which keeps inner runs
      // of spaces.
      const std::size_t at = line.find('@');
      record.headers_.emplace_back(name, Trimmed(std::string_view(line).substr(at + tokens[0].size())));
      continue;
    }

    std::int64_t frame = 0;
    if (IsOversizedFrame(tokens[0])) fail("frame number \"" + tokens[0] + "\" is too large");
    if (!ParseNumber(tokens[0], frame) || frame < 0) fail("bad frame number \"" + tokens[0] + "\"");
    if (tokens.size() < 2) fail("missing event");
    const std::optional<InputEventType> type = EnumFromName<InputEventType>(tokens[1]);
    if (!type) fail("unknown event \"" + tokens[1] + "\"");

    // from_chars accepts "nan" and "inf", so they must be caught before the coordinates are
    // stored. Lines with too few tokens pass through here and fail the counts below.
    if (auto at = CoordinatesAt(*type))
      for (std::size_t t = *at; t < tokens.size() && t < *at + 2; ++t)
        if (IsNonFiniteNumber(tokens[t])) fail("\"" + tokens[t] + "\" is not a finite number");

    InputEvent e;
    e.type = *type;
    if (e.type == InputEventType::KeyDown || e.type == InputEventType::KeyUp) {
      if (tokens.size() != 3) fail(tokens[1] + " needs one key name");
      auto key = KeyCodeFromName(tokens[2]);
      // The key table has an entry for None, so that name resolves and needs its own refusal.
      if (!key || *key == KeyCode::None) fail("unknown key \"" + tokens[2] + "\"");
      e.key = *key;
    } else if (e.type == InputEventType::Scroll) {
      if (tokens.size() != 4 || !ParseNumber(tokens[2], e.position.x) || !ParseNumber(tokens[3], e.position.y))
        fail("scroll needs two numbers");
    } else {
      if (tokens.size() != 5 && tokens.size() != 6) fail(tokens[1] + " needs a pointer id, x and y");
      if (!ParseNumber(tokens[2], e.pointerId)) fail("bad pointer id \"" + tokens[2] + "\"");
      if (!ParseNumber(tokens[3], e.position.x) || !ParseNumber(tokens[4], e.position.y))
        fail("bad position");
      if (tokens.size() == 6 && !ParseNumber(tokens[5], e.button)) fail("bad button \"" + tokens[5] + "\"");
    }
    record.Add(frame, e);
  }
  return record;
}

InputRecord InputRecord::Load(const std::string& path) {
  WholeFile file = ReadWholeFile(path);
  if (!file) throw InputRecordError(file.error);
  return Parse(file.bytes, path);
}

// Headers come first and frames in rising order, whatever order the source text had; comments are
// not kept.
std::string InputRecord::ToText() const {
  std::string out;
  for (const auto& [name, value] : headers_) out += "@" + name + (value.empty() ? "" : " " + value) + "\n";
  for (const auto& [frame, events] : frames_) {
    for (const InputEvent& e : events) {
      out += std::to_string(frame) + " " + std::string(EnumName(e.type, "?"));
      switch (e.type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
          out += " " + std::string(KeyCodeName(e.key));
          break;
        case InputEventType::Scroll:
          out += " " + FloatText(e.position.x) + " " + FloatText(e.position.y);
          break;
        default:
          out += " " + std::to_string(e.pointerId) + " " + FloatText(e.position.x) + " " + FloatText(e.position.y);
          if (e.button != 0) out += " " + std::to_string(e.button);
          break;
      }
      out += "\n";
    }
  }
  return out;
}

InputInjector::InputInjector(InputRecord record) : record_(std::move(record)) {}

void InputInjector::Pump() {
  for (const InputEvent& e : record_.EventsAt(frame_)) Input::Queue(e);
  ++frame_;
}

// Pump has already moved Frame() on by the time Input::Update runs, so callers read the frame
// number before Pump.
void InputInjector::Capture(InputRecord& into, std::int64_t frame) {
  for (const InputEvent& e : Input::FrameEvents()) into.Add(frame, e);
}

}  // namespace engine
