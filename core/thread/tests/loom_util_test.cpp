/*
 * Drives the main-thread queue with hand-stepped frames: an action posted from any thread runs in
 * a later frame on the main thread and gets its parameter as a std::any. The fixture resets the
 * engine and the queue, names the test thread as the main thread and then fetches Current(), so
 * the queue object is there before the first post. The last test covers RunAsync(), which goes the
 * other way and takes work off the main thread.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/log/tests/log_capture.h"
#include "core/thread/loom_util.h"
#include "core/util/game_utility.h"
#include "engine/frame/engine.h"
#include "engine/time/time.h"
#include "engine/scene/scene_manager.h"

using testing::ElementsAre;
using testing_support::LogCapture;

namespace {

class LoomUtilTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Instance().Reset();
    LoomUtil::ResetForTesting();
    GameUtility::SetMainThreadForTesting(std::this_thread::get_id());
    ASSERT_NE(LoomUtil::Current(), nullptr);
  }
  void TearDown() override {
    engine::Engine::Instance().Reset();
    GameUtility::ResetForTesting();
  }
  void Frame() { engine::Engine::Instance().Frame(1.0 / 60.0); }
};

// Holds `out` by reference, so the vector must outlive the queued action; the parameter is
// ignored.
LoomUtil::Action Push(std::vector<int>& out, int v) {
  return [&out, v](const std::any&) { out.push_back(v); };
}

}  // namespace

TEST_F(LoomUtilTest, TheQueueObjectIsMadeOnceAndKeptAcrossLoads) {
  LoomUtil* first = LoomUtil::Current();
  EXPECT_EQ(LoomUtil::Current(), first);
  engine::SceneObject* holder = engine::SceneManager::Instance().FindObjectByName("LoomUtil");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->scene(), engine::SceneManager::Instance().GetKeptScene());
}

TEST_F(LoomUtilTest, PostsRunInOrderAndOnesPostedMeanwhileWaitForTheNextFrame) {
  std::vector<int> ran;
  LoomUtil::QueueOnMainThread(Push(ran, 1), {});
  LoomUtil::QueueOnMainThread(
      [&](const std::any& p) {
        ran.push_back(std::any_cast<int>(p));
        // Posted while the batch 1, 2, 3 is running, so 4 comes after 3 and only in the second
        // frame.
        LoomUtil::QueueOnMainThread(Push(ran, 4), {});
      },
      2);
  LoomUtil::QueueOnMainThread(Push(ran, 3), {});
  Frame();
  EXPECT_THAT(ran, ElementsAre(1, 2, 3));
  Frame();
  EXPECT_THAT(ran, ElementsAre(1, 2, 3, 4));
}

TEST_F(LoomUtilTest, DelayedPostsRunOnceTheEngineTimeHasCome) {
  std::vector<int> ran;
  std::vector<float> at;
  Frame();
  const float posted = engine::Time::time();
  LoomUtil::QueueOnMainThread(
      [&](const std::any&) {
        ran.push_back(1);
        at.push_back(engine::Time::time());
      },
      {}, 0.5f);
  // Sixty frames are one second, twice the delay, so a post that never runs fails the test and
  // does not hang it.
  for (int i = 0; i < 60 && ran.empty(); ++i) Frame();
  ASSERT_THAT(ran, ElementsAre(1));
  EXPECT_GE(at[0], posted + 0.5f);
  // The action runs in the first frame at or past the due time, so it is less than one frame late;
  // 1e-4 allows for float rounding.
  EXPECT_LT(at[0], posted + 0.5f + 1.0f / 60.0f + 1e-4f);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_THAT(ran, ElementsAre(1));
}

TEST_F(LoomUtilTest, AThrowingActionIsLoggedAndTheRestOfTheBatchStillRuns) {
  LogCapture logs;
  std::vector<int> ran;
  LoomUtil::QueueOnMainThread(Push(ran, 1), {});
  LoomUtil::QueueOnMainThread([](const std::any&) { throw std::runtime_error("bad action"); }, {});
  LoomUtil::QueueOnMainThread(Push(ran, 3), {});
  Frame();
  EXPECT_THAT(ran, ElementsAre(1, 3));
  EXPECT_THAT(logs.Errors(), ElementsAre("std::runtime_error: bad action"));
}

TEST_F(LoomUtilTest, OtherThreadsPostAndTheActionsRunOnTheMainThread) {
  constexpr int kThreads = 6, kPosts = 100;
  std::atomic<int> posted{0};
  std::vector<int> ran;
  bool allOnMain = true;
  const auto mainId = std::this_thread::get_id();
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPosts; ++i) {
        LoomUtil::QueueOnMainThread(
            [&, t](const std::any&) {
              // `allOnMain` and `ran` have no lock: only actions touch them while the threads run,
              // and these all belong on the main thread.
              allOnMain = allOnMain && std::this_thread::get_id() == mainId;
              ran.push_back(t);
            },
            {});
        // Counted after the post, so at 600 every action is already in the queue.
        ++posted;
      }
    });
  while (posted.load() < kThreads * kPosts) Frame();
  for (auto& th : threads) th.join();
  // Runs what was queued after the last frame of the loop had taken its batch.
  Frame();
  EXPECT_EQ(ran.size(), static_cast<std::size_t>(kThreads * kPosts));
  EXPECT_TRUE(allOnMain);
}

TEST_F(LoomUtilTest, OnceTheQueueIsGonePostsAreDroppedWithALine) {
  LogCapture logs;
  engine::SceneObject* holder = engine::SceneManager::Instance().FindObjectByName("LoomUtil");
  ASSERT_NE(holder, nullptr);
  holder->SetActive(false);
  EXPECT_EQ(LoomUtil::Current(), nullptr);
  std::vector<int> ran;
  LoomUtil::QueueOnMainThread(Push(ran, 1), {});
  Frame();
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(logs.Errors().size(), 1u);
}

TEST_F(LoomUtilTest, RunAsyncRunsOffTheMainThreadAndSwallowsFailures) {
  std::atomic<int> done{0};
  std::atomic<bool> offMain{true};
  const auto mainId = std::this_thread::get_id();
  for (int i = 0; i < 20; ++i)
    LoomUtil::RunAsync([&, i] {
      if (std::this_thread::get_id() == mainId) offMain = false;
      // Counted before the throw, so `done` reaches 20 although the ten odd actions fail. The loop
      // below also waits for numThreads() to fall to 0, as an action that has counted itself may
      // still be running.
      ++done;
      if (i % 2) throw std::runtime_error("dropped");
    });
  while (done.load() < 20 || LoomUtil::numThreads() > 0) std::this_thread::yield();
  EXPECT_TRUE(offMain.load());
  EXPECT_EQ(LoomUtil::numThreads(), 0);
}
