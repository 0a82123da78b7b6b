/*
 * Tests routines, which are coroutines owned by a behaviour: the frame in which each kind of wait
 * resumes, nesting, exceptions, and the ways a routine is stopped. The routines write marks of the
 * form tag@frame to the shared Journal, so an expectation fixes both order and timing. The fixture
 * supplies an active object with a Host behaviour as owner, and Run advances a number of frames of
 * equal length.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/routines.h"
#include "engine/time/time.h"
#include "engine/scene/scene_object.h"
#include "engine/frame/tests/test_support.h"

namespace {

using engine::Routine;
using engine::RoutineHandle;
using engine::SceneObject;
using engine::Time;
using enginetest::Journal;
using enginetest::Note;
using testing::ElementsAre;

class Host : public engine::Behaviour {};

// Notes "<tag>@<frame>" at every point it reaches.
void Mark(const std::string& tag) { Note(tag + "@" + std::to_string(Time::frameCount())); }

Routine Seconds(float s) {
  Mark("begin");
  co_await engine::WaitForSeconds(s);
  Mark("end");
}

Routine CountFrames(int n) {
  Mark("begin");
  co_await engine::WaitForFrames(n);
  Mark("end");
}

Routine OneFrame() {
  Mark("begin");
  // Awaiting nullptr suspends until the next frame.
  co_await nullptr;
  Mark("end");
}

class Routines : public enginetest::EngineTest {
 protected:
  Host* host = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    host = SceneObject::Create("Host")->AddComponent<Host>();
  }
  static void Run(int frames, double dt) { enginetest::EngineTest::Frames(frames, dt); }
};

TEST_F(Routines, WaitsResumeInTheRightFrame) {
  // Each case holds a factory, so that its coroutine is created after the Reset in the loop. With
  // frames of 0.25 s, half a second takes two frames; at time scale 0.5 a frame counts as 0.125 s
  // and it takes four.
  struct Case {
    const char* name;
    std::function<Routine()> make;
    double dt;
    float scale;
    const char* end;
  } cases[] = {
      {"next frame", [] { return OneFrame(); }, 0.1, 1, "end@1"},
      {"three frames", [] { return CountFrames(3); }, 0.1, 1, "end@3"},
      {"half a second at 0.25 s frames", [] { return Seconds(0.5f); }, 0.25, 1, "end@2"},
      {"seconds are scaled", [] { return Seconds(0.5f); }, 0.25, 0.5f, "end@4"},
      {"zero seconds still waits a frame", [] { return Seconds(0); }, 0.25, 1, "end@1"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    // Also sets the frame count back to 0, which the begin@0 expectation relies on; a new host is
    // made afterwards.
    engine::Engine::Instance().Reset();
    Journal().clear();
    host = SceneObject::Create("Host")->AddComponent<Host>();
    Time::SetTimeScale(tc.scale);
    host->StartRoutine(tc.make());
    EXPECT_THAT(Journal(), ElementsAre("begin@0")) << "runs at once up to its first wait";
    Run(6, tc.dt);
    EXPECT_THAT(Journal(), ElementsAre("begin@0", tc.end));
  }
  // Time scale 0 holds a seconds wait forever.
  Journal().clear();
  // There is no Reset here, so the count goes on from the last case's six frames and the routine
  // begins at frame 6. The ten frames that follow add up to zero scaled seconds.
  Time::SetTimeScale(0);
  host->StartRoutine(Seconds(0.1f));
  Run(10, 0.5);
  EXPECT_THAT(Journal(), ElementsAre("begin@6"));
}

TEST_F(Routines, WaitUntilAndNesting) {
  bool ready = false;
  auto inner = []() -> Routine {
    Mark("inner-begin");
    co_await nullptr;
    Mark("inner-end");
  };
  // The lambda is kept in a variable because a coroutine does not copy the captures: they stay in
  // the closure, which must outlive the suspended routine.
  auto outer = [&]() -> Routine {
    co_await engine::WaitUntil([&] { return ready; });
    Mark("ready");
    co_await inner();
    Mark("after-inner");  // the same frame the nested routine ends
    co_await inner();
  };
  RoutineHandle h = host->StartRoutine(outer());
  Run(2, 0.1);
  EXPECT_TRUE(Journal().empty());
  // Set after frame 2, so the condition is first seen as true in frame 3.
  ready = true;
  Run(3, 0.1);
  // A parent resumes in the frame its nested routine ends, so frame 4 holds the first inner-end,
  // after-inner and the second inner-begin.
  EXPECT_THAT(Journal(), ElementsAre("ready@3", "inner-begin@3", "inner-end@4", "after-inner@4", "inner-begin@4",
                                     "inner-end@5"));
  EXPECT_FALSE(engine::RoutineScheduler::Instance().IsRunning(h)) << "finished";
}

TEST_F(Routines, ExceptionsEndTheRoutineAndAreLogged) {
  auto thrower = []() -> Routine {
    co_await nullptr;
    throw std::runtime_error("routine broke");
  };
  auto nestedThrower = [&]() -> Routine {
    try {
      // The nested routine's exception comes out of the co_await, so an ordinary try block catches
      // it.
      co_await thrower();
    } catch (const std::runtime_error&) {
      Mark("caught");
    }
  };
  host->StartRoutine(thrower());
  host->StartRoutine(nestedThrower());
  // A healthy third routine shows that the failure of one leaves the others running.
  host->StartRoutine(CountFrames(2));
  Run(3, 0.1);
  EXPECT_TRUE(ErrorContains("routine broke"));
  EXPECT_TRUE(ErrorContains("\"Host\""));
  EXPECT_EQ(Errors().size(), 1u) << "the nested failure was caught by its parent";
  EXPECT_THAT(Journal(), ElementsAre("begin@0", "caught@1", "end@2"));
  EXPECT_EQ(engine::RoutineScheduler::Instance().Count(), 0u);
}

TEST_F(Routines, StopByHandleDestroyOrDeactivation) {
  // The tag is taken by value so that the coroutine frame owns it; a reference to the caller's
  // temporary would dangle after the first wait.
  auto forever = [](std::string tag) -> Routine {
    for (;;) {
      co_await nullptr;
      Mark(tag);
    }
  };
  RoutineHandle a = host->StartRoutine(forever("a"));
  host->StartRoutine(forever("b"));
  Run(1, 0.1);
  host->StopRoutine(a);
  Run(1, 0.1);
  EXPECT_THAT(Journal(), ElementsAre("a@1", "b@1", "b@2"));

  // Disabling does not stop routines; deactivating the object does.
  Journal().clear();
  host->SetEnabled(false);
  Run(1, 0.1);
  EXPECT_THAT(Journal(), ElementsAre("b@3"));
  host->sceneObject()->SetActive(false);
  // Activating the object again does not bring back the routine that deactivation stopped.
  host->sceneObject()->SetActive(true);
  Run(1, 0.1);
  EXPECT_THAT(Journal(), ElementsAre("b@3"));
  EXPECT_EQ(engine::RoutineScheduler::Instance().Count(), 0u);

  // Destroying the owner stops its routines at the end of the frame.
  host->SetEnabled(true);
  host->StartRoutine(forever("c"));
  engine::Destroy(host->sceneObject());
  Run(2, 0.1);
  EXPECT_EQ(engine::RoutineScheduler::Instance().Count(), 0u);
  // There is no mark from c: once its owner is marked it is not resumed, not even in the frame
  // that destroys the owner.
  EXPECT_THAT(Journal(), ElementsAre("b@3"));

  // A routine may stop itself; an inactive object starts nothing.
  SceneObject* o = SceneObject::Create("Other");
  auto* h2 = o->AddComponent<Host>();
  // The handle exists only after StartRoutine returns, so the routine captures this variable by
  // reference and waits a frame before using it.
  RoutineHandle self;
  auto selfStopping = [&]() -> Routine {
    co_await nullptr;
    // Stopping does not cut the running step short: the routine carries on to its next wait,
    // noting stopping, and is not resumed from there.
    h2->StopRoutine(self);
    Mark("stopping");
    co_await nullptr;
    Mark("never");
  };
  self = h2->StartRoutine(selfStopping());
  Run(2, 0.1);
  EXPECT_THAT(Journal(), ElementsAre("b@3", "stopping@7"));
  o->SetActive(false);
  // The refusal shows as a handle that tests false and a logged error, not as an exception.
  EXPECT_FALSE(h2->StartRoutine(forever("d")));
  EXPECT_TRUE(ErrorContains("inactive"));
}

}  // namespace
