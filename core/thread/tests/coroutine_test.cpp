#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/thread/coroutine.h"

using testing::ElementsAre;

namespace {

core::Resumable Waiter(std::vector<std::string>& log) {
  log.push_back("before");
  co_yield CWaitForMillSeconds(100);
  log.push_back("after");
}

core::Resumable Inner(std::vector<std::string>& log) {
  log.push_back("inner1");
  co_yield nullptr;
  log.push_back("inner2");
}

core::Resumable Outer(std::vector<std::string>& log) {
  log.push_back("outer1");
  co_yield Inner(log);
  log.push_back("outer2");
}

core::Resumable Steps(std::vector<std::string>& log, std::string name, int n) {
  for (int i = 0; i < n; ++i) {
    log.push_back(name + std::to_string(i));
    co_yield CWaitForNextFrame();
  }
}

// Steps a routine until it ends, returning at which step (1-based) each log entry appeared.
std::vector<int> StepsOfEntries(CCoroutine& c, std::vector<std::string>& log, int delta, int maxSteps = 100) {
  std::vector<int> steps;
  for (int i = 1; i <= maxSteps; ++i) {
    const std::size_t before = log.size();
    const bool alive = c.MoveNext(delta);
    for (std::size_t k = before; k < log.size(); ++k) steps.push_back(i);
    if (!alive) break;
  }
  return steps;
}

}  // namespace

TEST(CCoroutine, AMillisecondWaitCountsDownFromTheYieldingStep) {
  std::vector<std::string> log;
  CCoroutine c(std::make_shared<core::Resumable>(Waiter(log)));
  // Yields at step 1; 100 - 16 = 84 left, then six more steps of 16 bring it to -12: step 8
  // resumes it, the seventh after the yielding one.
  EXPECT_EQ(StepsOfEntries(c, log, 16), (std::vector<int>{1, 8}));
  EXPECT_THAT(log, ElementsAre("before", "after"));
}

TEST(CCoroutine, ANestedRoutineRunsToItsEndFirst) {
  std::vector<std::string> log;
  CCoroutine c(std::make_shared<core::Resumable>(Outer(log)));
  // 1 outer1 (yields Inner), 2 inner1, 3 inner2 (Inner ends and is popped), 4 outer2: the
  // outer routine resumes one step after the nested one ended.
  EXPECT_EQ(StepsOfEntries(c, log, 16), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_THAT(log, ElementsAre("outer1", "inner1", "inner2", "outer2"));
  EXPECT_FALSE(c.MoveNext(16));
  EXPECT_THROW(c.Reset(), std::logic_error);
}

TEST(CCoroutine, CurrentIsTheTopRoutinesValue) {
  std::vector<std::string> log;
  CCoroutine c(std::make_shared<core::Resumable>(Waiter(log)));
  c.MoveNext(0);
  auto* wait = std::get_if<std::shared_ptr<CCoroutineYieldBase>>(&c.Current());
  ASSERT_NE(wait, nullptr);
  ASSERT_NE(dynamic_cast<CWaitForMillSeconds*>(wait->get()), nullptr);
  EXPECT_EQ(dynamic_cast<CWaitForMillSeconds*>(wait->get())->m_interval, 100);
}

TEST(CCoroutineManager, StepsInStartOrderAndDropsEndedRoutines) {
  CCoroutineManager::CreateInstance();
  auto& m = *CCoroutineManager::Instance();
  std::vector<std::string> log;
  auto a = m.StartCoroutine(Steps(log, "a", 2));
  m.StartCoroutine(Steps(log, "b", 1));
  EXPECT_TRUE(log.empty());  // the first step comes with the next update
  m.UpdateLogic(16);
  EXPECT_THAT(log, ElementsAre("a0", "b0"));
  m.UpdateLogic(16);
  m.UpdateLogic(16);
  EXPECT_THAT(log, ElementsAre("a0", "b0", "a1"));
  EXPECT_EQ(m.Count(), 0u);
  m.StopCoroutine(a);        // unknown by now: nothing
  m.StopCoroutine(nullptr);  // nothing
  CCoroutineManager::DestroyInstance();
}

TEST(CCoroutineManager, RoutinesStartedOrStoppedDuringTheWalk) {
  CCoroutineManager::CreateInstance();
  auto& m = *CCoroutineManager::Instance();
  std::vector<std::string> log;
  std::shared_ptr<CCoroutine> victim;
  struct Starter : core::IResumable {
    CCoroutineManager* m;
    std::vector<std::string>* log;
    std::shared_ptr<CCoroutine>* victim;
    int step = 0;
    core::YieldValue none;
    bool MoveNext() override {
      if (step++ == 0) {
        log->push_back("start");
        m->StartCoroutine(Steps(*log, "new", 1));
        m->StopCoroutine(*victim);
      }
      return step < 3;
    }
    const core::YieldValue& Current() const override { return none; }
  };
  auto starter = std::make_shared<Starter>();
  starter->m = &m;
  starter->log = &log;
  starter->victim = &victim;
  m.StartCoroutine(std::shared_ptr<core::IResumable>(starter));
  victim = m.StartCoroutine(Steps(log, "victim", 5));
  m.UpdateLogic(16);
  // The routine started during the walk is stepped in it; the stopped one is not.
  EXPECT_THAT(log, ElementsAre("start", "new0"));
  m.UpdateLogic(16);
  EXPECT_EQ(m.Count(), 1u);
  CCoroutineManager::DestroyInstance();
}

TEST(CCoroutineManager, UpdateRoundsTheFrameTimeHalvesToEven) {
  EXPECT_EQ(CCoroutineManager::FrameDeltaMilliseconds(0.0625), 62);
  EXPECT_EQ(CCoroutineManager::FrameDeltaMilliseconds(0.1875), 188);
  EXPECT_EQ(CCoroutineManager::FrameDeltaMilliseconds(0.0169), 17);
}
