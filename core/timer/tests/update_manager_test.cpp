#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/log/tests/log_capture.h"
#include "core/timer/update_manager.h"

using testing::ElementsAre;
using testing_support::LogCapture;

namespace {

std::vector<int> g_static;
void StaticHandler(const std::any& p) { g_static.push_back(std::any_cast<int>(p)); }

class UpdateManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    UpdateManager::DisposeInstance();
    g_static.clear();
  }
  void TearDown() override { UpdateManager::DisposeInstance(); }
  UpdateManager& hub() { return *UpdateManager::GetInstance(); }

  // The passes (1-based) in which `fired` grew.
  std::vector<int> Passes(int n, float dt, const std::vector<int>& fired) {
    std::vector<int> out;
    for (int i = 1; i <= n; ++i) {
      const std::size_t before = fired.size();
      hub().Update(dt);
      if (fired.size() != before) out.push_back(i);
    }
    return out;
  }
};

}  // namespace

TEST_F(UpdateManagerTest, DelayedCallsRunOnceWhenTheirDelayIsReached) {
  std::vector<int> fired;
  hub().DelayCall(EventHandler([&](const std::any& p) { fired.push_back(std::any_cast<int>(p)); }), 0.5f, 42);
  EXPECT_EQ(Passes(6, 0.2f, fired), std::vector<int>{3});
  EXPECT_THAT(fired, ElementsAre(42));

  fired.clear();
  hub().DelayCallNextFrame(EventHandler([&](const std::any&) { fired.push_back(1); }), {});
  EXPECT_EQ(Passes(3, 0.0f, fired), std::vector<int>{1});
  EXPECT_EQ(hub().PendingDelayCalls(), 0u);
}

TEST_F(UpdateManagerTest, RemoveDelayCallTakesEveryEqualHandler) {
  hub().DelayCall(EventHandler(&StaticHandler), 0.1f, 1);
  hub().DelayCall(EventHandler(&StaticHandler), 0.3f, 2);
  std::vector<int> other;
  hub().DelayCall(EventHandler([&](const std::any&) { other.push_back(3); }), 0.1f, {});
  hub().RemoveDelayCall(EventHandler(&StaticHandler));
  for (int i = 0; i < 5; ++i) hub().Update(0.2f);
  EXPECT_TRUE(g_static.empty());
  EXPECT_THAT(other, ElementsAre(3));
}

TEST_F(UpdateManagerTest, TimerHandlersCarryTheOvershootAndCountTheirRepeats) {
  std::vector<int> fired;
  auto h = VoidEventHandler([&] { fired.push_back(0); });
  hub().AddTimerHandler(h, 0.5f, 3);
  // 0.3 steps: 0.6 fires (0.1 carried), 1.2 fires (0.2), 1.5 fires: three times, then gone.
  EXPECT_EQ(Passes(8, 0.3f, fired), (std::vector<int>{2, 4, 5}));
  EXPECT_EQ(hub().TimerCount(), 0u);

  fired.clear();
  hub().AddTimerHandler(h, 0.5f, -1);
  EXPECT_EQ(Passes(4, 0.5f, fired), (std::vector<int>{1, 2, 3, 4}));
  hub().RemoveTimerHandler(h);
  EXPECT_TRUE(Passes(3, 0.5f, fired).empty());
}

TEST_F(UpdateManagerTest, ThrowingEntriesAreDroppedWithoutALine) {
  LogCapture logs;
  int timerCalls = 0, callCalls = 0;
  hub().AddTimerHandler(VoidEventHandler([&] {
                          ++timerCalls;
                          throw std::runtime_error("timer");
                        }),
                        0.1f, -1);
  hub().DelayCall(EventHandler([&](const std::any&) {
                    ++callCalls;
                    throw std::runtime_error("call");
                  }),
                  0.1f, {});
  for (int i = 0; i < 4; ++i) hub().Update(0.1f);
  EXPECT_EQ(timerCalls, 1);
  EXPECT_EQ(callCalls, 1);
  EXPECT_TRUE(logs.Entries().empty());
}

TEST_F(UpdateManagerTest, AHandlerPostingAgainDoesNotBlockAndWaitsForTheNextPass) {
  std::vector<int> fired;
  EventHandler again([&](const std::any&) { fired.push_back(2); });
  hub().DelayCallNextFrame(EventHandler([&](const std::any&) {
                             fired.push_back(1);
                             hub().DelayCallNextFrame(again, {});
                           }),
                           {});
  hub().Update(0.016f);
  EXPECT_THAT(fired, ElementsAre(1));
  hub().Update(0.016f);
  EXPECT_THAT(fired, ElementsAre(1, 2));
}

TEST_F(UpdateManagerTest, UpdateHandlersGetTheDelta) {
  float total = 0;
  UpdateHandler h([&](float dt) { total += dt; });
  hub().AddUpdateHandler(h);
  hub().Update(0.25f);
  hub().RemoveUpdateHandler(h);
  hub().Update(0.25f);
  EXPECT_FLOAT_EQ(total, 0.25f);
}

TEST_F(UpdateManagerTest, OtherThreadsCreateOneInstanceAndPostSafely) {
  UpdateManager::DisposeInstance();
  constexpr int kThreads = 8, kPosts = 200;
  std::atomic<int> runs{0};
  std::set<UpdateManager*> seen;
  std::mutex seenLock;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      UpdateManager* hubSeen = UpdateManager::GetInstance();
      {
        std::lock_guard lock(seenLock);
        seen.insert(hubSeen);
      }
      for (int i = 0; i < kPosts; ++i) hubSeen->DelayCallNextFrame(EventHandler([&](const std::any&) { ++runs; }), {});
    });
  // The main thread keeps updating while the others post.
  while (runs.load() < kThreads * kPosts) hub().Update(0.016f);
  for (auto& th : threads) th.join();
  hub().Update(0.016f);
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(runs.load(), kThreads * kPosts);
}
