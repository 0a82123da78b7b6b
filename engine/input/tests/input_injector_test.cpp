/*
 * Checks the text form of input records, their frame limits and headers, and a full replay through
 * Input. The record tests compare a parsed record with one parsed again from its own ToText, so
 * reader and writer are held to each other. The replay test drives the global Input state in the
 * order Pump, Input::Update, Capture, and resets that state before and after.
 */
#include "engine/input/input_injector.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace engine {
namespace {

// The sample covers leading spaces, a trailing comment, fractions and a mouse button. Its "# level
// 1" line is a comment, not a header, so it leaves nothing in the record.
TEST(InputRecord, TextFormRoundTrips) {
  const std::string text =
      "# level 1\n"
      "0 key_down RightArrow\n"
      "  30 key_up RightArrow   # let go\n"
      "30 pointer_down 0 640.5 120\n"
      "31 pointer_move 0 650 118.25\n"
      "32 pointer_up 0 650 118.25\n"
      "40 pointer_down -1 10 20 1\n"
      "41 scroll 0 -1\n";
  InputRecord r = InputRecord::Parse(text);
  // The last event is at frame 41, and the end is one past it.
  EXPECT_EQ(r.EndFrame(), 42);
  ASSERT_EQ(r.EventsAt(30).size(), 2u);
  EXPECT_EQ(r.EventsAt(30)[0], InputEvent::KeyUpEvent(KeyCode::RightArrow));  // file order within a frame
  EXPECT_EQ(r.EventsAt(30)[1], InputEvent::Pointer(InputEventType::PointerDown, 0, {640.5f, 120}));
  EXPECT_EQ(r.EventsAt(40)[0], InputEvent::Pointer(InputEventType::PointerDown, -1, {10, 20}, 1));
  EXPECT_TRUE(r.EventsAt(5).empty());
  EXPECT_EQ(InputRecord::Parse(r.ToText()), r);
}

TEST(InputRecord, MalformedLinesNameTheSourceAndLine) {
  // Each pair is a malformed line and a part of the message it must produce.
  const std::pair<const char*, const char*> cases[] = {
      {"x key_down A", "bad frame number"},
      {"-3 key_down A", "bad frame number"},
      {"5", "missing event"},
      {"5 jump", "unknown event"},
      {"5 key_down", "needs one key name"},
      {"5 key_down Banana", "unknown key"},
      {"5 key_down None", "unknown key"},
      {"5 pointer_down 0 1", "needs a pointer id"},
      {"5 pointer_down a 1 2", "bad pointer id"},
      {"5 pointer_down 0 1 two", "bad position"},
      {"5 scroll 1", "scroll needs two numbers"},
      // Frames whose end (one past them) would not fit.
      {"9223372036854775807 key_down A", "is too large"},
      {"9223372036854775808 key_down A", "is too large"},
      {"99999999999999999999999 key_down A", "is too large"},
      // Positions and deltas must be finite.
      {"5 pointer_down 0 nan 2", "\"nan\" is not a finite number"},
      {"5 pointer_move 0 1 -inf", "\"-inf\" is not a finite number"},
      {"5 pointer_up 0 infinity 2", "is not a finite number"},
      {"5 pointer_down -1 NAN 2 1", "is not a finite number"},
      {"5 scroll inf 0", "\"inf\" is not a finite number"},
      {"5 scroll 0 nan", "is not a finite number"},
      {"5 pointer_down 0 1e39 2", "bad position"},
      // Headers.
      {"@", "bad header name"},
      {"@le$vel 3", "bad header name"},
      {"@level 4", "header @level given twice"},
  };
  // The valid header in front puts the tested line second, hence ":2: " in the message, and it
  // also makes "@level 4" a repeat.
  for (const auto& [line, what] : cases) {
    try {
      InputRecord::Parse(std::string("@level 3\n") + line + "\n", "level_3.input");
      // Reached only when Parse returns without throwing.
      ADD_FAILURE() << "accepted: " << line;
    } catch (const InputRecordError& e) {
      EXPECT_NE(std::string(e.what()).find("level_3.input:2: "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(what), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(InputRecord::Load("/no/such/file.input"), InputRecordError);
}

TEST(InputRecord, HeadersNameWhatTheRecordIsForAndSurviveTheTextForm) {
  const InputRecord r = InputRecord::Parse(
      "# made by hand\n"
      "  @level   3   # the third\n"
      "0 key_down RightArrow\n"
      "@note two  words\n"
      "@empty\n"
      "20 key_up RightArrow\n");
  // ASSERT ends the test here on null, before the lines below dereference the pointer.
  ASSERT_NE(r.Header("level"), nullptr);
  EXPECT_EQ(*r.Header("level"), "3");
  EXPECT_EQ(*r.Header("note"), "two  words");
  EXPECT_EQ(*r.Header("empty"), "");
  EXPECT_EQ(r.Header("Level"), nullptr);
  EXPECT_EQ(r.EndFrame(), 21);
  // rfind with position 0 can match only at the start, so this is a prefix test. It also shows
  // @note and @empty moving ahead of the events they stood between.
  EXPECT_EQ(r.ToText().rfind("@level 3\n@note two  words\n@empty\n0 key_down", 0), 0u) << r.ToText();
  EXPECT_EQ(InputRecord::Parse(r.ToText()), r);

  InputRecord made;
  made.SetHeader("level", "1");
  made.SetHeader("level", "2");  // set again: replaced in place
  // With the default of one held frame, the release lands on frame 1.
  made.Press(0, KeyCode::Space);
  EXPECT_EQ(made.ToText(), "@level 2\n0 key_down Space\n1 key_up Space\n");
  for (const char* name : {"", "le vel", "@level"}) EXPECT_THROW(made.SetHeader(name, "1"), std::invalid_argument);
  // These would start a second line, lose their tail as a comment, or lose their leading space
  // when read back.
  for (const char* value : {"1\n2 key_down A", "1 # no", " 1"})
    EXPECT_THROW(made.SetHeader("level", value), std::invalid_argument);
}

TEST(InputRecord, TheLastUsableFrameStillHasAnEnd) {
  const InputRecord r = InputRecord::Parse(std::to_string(InputRecord::kMaxFrame) + " key_down A\n");
  // kMaxFrame is the int64 maximum less one, so the end is exactly the maximum.
  EXPECT_EQ(r.EndFrame(), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(InputRecord::Parse(r.ToText()), r);

  // Records built in code keep the same bounds.
  InputRecord built;
  EXPECT_THROW(built.Add(-1, InputEvent::KeyDownEvent(KeyCode::A)), std::out_of_range);
  EXPECT_THROW(built.Add(InputRecord::kMaxFrame + 1, InputEvent::KeyDownEvent(KeyCode::A)), std::out_of_range);
  // The press itself would fit, but its release would fall one past kMaxFrame.
  EXPECT_THROW(built.Press(InputRecord::kMaxFrame, KeyCode::A), std::out_of_range);
  // kMaxFrame minus this hold is -1, so every frame from 0 up is refused without computing the
  // overflowing sum.
  EXPECT_THROW(built.Press(5, KeyCode::A, std::numeric_limits<std::int64_t>::max()), std::out_of_range);
  // Also proves that the refused presses did not leave their key_down behind.
  EXPECT_TRUE(built.Empty());
  built.Press(InputRecord::kMaxFrame - 1, KeyCode::A);
  EXPECT_EQ(built.EndFrame(), std::numeric_limits<std::int64_t>::max());
}

TEST(InputInjector, FeedsEachFrameItsEventsAndRecordsBackTheSame) {
  Input::Reset();
  InputRecord script;
  script.Press(2, KeyCode::Space, 2);  // down at frame 2, up at frame 4
  script.Add(3, InputEvent::Pointer(InputEventType::PointerDown, 0, {1, 2}));
  script.Add(5, InputEvent::Pointer(InputEventType::PointerUp, 0, {1, 2}));

  InputInjector injector(script);
  InputRecord captured;
  std::vector<bool> held;
  while (!injector.Finished()) {
    // Taken before Pump, which moves the injector on; read afterwards, each capture would be filed
    // one frame late.
    const auto frame = injector.Frame();
    injector.Pump();
    Input::Update();
    InputInjector::Capture(captured, frame);
    held.push_back(Input::GetKey(KeyCode::Space));
    if (frame == 2) {
      EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    }
    if (frame == 3) {
      EXPECT_EQ(Input::TouchCount(), 1);
    }
    if (frame == 4) {
      EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    }
  }
  // Six entries, for frames 0 to 5: the last event is at 5, so Finished turns true once the
  // injector reaches 6. Space is held in frames 2 and 3 and already reads as up in frame 4.
  EXPECT_EQ(held, (std::vector<bool>{false, false, true, true, false, false}));
  // What a recorder captures while replaying is the record itself.
  EXPECT_EQ(captured, script);
  Input::Reset();
}

}  // namespace
}  // namespace engine
