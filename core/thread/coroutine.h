#pragma once
// CCoroutine: a resumable routine stepped by a frame delta in milliseconds, with nested
// routines (a stack whose top is the innermost) and millisecond waits.
// CCoroutineManager: the framework singleton that steps its routines in start order.

#include <list>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/framework/singleton.h"
#include "core/thread/resumable.h"

class CCoroutine {
 public:
  explicit CCoroutine(std::shared_ptr<core::IResumable> itr);

  // One step; false when the routine has ended.
  bool MoveNext(int nDeltaTimeMS);
  // The top routine's current value, or nothing when the stack is empty.
  const core::YieldValue& Current() const;
  // Not supported: throws std::logic_error("This Operation Is Not Supported.").
  void Reset();

  std::size_t Depth() const { return mExcetionStack.size(); }

 private:
  friend class CCoroutineManager;
  bool m_stopped = false;  // stopped during the manager's walk; dropped when reached
  std::vector<std::shared_ptr<core::IResumable>> mExcetionStack;
  int nMillSeconds = 0;
};

class CCoroutineManager : public Framework::CSingleton<CCoroutineManager> {
 public:
  // Wraps the routine; it takes its first step at the next update.
  std::shared_ptr<CCoroutine> StartCoroutine(std::shared_ptr<core::IResumable> routine);
  std::shared_ptr<CCoroutine> StartCoroutine(core::Resumable routine);
  void StopCoroutine(const std::shared_ptr<CCoroutine>& c);

  // UpdateLogic with the engine's frame time in whole ms (halves to even).
  void Update();
  // Steps every routine in start order, removing those that end; a routine started
  // during the walk is stepped in the same walk.
  void UpdateLogic(int nDeltaTimeMS);

  std::size_t Count() const { return m_routineList.size(); }

  // Frame time in ms as Update counts it: seconds × 1000 to the nearest, halves to even.
  static int FrameDeltaMilliseconds(double seconds);

 private:
  std::list<std::shared_ptr<CCoroutine>> m_routineList;
  bool m_walking = false;
};
