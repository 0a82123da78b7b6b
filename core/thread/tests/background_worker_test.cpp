/*
 * Checks that posted actions run one after another on the worker's own thread, that a throw costs
 * only the action it came from, and that posts from several threads all run. The last action sets
 * a promise, and the test thread waits on its future before it reads what the actions wrote. Each
 * test creates the instance and destroys it at its end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/log/tests/log_capture.h"
#include "core/thread/background_worker.h"

using testing::ElementsAre;
using testing_support::LogCapture;

TEST(BackgroundWorker, RunsPostsInOrderOnItsOwnThreadPastAFailingOne) {
  LogCapture logs;
  BackgroundWorker::CreateInstance();
  BackgroundWorker& worker = *BackgroundWorker::Instance();
  std::vector<int> ran;  // touched on the worker thread only until `done` is set
  std::thread::id seen;
  std::promise<void> done;
  worker.AddBackgroudOperation([&] {
    ran.push_back(1);
    seen = std::this_thread::get_id();
  });
  worker.AddBackgroudOperation([] { throw std::runtime_error("background failure"); });
  worker.AddBackgroudOperation([&] {
    ran.push_back(3);
    // Setting the promise also makes the writes to `ran` and `seen` visible to the waiting thread,
    // so they need no lock.
    done.set_value();
  });
  done.get_future().wait();
  EXPECT_THAT(ran, ElementsAre(1, 3));
  EXPECT_EQ(seen, worker.ThreadID());
  EXPECT_NE(seen, std::this_thread::get_id());
  EXPECT_THAT(logs.Errors(), ElementsAre("std::runtime_error: background failure"));
  BackgroundWorker::DestroyInstance();  // joins the worker
  EXPECT_FALSE(BackgroundWorker::HasInstance());
}

TEST(BackgroundWorker, PostsFromManyThreadsAllRun) {
  BackgroundWorker::CreateInstance();
  BackgroundWorker& worker = *BackgroundWorker::Instance();
  constexpr int kThreads = 4, kPosts = 50;
  std::atomic<int> runs{0};
  std::promise<void> all;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < kPosts; ++i)
        worker.AddBackgroudOperation([&] {
          // Each increment gives its own number, so only run 4 * 50 = 200 sets the promise; a
          // second set_value() would throw.
          if (++runs == kThreads * kPosts) all.set_value();
        });
    });
  for (auto& th : threads) th.join();
  all.get_future().wait();
  EXPECT_EQ(runs.load(), kThreads * kPosts);
  BackgroundWorker::DestroyInstance();
}
