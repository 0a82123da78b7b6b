/*
 * Checks the hub whose Update() runs update handlers, timer handlers and delayed calls, while its
 * own handlers and other threads use it. Time is whatever delta a test passes in, so a firing can
 * be told by the number of its pass. GetInstance() makes the hub on demand, PeekInstance() gives
 * null when there is none, and DisposeInstance() ends it; the fixture disposes around each test,
 * so no handler with references to a finished test's locals is left behind. The last two tests
 * post, dispose and wait for another thread in the middle of a pass.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/log/tests/log_capture.h"
#include "core/timer/update_manager.h"

using testing::ElementsAre;
using testing_support::LogCapture;

namespace {

std::vector<int> g_static;
// A free function, so two handlers built from it separately compare equal, which removal by
// handler relies on. It cannot capture, hence the global list.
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
  // The sums are 0.2, 0.4 and 0.6, so pass 3 is the first to reach 0.5.
  EXPECT_EQ(Passes(6, 0.2f, fired), std::vector<int>{3});
  EXPECT_THAT(fired, ElementsAre(42));

  fired.clear();
  hub().DelayCallNextFrame(EventHandler([&](const std::any&) { fired.push_back(1); }), {});
  // A next-frame call needs no time to pass: it runs even with a delta of 0, and only once.
  EXPECT_EQ(Passes(3, 0.0f, fired), std::vector<int>{1});
  EXPECT_EQ(hub().PendingDelayCalls(), 0u);
}

TEST_F(UpdateManagerTest, RemoveDelayCallTakesEveryEqualHandler) {
  hub().DelayCall(EventHandler(&StaticHandler), 0.1f, 1);
  hub().DelayCall(EventHandler(&StaticHandler), 0.3f, 2);
  std::vector<int> other;
  hub().DelayCall(EventHandler([&](const std::any&) { other.push_back(3); }), 0.1f, {});
  // Only the handler is compared, so both calls go in spite of their different delays and
  // parameters, and the lambda's call stays.
  hub().RemoveDelayCall(EventHandler(&StaticHandler));
  for (int i = 0; i < 5; ++i) hub().Update(0.2f);
  EXPECT_TRUE(g_static.empty());
  EXPECT_THAT(other, ElementsAre(3));
}

TEST_F(UpdateManagerTest, TimerHandlersCarryTheOvershootAndCountTheirRepeats) {
  std::vector<int> fired;
  auto h = VoidEventHandler([&] { fired.push_back(0); });
  // The carried time shows in the third firing: it comes at 1.5 s, pass 5, where starting from 0
  // after each firing would put it in pass 6.
  hub().AddTimerHandler(h, 0.5f, 3);
  // 0.3 steps: 0.6 fires (0.1 carried), 1.2 fires (0.2), 1.5 fires: three times, then gone.
  EXPECT_EQ(Passes(8, 0.3f, fired), (std::vector<int>{2, 4, 5}));
  EXPECT_EQ(hub().TimerCount(), 0u);

  fired.clear();
  hub().AddTimerHandler(h, 0.5f, -1);
  // A delta equal to the interval is enough to fire, and -1 repeats until the handler is removed.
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
  // The timer is endless and due in all four passes, so a single call shows that the throw removed
  // it. CTimerManager differs: it logs the error and keeps the timer.
  EXPECT_EQ(timerCalls, 1);
  EXPECT_EQ(callCalls, 1);
  EXPECT_TRUE(logs.Entries().empty());
}

TEST_F(UpdateManagerTest, AHandlerPostingAgainDoesNotBlockAndWaitsForTheNextPass) {
  std::vector<int> fired;
  EventHandler again([&](const std::any&) { fired.push_back(2); });
  hub().DelayCallNextFrame(EventHandler([&](const std::any&) {
                             fired.push_back(1);
                             // Adds to the hub while its pass is running. Were the new call taken
                             // into the same pass, a handler that always posts itself again would
                             // never let Update() return.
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
      // The threads and the main loop race for the first GetInstance(); `seen` ends up with one
      // pointer only if all of them got the same hub.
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
  // All 1600 calls have run by now, so one more pass would push the count higher if any were still
  // queued.
  hub().Update(0.016f);
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(runs.load(), kThreads * kPosts);
}

// Every kind of handler may reach the hub's static entry points while a pass runs: the
// pass ends after a disposal, and nothing of the old hub runs again.
TEST_F(UpdateManagerTest, HandlersMayGetPostAndDisposeTheHub) {
  enum class Kind { Update, Timer, DelayCall };
  struct Case {
    const char* name;
    Kind kind;
  };
  const Case cases[] = {{"update handler", Kind::Update}, {"timer handler", Kind::Timer}, {"delayed call", Kind::DelayCall}};
  for (const auto& c : cases) {
    UpdateManager::DisposeInstance();
    std::vector<std::string> ran;
    UpdateManager* old = UpdateManager::GetInstance();
    auto act = [&] {
      ran.push_back("disposer");
      // The hub stays the current one during its own pass, so this post goes to the old hub and
      // must vanish with it.
      EXPECT_EQ(UpdateManager::GetInstance(), old);
      UpdateManager::GetInstance()->DelayCallNextFrame(EventHandler([&](const std::any&) { ran.push_back("old post"); }), {});
      UpdateManager::DisposeInstance();
      EXPECT_EQ(UpdateManager::PeekInstance(), nullptr);
      // After the disposal this makes a new hub. Its post has to wait for that hub's own Update()
      // and must not slip into the pass still running on the old one.
      UpdateManager::GetInstance()->DelayCallNextFrame(EventHandler([&](const std::any&) { ran.push_back("new post"); }), {});
    };
    switch (c.kind) {
      case Kind::Update: old->AddUpdateHandler(UpdateHandler([&](float) { act(); })); break;
      case Kind::Timer: old->AddTimerHandler(VoidEventHandler(act), 0, -1); break;
      case Kind::DelayCall: old->DelayCallNextFrame(EventHandler([&](const std::any&) { act(); }), {}); break;
    }
    // Would run after the disposer in the same pass, were the pass to go on (timers run
    // before delayed calls).
    if (c.kind != Kind::DelayCall) old->AddTimerHandler(VoidEventHandler([&] { ran.push_back("old timer"); }), 0, -1);
    old->DelayCallNextFrame(EventHandler([&](const std::any&) { ran.push_back("old call"); }), {});

    // The hub is disposed of inside this call, so it has to stay alive until Update() returns.
    // `old` is not used after this.
    old->Update(0.016f);
    EXPECT_EQ(ran, std::vector<std::string>{"disposer"}) << c.name;
    UpdateManager* fresh = UpdateManager::GetInstance();
    EXPECT_EQ(fresh->TimerCount(), 0u) << c.name;
    fresh->Update(0.016f);
    // The second pass shows that the new post runs only once and that none of the endless timers
    // came over from the old hub.
    fresh->Update(0.016f);
    EXPECT_EQ(ran, (std::vector<std::string>{"disposer", "new post"})) << c.name;
  }
}

// A handler waits for another thread that uses the hub meanwhile. Were the handler to
// run under a lock that thread needs, it would wait for ever; the bound only turns such a
// hang into a failure.
TEST_F(UpdateManagerTest, AnotherThreadMayUseTheHubWhileAHandlerRuns) {
  enum class Other { GetAndPost, Withdraw, Dispose };
  struct Case {
    const char* name;
    Other other;
    std::vector<std::string> afterTwoPasses;
  };
  const std::vector<Case> cases = {
      {"gets the hub and posts", Other::GetAndPost, {"handler", "posted"}},
      {"withdraws a call", Other::Withdraw, {"handler"}},
      {"disposes of the hub", Other::Dispose, {"handler"}},
  };
  for (const auto& c : cases) {
    UpdateManager::DisposeInstance();
    std::vector<std::string> ran;
    std::mutex ranLock;
    auto note = [&](const char* what) {
      std::lock_guard lock(ranLock);
      ran.push_back(what);
    };
    // Kept in a variable because RemoveDelayCall() needs a handler equal to the one that was
    // posted.
    EventHandler later([&](const std::any&) { note("later"); });
    UpdateManager* hub = UpdateManager::GetInstance();
    // One pass of 0.016 does not reach 0.02, but two make 0.032. The call is thus still pending
    // when the other thread acts in the first pass, and would run in the second if it were not
    // withdrawn or disposed of.
    hub->DelayCall(later, 0.02f, {});
    std::thread other;
    bool otherDone = true;
    hub->DelayCallNextFrame(EventHandler([&](const std::any&) {
                              note("handler");
                              std::promise<void> done;
                              // Taken before the promise moves into the thread. The thread then
                              // owns the promise, which stays valid even if the handler gives up
                              // waiting and returns.
                              std::future<void> finished = done.get_future();
                              other = std::thread([&, done = std::move(done)]() mutable {
                                UpdateManager* seen = UpdateManager::GetInstance();
                                switch (c.other) {
                                  case Other::GetAndPost:
                                    seen->DelayCallNextFrame(EventHandler([&](const std::any&) { note("posted"); }), {});
                                    seen->RemoveDelayCall(later);
                                    break;
                                  case Other::Withdraw: seen->RemoveDelayCall(later); break;
                                  case Other::Dispose: UpdateManager::DisposeInstance(); break;
                                }
                                done.set_value();
                              });
                              otherDone = finished.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
                            }),
                            {});
    hub->Update(0.016f);
    EXPECT_TRUE(otherDone) << c.name << ": the other thread was blocked by the running handler";
    // Joined only after the pass has ended: a thread held up by the handler can then finish, and
    // the test fails where it would otherwise hang.
    other.join();
    // Fetched again for each pass, since in the disposing case the first hub is gone and this
    // makes a new one.
    UpdateManager::GetInstance()->Update(0.016f);
    UpdateManager::GetInstance()->Update(0.016f);
    EXPECT_EQ(ran, c.afterTwoPasses) << c.name;
  }
}
