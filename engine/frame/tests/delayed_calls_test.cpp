/*
 * Makes delayed calls, runs frames of a fixed length and compares the journal with the expected
 * tags and frame numbers. MarkCall supplies the functions, so an entry such as half@2 shows both
 * that a call ran and when.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/frame/delayed_calls.h"
#include "engine/time/time.h"
#include "engine/scene/scene_object.h"
#include "engine/frame/tests/test_support.h"

namespace {

using engine::DelayedCalls;
using engine::SceneObject;
using engine::Time;
using enginetest::Journal;
using enginetest::Note;
using testing::ElementsAre;

class Delayed : public enginetest::EngineTest {};

// Copies the tag, since the function runs long after the argument is gone; the frame number is
// read when it runs.
auto MarkCall(const std::string& tag) {
  return [tag] { Note(tag + "@" + std::to_string(Time::frameCount())); };
}

TEST_F(Delayed, CallsFireOnceWhenDue) {
  DelayedCalls::Call(0.5f, MarkCall("half"));
  DelayedCalls::Call(0, MarkCall("zero"));
  auto killed = DelayedCalls::Call(0.25f, MarkCall("killed"));
  EXPECT_TRUE(DelayedCalls::Kill(killed));
  EXPECT_FALSE(DelayedCalls::Kill(killed));
  // At 0.25 s a frame, the 0.5 s call is due in frame 2. The zero delay still waits for frame 1.
  Frames(4, 0.25);
  EXPECT_THAT(Journal(), ElementsAre("zero@1", "half@2"));
  EXPECT_EQ(DelayedCalls::Count(), 0u);
}

TEST_F(Delayed, ScaledAndUnscaledClocks) {
  Time::SetTimeScale(0);
  DelayedCalls::Call(0.5f, MarkCall("scaled"));
  DelayedCalls::Call(0.5f, MarkCall("unscaled"), nullptr, true);
  Frames(4, 0.25);
  EXPECT_THAT(Journal(), ElementsAre("unscaled@2"));
  // The scaled clock stood still for four frames, so the full 0.5 s remains: two more frames,
  // ending at frame 6.
  Time::SetTimeScale(1);
  Frames(2, 0.25);
  EXPECT_THAT(Journal(), ElementsAre("unscaled@2", "scaled@6"));
}

TEST_F(Delayed, DestroyedTargetsGetNothing) {
  SceneObject* alive = SceneObject::Create("Alive");
  SceneObject* gone = SceneObject::Create("Gone");
  SceneObject* dying = SceneObject::Create("Dying");
  auto* comp = SceneObject::Create("Holder")->AddComponent<enginetest::Probe>();
  DelayedCalls::Call(0.1f, MarkCall("alive"), alive);
  DelayedCalls::Call(0.1f, MarkCall("gone"), gone);
  DelayedCalls::Call(0.1f, MarkCall("dying"), dying);
  DelayedCalls::Call(0.1f, MarkCall("component"), comp);
  engine::DestroyImmediate(gone);
  engine::DestroyImmediate(comp);
  Frames(1, 0.05);
  engine::Destroy(dying);  // marked: counts as gone from now on
  // Drops whatever was noted so far, leaving only the calls that run from here on.
  Journal().clear();
  Frames(2, 0.05);
  EXPECT_THAT(Journal(), ElementsAre("alive@2"));
  // Calls whose target is gone are removed too, not just skipped.
  EXPECT_EQ(DelayedCalls::Count(), 0u);

  DelayedCalls::Call(0.1f, MarkCall("a"), alive);
  DelayedCalls::Call(0.1f, MarkCall("b"), alive);
  EXPECT_EQ(DelayedCalls::KillTarget(alive), 2);
}

TEST_F(Delayed, ThrowingCallIsLogged) {
  DelayedCalls::Call(0, [] { throw std::runtime_error("late failure"); });
  // Made after the throwing call, so it runs only if Step goes on past the exception.
  DelayedCalls::Call(0, MarkCall("next"));
  Frames(1);
  EXPECT_TRUE(ErrorContains("late failure"));
  EXPECT_THAT(Journal(), ElementsAre("next@1"));
}

}  // namespace
