/*
 * Ticks the timer manager by hand and checks when timers fire, how they end and what a handler may
 * change while a pass runs. Timers added with true as the last argument (FrameSync) move by the
 * delta given to UpdateLogic(); the others (Normal) move by the engine's frame time in Update().
 * Recording handlers append their timer's sequence to the fixture's `fired`, which is compared
 * with the expected order or ticks. The fixture makes a new manager for each test, so sequences
 * start again at 1.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

#include "core/log/tests/log_capture.h"
#include "core/timer/timer_manager.h"
#include "engine/frame/engine.h"
#include "engine/time/time.h"

using testing::ElementsAre;
using testing_support::LogCapture;

namespace {

class TimerManagerTest : public testing::Test {
 protected:
  void SetUp() override { CTimerManager::CreateInstance(); }
  void TearDown() override { CTimerManager::DestroyInstance(); }
  CTimerManager& timers() { return *CTimerManager::Instance(); }

  // Ticks n times with the delta, recording at which tick (1-based) each firing came.
  std::vector<int> Run(int n, int delta) {
    std::vector<int> ticks;
    for (int i = 1; i <= n; ++i) {
      const std::size_t before = fired.size();
      // Moves FrameSync timers only, so a Normal timer would never show up in the result.
      timers().UpdateLogic(delta);
      if (fired.size() != before) ticks.push_back(i);
    }
    return ticks;
  }

  CTimer::OnTimeUpHandler Recorder() {
    return CTimer::OnTimeUpHandler([this](int sequence) { fired.push_back(sequence); });
  }

  std::vector<int> fired;
};

}  // namespace

TEST_F(TimerManagerTest, SequencesStartAtOneAndRestartWithInit) {
  EXPECT_EQ(timers().AddTimer(100, 1, Recorder()), 1);
  // Both kinds draw from one counter: the FrameSync timer took 2, so the next Normal one gets 3.
  EXPECT_EQ(timers().AddTimer(100, 1, Recorder(), true), 2);
  EXPECT_EQ(timers().AddTimer(100, 1, Recorder()), 3);
  CTimerManager::DestroyInstance();
  CTimerManager::CreateInstance();
  EXPECT_EQ(timers().AddTimer(100, 1, Recorder()), 1);
}

TEST_F(TimerManagerTest, FiringTicksDropTheOvershoot) {
  struct Case {
    int interval, loop, delta, ticks;
    std::vector<int> expected;
  };
  // 1000 / 16 is 62.5, so the first firing is at tick 63, and counting from 0 again puts the
  // second at 126. Were the 8 ms carried over, it would come at tick 125, where 125 * 16 = 2000. A
  // loop of 0 or below fires without end, a positive one that many times.
  const std::vector<Case> cases = {
      {1000, 0, 16, 130, {63, 126}},  // 1008 ms: the 8 ms past the interval are not carried
      {1000, 2, 16, 200, {63, 126}},
      {1000, -3, 16, 130, {63, 126}},
      {50, 1, 20, 10, {3}},
      {0, 3, 16, 10, {1, 2, 3}},
      {0, 1, 0, 3, {1}},    // a zero delta still fires a 0 ms timer
      {10, 0, 0, 100, {}},  // and advances nothing else
  };
  for (const auto& c : cases) {
    // Endless timers of the case before would otherwise go on firing into this one's list.
    timers().RemoveAllTimer();
    fired.clear();
    timers().AddTimer(c.interval, c.loop, Recorder(), true);
    EXPECT_EQ(Run(c.ticks, c.delta), c.expected) << c.interval << "/" << c.loop << "/" << c.delta;
  }
}

TEST(Timer, EndlessLoopsAndLongIntervalsNeverOverflow) {
  struct Case {
    int loop;
    // A loop of 0 is stored as -1, while negative counts stay as given.
    int storedLoop;
  };
  // Endless timers keep their count however often they fire; the smallest int would wrap
  // on its first count-down.
  const Case cases[] = {{0, -1}, {-1, -1}, {-7, -7}, {std::numeric_limits<int>::min(), std::numeric_limits<int>::min()}};
  for (const auto& c : cases) {
    int firings = 0;
    CTimer timer(0, c.loop, CTimer::OnTimeUpHandler([&](int) { ++firings; }), 1);
    for (int i = 0; i < 1000; ++i) timer.Update(16);
    EXPECT_EQ(firings, 1000) << c.loop;
    EXPECT_EQ(timer.Loop(), c.storedLoop) << c.loop;
    EXPECT_FALSE(timer.IsFinished()) << c.loop;
  }

  // An interval near the largest int is reached, not wrapped past.
  int firings = 0;
  CTimer longTimer(std::numeric_limits<int>::max(), 1, CTimer::OnTimeUpHandler([&](int) { ++firings; }), 2);
  longTimer.Update(std::numeric_limits<int>::max() - 5);
  EXPECT_EQ(firings, 0);
  EXPECT_EQ(longTimer.GetLeftTime(), 5);
  // The two deltas add up to 11 more than the largest int, so a plain int sum would wrap to a
  // negative time and the timer would not fire.
  longTimer.Update(16);
  EXPECT_EQ(firings, 1);
  EXPECT_EQ(longTimer.Loop(), 0);
}

TEST_F(TimerManagerTest, AFinishedTimerIsMarkedThenDropped) {
  const int seq = timers().AddTimer(10, 1, Recorder(), true);
  timers().UpdateLogic(10);
  EXPECT_THAT(fired, ElementsAre(seq));
  ASSERT_NE(timers().GetTimer(seq), nullptr);
  // Firing brings the loop to 0 but does not yet finish the timer. Its end takes two more passes,
  // one to mark it and one to drop it, and until then GetTimer() still finds it.
  EXPECT_FALSE(timers().GetTimer(seq)->IsFinished());
  timers().UpdateLogic(10);  // loop used up: marked finished
  ASSERT_NE(timers().GetTimer(seq), nullptr);
  EXPECT_TRUE(timers().GetTimer(seq)->IsFinished());
  timers().UpdateLogic(10);  // and dropped
  EXPECT_EQ(timers().GetTimer(seq), nullptr);
  EXPECT_THAT(fired, ElementsAre(seq));
}

TEST_F(TimerManagerTest, HandlersMayRemoveTheirTimerOrAddOthersDuringThePass) {
  int self = 0;
  self = timers().AddTimer(10, 0, CTimer::OnTimeUpHandler([&](int s) {
                             fired.push_back(s);
                             // Takes the timer off the list while the pass is standing on it; the
                             // walk must still reach the timers behind it.
                             timers().RemoveTimer(s);
                           }),
                           true);
  int added = 0;
  timers().AddTimer(10, 1, CTimer::OnTimeUpHandler([&](int) { added = timers().AddTimer(0, 1, Recorder(), true); }),
                    true);
  timers().UpdateLogic(10);
  // The timer added from a handler fires in the same pass.
  EXPECT_THAT(fired, ElementsAre(self, added));
  // Nothing more may fire: the endless timer removed itself, and the other two had a loop of 1.
  for (int i = 0; i < 5; ++i) timers().UpdateLogic(10);
  EXPECT_THAT(fired, ElementsAre(self, added));
}

TEST_F(TimerManagerTest, AHandlerMayEmptyTheWholeList) {
  // The second timer is due in this same pass, but it is gone before the walk gets to it and so
  // records nothing.
  timers().AddTimer(10, 0, CTimer::OnTimeUpHandler([&](int) { timers().RemoveAllTimer(); }), true);
  timers().AddTimer(10, 0, Recorder(), true);
  timers().UpdateLogic(10);
  EXPECT_EQ(timers().TimerCount(enTimerType::FrameSync), 0u);
  EXPECT_TRUE(fired.empty());
}

TEST_F(TimerManagerTest, AThrowingHandlerIsLoggedAndTheTimerGoesOn) {
  LogCapture logs;
  int calls = 0;
  timers().AddTimer(10, 3, CTimer::OnTimeUpHandler([&](int) {
                      ++calls;
                      throw std::runtime_error("handler failed");
                    }),
                    true);
  for (int i = 0; i < 5; ++i) timers().UpdateLogic(10);
  // A firing that throws still counts against the loop: three calls in five passes, where an
  // uncounted one would give five.
  EXPECT_EQ(calls, 3);
  auto errors = logs.Errors();
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0], "std::runtime_error: handler failed");
}

TEST_F(TimerManagerTest, QueriesAndControlsBySequence) {
  const int seq = timers().AddTimer(3000, 0, Recorder());
  auto& t = timers();
  t.UpdateLogic(1001);  // FrameSync only: the Normal timer does not move
  EXPECT_EQ(t.GetTimerCurrent(seq), 0);
  t.ResetTimerTotalTime(seq, 2000);
  // Time left is given in whole seconds, cut off: 2000 ms gives 2, and 1999 ms further down gives
  // 1.
  EXPECT_EQ(t.GetLeftTime(seq), 2);
  // Normal timers move with the engine's frame time, truncated to whole milliseconds.
  engine::Engine::Instance().Reset();
  engine::Engine::Instance().Frame(0.0019);
  t.Update();
  EXPECT_EQ(t.GetTimerCurrent(seq), 1);
  EXPECT_EQ(t.GetLeftTime(seq), 1);  // 1999 ms left
  t.PauseTimer(seq);
  // No new frame has run, so this reads the same 1.9 ms again; without the pause the timer would
  // stand at 2.
  t.Update();
  EXPECT_EQ(t.GetTimerCurrent(seq), 1);
  t.ResumeTimer(seq);
  t.ResetTimer(seq);
  EXPECT_EQ(t.GetTimerCurrent(seq), 0);
  // An unknown sequence gives -1, as 0 is a valid time for a timer that has just started.
  EXPECT_EQ(t.GetTimerCurrent(999), -1);
  EXPECT_EQ(t.GetLeftTime(999), -1);
  // RemoveTimerSafely() sets the variable it is given to 0, so it works on a copy and `seq` can
  // still look the timer up. The timer is only marked finished here, not yet dropped.
  int safe = seq;
  t.RemoveTimerSafely(safe);
  EXPECT_EQ(safe, 0);
  EXPECT_TRUE(t.GetTimer(seq)->IsFinished());
  t.RemoveTimerSafely(safe);  // 0: nothing
  engine::Engine::Instance().Reset();
}

TEST_F(TimerManagerTest, RemovalByHandlerAffectsOneListOnly) {
  struct Owner {
    std::vector<int>* out;
    void On(int s) { out->push_back(s); }
  } owner{&fired};
  auto h = CTimer::OnTimeUpHandler::Bind(&owner, &Owner::On);
  timers().AddTimer(0, 0, h, true);
  timers().AddTimer(0, 0, h, true);
  const int normal = timers().AddTimer(0, 0, h);
  // Takes both FrameSync timers that share the handler in one call. The Normal timer has the same
  // handler but is in the other list, so it is not even marked.
  timers().RemoveTimer(h, true);
  timers().UpdateLogic(1);
  EXPECT_TRUE(fired.empty());
  EXPECT_FALSE(timers().GetTimer(normal)->IsFinished());
}

TEST(TimerFrameDelta, ScaledFrameTimeTruncatesToWholeMilliseconds) {
  // 16.9 ms is cut to 16, where CCoroutineManager rounds the same frame to 17. A frame shorter
  // than 1 ms gives 0 and moves no timer.
  EXPECT_EQ(CTimerManager::FrameDeltaMilliseconds(0.0169), 16);
  EXPECT_EQ(CTimerManager::FrameDeltaMilliseconds(0.0009), 0);
  EXPECT_EQ(CTimerManager::FrameDeltaMilliseconds(0.0), 0);
  EXPECT_EQ(CTimerManager::FrameDeltaMilliseconds(1.0 / 60.0), 16);
}
