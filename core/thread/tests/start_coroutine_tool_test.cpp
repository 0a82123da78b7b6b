/*
 * Steps the engine by hand to pin down in which frame delayed and repeated calls arrive and when a
 * name is free again. Frames() drives the routines and reports the frames in which the list of
 * calls grew, so timing is compared as frame numbers. The engine is reset around each test, and
 * tool() fetches the instance at each use.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "core/log/tests/log_capture.h"
#include "core/thread/start_coroutine_tool.h"
#include "engine/frame/engine.h"
#include "engine/time/time.h"
#include "engine/scene/scene_manager.h"

using testing::ElementsAre;
using testing_support::LogCapture;

namespace {

class StartCoroutineToolTest : public testing::Test {
 protected:
  void SetUp() override { engine::Engine::Instance().Reset(); }
  void TearDown() override { engine::Engine::Instance().Reset(); }
  // Runs frames of 0.125 s (exact in binary), returning the frames (1-based) in which `calls` grew.
  std::vector<int> Frames(int n, const std::vector<int>& calls) {
    std::vector<int> out;
    for (int i = 1; i <= n; ++i) {
      const std::size_t before = calls.size();
      engine::Engine::Instance().Frame(0.125);
      // Several calls within one frame give a single entry; tests that need the number of calls
      // look at the list itself.
      if (calls.size() != before) out.push_back(i);
    }
    return out;
  }
  StartCoroutineTool& tool() { return *StartCoroutineTool::Instance(); }
};

}  // namespace

TEST_F(StartCoroutineToolTest, LivesOnTheSharedKeptObject) {
  StartCoroutineTool* t = StartCoroutineTool::Instance();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->sceneObject()->name(), "SingletonManager");
  EXPECT_EQ(t->sceneObject()->scene(), engine::SceneManager::Instance().GetKeptScene());
  EXPECT_EQ(StartCoroutineTool::Instance(), t);
}

TEST_F(StartCoroutineToolTest, WaitToDoCallsOnceAfterTheWaitAndFreesItsName) {
  LogCapture logs;
  std::vector<int> calls;
  tool().WaitToDo([&] { calls.push_back(1); }, 0.25f, "wait");
  // Refused because the name is in use, so 2 never arrives although its wait is the shorter one.
  tool().WaitToDo([&] { calls.push_back(2); }, 0.05f, "wait");
  EXPECT_THAT(logs.Warnings(), ElementsAre("this same methoName already exist"));
  EXPECT_TRUE(tool().IsRunning("wait"));
  // Two frames of 0.125 s make up the 0.25 s, so the call comes in frame 2.
  EXPECT_EQ(Frames(6, calls), std::vector<int>{2});
  EXPECT_THAT(calls, ElementsAre(1));
  EXPECT_FALSE(tool().IsRunning("wait"));
  // The name is free again. <int> has to be spelled out, since T cannot be deduced from a lambda.
  tool().WaitToDo<int>([&](int v) { calls.push_back(v); }, 0.0f, 7, "wait");
  Frames(2, calls);
  EXPECT_THAT(calls, ElementsAre(1, 7));
}

TEST_F(StartCoroutineToolTest, RepeatDoCallsAtOnceThenEveryInterval) {
  std::vector<int> calls;
  tool().RepeatDo([&] { calls.push_back(0); }, 0, 0.1f, "none");
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(tool().IsRunning("none"));

  tool().RepeatDo([&] { calls.push_back(1); }, 3, 0.25f, "three");
  EXPECT_THAT(calls, ElementsAre(1));  // the first call comes at once
  // The first call came before any frame; 0.25 s is two frames, so the others come in frames 2 and
  // 4.
  EXPECT_EQ(Frames(10, calls), (std::vector<int>{2, 4}));
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_FALSE(tool().IsRunning("three"));

  calls.clear();
  tool().RepeatDo<int>([&](int v) { calls.push_back(v); }, -1, 0.125f, 5);
  Frames(5, calls);
  // One call at the start and one in each of the five frames.
  EXPECT_EQ(calls.size(), 6u);
  tool().ClearAllCoroutine();
  EXPECT_TRUE(Frames(5, calls).empty());
}

TEST_F(StartCoroutineToolTest, StoppingByName) {
  LogCapture logs;
  std::vector<int> calls;
  tool().StopRunningCoroutine("missing");
  tool().RepeatDo([&] { calls.push_back(1); }, -1, 0.1f, "loop");
  tool().StopRunningCoroutine("loop");
  EXPECT_THAT(logs.Warnings(),
              ElementsAre("the coroutines name of missing is not running.", "Stop Coroutine : loop Success!!!"));
  EXPECT_TRUE(Frames(5, calls).empty());
  EXPECT_FALSE(tool().IsRunning("loop"));
}

TEST_F(StartCoroutineToolTest, RunCoroutineFreesTheNameWhenTheRoutineEnds) {
  std::vector<int> calls;
  // The list is a parameter because a coroutine lambda's captures live in the lambda object, not
  // in the coroutine's frame.
  auto routine = [](std::vector<int>& out) -> engine::Routine {
    co_await engine::WaitForFrames(2);
    out.push_back(1);
  };
  tool().RunCoroutine(routine(calls), "run");
  EXPECT_TRUE(tool().IsRunning("run"));
  Frames(4, calls);
  EXPECT_THAT(calls, ElementsAre(1));
  EXPECT_FALSE(tool().IsRunning("run"));
}
