/*
 * Tests the frame loop through the journal and the log. Small behaviours and phase handlers write
 * a line as they run, and each test advances the engine with Frames or Frame and compares what was
 * written, counted or read back. Handlers and behaviours share one journal, so a single list shows
 * how both kinds of step interleave within a frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/resources/async_operation.h"
#include "engine/frame/delayed_calls.h"
#include "engine/frame/engine.h"
#include "engine/time/time.h"
#include "engine/scene/scene_object.h"
#include "engine/frame/tests/test_support.h"

namespace {

using engine::Engine;
using engine::FramePhase;
using engine::SceneObject;
using engine::Time;
using enginetest::Journal;
using enginetest::JournalWith;
using enginetest::Note;
using testing::ElementsAre;

class FrameLoop : public enginetest::EngineTest {};

// Writes its steps, destroys its victim in Update and runs a routine started in Start.
class Stepper : public engine::Behaviour {
 public:
  engine::Ref<SceneObject> victim;
  // The routine loops forever but yields at each co_await, so it adds at most one "routine" line
  // per resume.
  void Start() override { StartRoutine(Loop()); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    engine::Destroy(victim);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  engine::Routine Loop() {
    for (;;) {
      co_await nullptr;
      Note("routine");
    }
  }
};

class Starter : public engine::Behaviour {
 public:
  void Start() override { Note("Start"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

class Op : public engine::AsyncOperation {
 protected:
  // Returning true on the first step finishes the operation, so "operation" is expected once.
  bool DoStep() override {
    Note("operation");
    return true;
  }
};

TEST_F(FrameLoop, PhasesRunInTheirFixedOrder) {
  auto& e = Engine::Instance();
  auto* stepper = SceneObject::Create("S")->AddComponent<Stepper>();
  // A zero delta lets Stepper start and its routine reach the first co_await without accumulating
  // any physics time. Clearing the journal then leaves just the second frame to compare.
  Frames(1, 0.0);  // Start; no physics step yet
  Journal().clear();

  e.SetPhaseHandler(FramePhase::Input, [] { Note("Input"); });
  e.SetPhaseHandler(FramePhase::PhysicsWorldStep, [&](double step) {
    Note("Physics " + std::to_string(step));
    // Queued from inside the physics step, so "contact" must land after "Physics" and before
    // Update.
    e.QueueAfterPhysicsStep([] { Note("contact"); });
  });
  e.SetPhaseHandler(FramePhase::MainThreadQueue, [] { Note("MainThreadQueue"); });
  e.SetPhaseHandler(FramePhase::Tweens, [] { Note("Tweens"); });
  e.SetPhaseHandler(FramePhase::Draw, [] { Note("Draw"); });
  SceneObject* victim = SceneObject::Create("Victim");
  victim->AddComponent<Starter>();
  // Set after the warm-up frame, so the victim is destroyed in the measured one. Its Start still
  // runs, as it comes before Update, while OnDestroy waits until after LateUpdate.
  stepper->victim = victim;
  engine::DelayedCalls::Call(0, [] { Note("delayed"); });
  engine::AsyncOperation::Schedule(std::make_shared<Op>());

  // 0.02 is exactly one physics step, hence a single FixedUpdate and a single "Physics 0.020000",
  // which std::to_string prints with six decimals.
  Frames(1, 0.02);
  EXPECT_THAT(Journal(), ElementsAre("Input", "Start", "FixedUpdate", "Physics 0.020000", "contact", "Update",
                                     "routine", "operation", "MainThreadQueue", "Tweens", "delayed", "LateUpdate",
                                     "OnDestroy", "Draw"));
  EXPECT_EQ(e.frameCount(), 2u);
}

// Whole steps of 0.02 are taken and the rest is kept. With 0.05, 0.05, 0.01 the first frame takes
// 2 steps and keeps 0.01, the second has 0.06 and takes 3, and the last has too little for one. A
// scale of 0.5 turns 0.04 into one step, and the capped third of a second holds 16.
TEST_F(FrameLoop, PhysicsStepsComeFromTheAccumulatedScaledTime) {
  struct Case {
    float scale;
    std::vector<double> deltas;
    std::vector<int> steps;
  } cases[] = {
      {1, {0.05, 0.05, 0.01}, {2, 3, 0}},
      {1, {1.0 / 60, 1.0 / 60, 1.0 / 60, 1.0 / 60, 1.0 / 60, 1.0 / 60}, {0, 1, 1, 1, 1, 1}},
      {0.5, {0.04, 0.04}, {1, 1}},
      {0, {0.1, 0.1}, {0, 0}},
      {1, {5.0}, {16}},  // capped at a third of a second
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(testing::PrintToString(tc.deltas));
    // Time left over from one case would otherwise add steps to the next.
    Engine::Instance().Reset();
    Time::SetTimeScale(tc.scale);
    int steps = 0;
    Engine::Instance().SetPhaseHandler(FramePhase::PhysicsWorldStep, [&](double) { ++steps; });
    std::vector<int> got;
    for (double dt : tc.deltas) {
      steps = 0;
      Engine::Instance().Frame(dt);
      got.push_back(steps);
    }
    EXPECT_EQ(got, tc.steps);
  }
}

TEST_F(FrameLoop, ThrowingHandlerIsLoggedAndTheFrameGoesOn) {
  auto& e = Engine::Instance();
  e.SetPhaseHandler(FramePhase::Input, [] { throw std::runtime_error("input broke"); });
  e.SetPhaseHandler(FramePhase::Draw, [] { Note("Draw"); });
  Frames(2);
  EXPECT_THAT(Journal(), ElementsAre("Draw", "Draw"));
  EXPECT_TRUE(ErrorContains("input broke"));
  // The capital letter matters: this looks for the phase name, which "input broke" does not
  // contain.
  EXPECT_TRUE(ErrorContains("Input"));
  // An empty function takes the handler away; the log is cleared next, so a leftover error cannot
  // hide a new one.
  e.SetPhaseHandler(FramePhase::Input, std::function<void()>());
  engine::LogStore::Instance().ClearRecent();
  Frames(1);
  EXPECT_TRUE(Errors().empty());
  e.SetPhaseHandler(FramePhase::Input, [&] { e.Frame(0.1); });  // refused, logged
  Frames(1);
  e.SetPhaseHandler(FramePhase::Input, std::function<void()>());
  EXPECT_TRUE(ErrorContains("from inside a frame"));
}

class TimeReader : public engine::Behaviour {
 public:
  void FixedUpdate() override { fixedDelta = Time::deltaTime(); }
  void Update() override { delta = Time::deltaTime(); }
  // -1 is no possible delta here, so a hook that never ran fails the checks.
  float fixedDelta = -1, delta = -1;
};

TEST_F(FrameLoop, TimeIsScaledUnscaledAndDeterministic) {
  auto* r = SceneObject::Create("T")->AddComponent<TimeReader>();
  Frames(4, 0.25);
  EXPECT_FLOAT_EQ(Time::time(), 1.0f);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.0f);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 1.0f) << "by default real time is the sum of the deltas";
  EXPECT_EQ(Time::frameCount(), 4u);
  EXPECT_FLOAT_EQ(r->delta, 0.25f);
  EXPECT_FLOAT_EQ(r->fixedDelta, 0.02f) << "inside FixedUpdate the delta is the physics step";

  // Two frames of 0.25 at half speed add 0.25 to the scaled time, 1.0 to 1.25, and 0.5 to the
  // unscaled time, 1.0 to 1.5.
  Time::SetTimeScale(0.5f);
  Frames(2, 0.25);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.125f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
  EXPECT_FLOAT_EQ(Time::time(), 1.25f);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.5f);

  Time::SetTimeScale(0);
  Frames(1, 0.25);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(Time::time(), 1.25f);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.75f);
  // A negative scale reads back as 0.
  Time::SetTimeScale(-3);
  EXPECT_EQ(Time::timeScale(), 0.0f);

  double clock = 100;
  Time::SetRealtimeSource([&] { return clock; });
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartupAsDouble(), 100.0);
  // Null brings back the sum of the deltas, 7 frames of 0.25, rather than going on from 100.
  Time::SetRealtimeSource(nullptr);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 1.75f);
}

}  // namespace
