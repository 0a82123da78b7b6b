/*
 * Checks what Input reports after each frame for keys, touches, the mouse and the named controls,
 * and that key names and codes convert both ways. Most cases queue a batch of events, run one
 * Input::Update and read the state, which is also how game code sees it. The state is static and
 * shared by the whole process, so the fixture clears it around each of its tests. The named
 * controls are driven by a parsed record through an InputInjector instead of hand-queued batches.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/input/input_injector.h"

namespace engine {
namespace {

// Resetting on both sides keeps held keys and queued events from leaking in from an earlier test
// or out to a later one.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }

  // Plays one whole frame. Called with no events it still runs Update, which is what clears the
  // previous frame's downs and ups.
  static void Frame(std::initializer_list<InputEvent> events = {}) {
    for (const auto& e : events) Input::Queue(e);
    Input::Update();
  }
  // Inside the fixture and its tests this name hides the engine's Touch struct.
  static InputEvent Touch(InputEventType type, int id, float x, float y) {
    return InputEvent::Pointer(type, id, {x, y});
  }
};

TEST_F(InputTest, KeysGoDownStayHeldAndGoUpFrameByFrame) {
  struct Expect {
    bool held, down, up;
  };
  // Reads all three views of a key together, so a wrong edge shows up even when the held state is
  // right.
  auto check = [](KeyCode k, Expect e) {
    EXPECT_EQ(Input::GetKey(k), e.held);
    EXPECT_EQ(Input::GetKeyDown(k), e.down);
    EXPECT_EQ(Input::GetKeyUp(k), e.up);
  };
  Frame({InputEvent::KeyDownEvent(KeyCode::RightArrow)});
  check(KeyCode::RightArrow, {true, true, false});
  EXPECT_TRUE(Input::AnyKeyDown());
  Frame({InputEvent::KeyDownEvent(KeyCode::RightArrow)});  // a repeat is no new press
  check(KeyCode::RightArrow, {true, false, false});
  EXPECT_TRUE(Input::AnyKey());
  EXPECT_FALSE(Input::AnyKeyDown());
  Frame({InputEvent::KeyUpEvent(KeyCode::RightArrow)});
  check(KeyCode::RightArrow, {false, false, true});
  Frame();
  check(KeyCode::RightArrow, {false, false, false});

  // Pressed and released between two frames: both edges show in one frame.
  Frame({InputEvent::KeyDownEvent(KeyCode::Escape), InputEvent::KeyUpEvent(KeyCode::Escape)});
  // The key is no longer held at the end of the frame, yet both its down and its up are reported.
  check(KeyCode::Escape, {false, true, true});
  // A release without a press (the press went to another window) is ignored.
  Frame({InputEvent::KeyUpEvent(KeyCode::Space)});
  check(KeyCode::Space, {false, false, false});
  EXPECT_FALSE(Input::AnyKey());
}

TEST_F(InputTest, TwoTouchesAtOnceWithPhasesAndDeltas) {
  Frame({Touch(InputEventType::PointerDown, 0, 100, 50), Touch(InputEventType::PointerDown, 1, 900, 60)});
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).position, (Vector2{900, 60}));

  Frame({Touch(InputEventType::PointerMove, 0, 130, 40)});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The finger went from (100, 50) to (130, 40), so the delta is (30, -10); y grows upwards, so
  // this is a downward move.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{30, -10}));
  // Finger 1 had no event this frame but stays in the list.
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, (Vector2{0, 0}));

  Frame({Touch(InputEventType::PointerUp, 0, 130, 40), Touch(InputEventType::PointerCancel, 1, 900, 60)});
  // Ended and canceled touches are still listed for the frame in which they finish, and are gone
  // after the next Update.
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);

  // A move for a finger that is not down is dropped.
  Frame({Touch(InputEventType::PointerMove, 4, 1, 1)});
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, TapBetweenTwoFramesBeginsInOneFrameAndEndsInTheNext) {
  Frame({Touch(InputEventType::PointerDown, 0, 10, 10), Touch(InputEventType::PointerUp, 0, 12, 10),
         InputEvent::KeyDownEvent(KeyCode::A)});
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));  // other events are not held back
  // No new events are queued: the release from the previous batch takes effect now, at its own
  // position (12, 10) rather than where the touch began.
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{12, 10}));
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, MouseButtonsAndPositionAreNoTouches) {
  Frame({InputEvent::Pointer(InputEventType::PointerMove, Input::kMousePointer, {5, 6}),
         InputEvent::Pointer(InputEventType::PointerDown, Input::kMousePointer, {7, 8}, 1)});
  // Both events carry a position and apply in queue order, so the later button press at (7, 8)
  // wins over the move to (5, 6).
  EXPECT_EQ(Input::MousePosition(), (Vector2{7, 8}));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // A held mouse button counts as a key here, though no keyboard event was queued.
  EXPECT_TRUE(Input::AnyKey());
  EXPECT_EQ(Input::TouchCount(), 0);
  Frame({InputEvent::Pointer(InputEventType::PointerUp, Input::kMousePointer, {9, 9}, 1)});
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_FALSE(Input::GetMouseButton(7));  // no such button
}

TEST_F(InputTest, TheHorizontalAxisAndTheJumpButtonReadTheirKeysFromARecordedPlay) {
  // Each frame of the record leaves a set of keys held; the axis sums its two sides.
  const InputRecord record = InputRecord::Parse(
      "0 key_down RightArrow\n"
      "1 key_down LeftArrow\n"   // both sides: 0
      "2 key_up RightArrow\n"    // left alone
      "3 key_down D\n"           // left arrow and D: 0
      "4 key_up LeftArrow\n"     // D alone
      "5 key_up D\n"
      "5 key_down A\n"           // A alone
      "6 key_up A\n"
      "6 key_down Space\n"
      "8 key_up Space\n");
  // One row per frame, 0 to 8. In frame 5, D goes up and A goes down together, giving -1 at once.
  // Frame 7 has no line in the record, so Jump stays held without a new down.
  struct Expect {
    float axis;
    bool held, down, up;
  } frames[] = {{1, false, false, false}, {0, false, false, false}, {-1, false, false, false},
                {0, false, false, false}, {1, false, false, false}, {-1, false, false, false},
                {0, true, true, false},   {0, true, false, false},  {0, false, false, true}};
  InputInjector injector(record);
  for (const Expect& e : frames) {
    // Read before Pump advances it, so a failure message names the frame being checked.
    const auto frame = injector.Frame();
    injector.Pump();
    Input::Update();
    EXPECT_EQ(Input::GetAxis("Horizontal"), e.axis) << "frame " << frame;
    EXPECT_EQ(Input::GetButton("Jump"), e.held) << "frame " << frame;
    EXPECT_EQ(Input::GetButtonDown("Jump"), e.down) << "frame " << frame;
    EXPECT_EQ(Input::GetButtonUp("Jump"), e.up) << "frame " << frame;
  }
  // Names it does not know read as nothing, whatever is held.
  Frame({InputEvent::KeyDownEvent(KeyCode::RightArrow), InputEvent::KeyDownEvent(KeyCode::Space)});
  // Names are matched by exact case, so this differs from "Horizontal" and reads 0 although
  // RightArrow is held.
  EXPECT_EQ(Input::GetAxis("horizontal"), 0);
  EXPECT_EQ(Input::GetAxis("Vertical"), 0);
  EXPECT_FALSE(Input::GetButton("Fire1"));
  EXPECT_FALSE(Input::GetButtonDown("jump"));
}

TEST(KeyCodeNames, EveryNamedKeyReadsBack) {
  // Includes the ends of the ranges the enum numbers implicitly: 57 is Alpha9, 122 is Z and
  // 0x40000045 is F12, so a shifted enumerator there would be noticed.
  for (int code : {0, 8, 13, 27, 32, 48, 57, 97, 122, 127, 0x4000003A, 0x40000045, 0x4000004F, 0x400000E7}) {
    auto key = static_cast<KeyCode>(code);
    std::string_view name = KeyCodeName(key);
    ASSERT_FALSE(name.empty()) << code;
    EXPECT_EQ(KeyCodeFromName(name), key) << name;
  }
  EXPECT_EQ(KeyCodeName(KeyCode::Escape), "Escape");
  // Code 1 belongs to no key, and the lookup answers with an empty name instead of failing.
  EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(1)), "");
  EXPECT_FALSE(KeyCodeFromName("escape"));
}

}  // namespace
}  // namespace engine
