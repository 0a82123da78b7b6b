/*
 * Starts engine routines, optionally under a name that only one running routine may hold.
 * WaitToDo, RepeatDo and RunCoroutine all go through Launch, which keeps the handle in
 * DispatcherDic under that name. A named routine gives its name back through OnDelegateEventFinish
 * as its last act, while a stop from outside erases the entry directly. Routines without a name
 * get no entry and cannot be stopped singly here.
 */
#include "core/thread/start_coroutine_tool.h"

#include "core/log/log.h"

void StartCoroutineTool::Init() { SingletonMono<StartCoroutineTool>::Init(); }

void StartCoroutineTool::UnInit() { SingletonMono<StartCoroutineTool>::UnInit(); }

void StartCoroutineTool::Launch(engine::Routine routine, const std::string& methodName) {
  if (methodName.empty()) {
    StartRoutine(std::move(routine));
    return;
  }
  // A taken name refuses the new routine, which is dropped without being started; the running one
  // is left alone.
  if (DispatcherDic.count(methodName)) {
    LOG::Warn("this same methoName already exist", true);
    return;
  }
  // Registered before it starts: a routine that ends at once frees its name itself.
  DispatcherDic[methodName] = engine::RoutineHandle{};
  engine::RoutineHandle handle = StartRoutine(std::move(routine));
  auto it = DispatcherDic.find(methodName);
  // No entry means the routine already finished inside StartRoutine and freed its name; storing
  // the handle now would block the name for good.
  if (it == DispatcherDic.end()) return;
  if (!handle || !engine::RoutineScheduler::Instance().IsRunning(handle)) {
    DispatcherDic.erase(it);
    return;
  }
  it->second = handle;
}

void StartCoroutineTool::WaitToDo(std::function<void()> delegateEvent, float time, const std::string& methodName) {
  Launch(WaitRoutine(std::move(delegateEvent), time, methodName), methodName);
}

void StartCoroutineTool::RepeatDo(std::function<void()> delegateEvent, int times, float interval,
                                  const std::string& methodName) {
  Launch(RepeatRoutine(std::move(delegateEvent), times, interval, methodName), methodName);
}

void StartCoroutineTool::RunCoroutine(engine::Routine routine, const std::string& methodName) {
  if (methodName.empty()) {
    Launch(std::move(routine), methodName);
    return;
  }
  Launch(NamedRoutine(std::move(routine), methodName), methodName);
}

// The name is taken by value so that the coroutine keeps its own copy across the wait; a reference
// could outlive the caller's string.
engine::Routine StartCoroutineTool::WaitRoutine(std::function<void()> delegateEvent, float time,
                                                std::string methodName) {
  co_await engine::WaitForSeconds(time);
  // The name is still held while the delegate runs, so a delegate that launches again under the
  // same name is refused.
  if (delegateEvent) delegateEvent();
  OnDelegateEventFinish(methodName);
}

engine::Routine StartCoroutineTool::RepeatRoutine(std::function<void()> delegateEvent, int times, float interval,
                                                  std::string methodName) {
  // Any negative count repeats until stopped, since times is then never lowered.
  const bool endless = times < 0;
  if (times == 0) {
    OnDelegateEventFinish(methodName);
    co_return;
  }
  while (true) {
    if (delegateEvent) delegateEvent();
    if (!endless) --times;
    // The wait also follows the last call: 3 times at 2 s calls at 0, 2 and 4 s, and the name is
    // freed only at 6 s.
    co_await engine::WaitForSeconds(interval);
    if (!endless && times <= 0) {
      OnDelegateEventFinish(methodName);
      co_return;
    }
  }
}

engine::Routine StartCoroutineTool::NamedRoutine(engine::Routine inner, std::string methodName) {
  // Wraps a foreign routine, which knows nothing of its name, so that the name is freed once it
  // ends.
  co_await std::move(inner);
  OnDelegateEventFinish(methodName);
}

void StartCoroutineTool::OnDelegateEventFinish(const std::string& methodName) {
  if (methodName.empty()) return;
  DispatcherDic.erase(methodName);
}

void StartCoroutineTool::StopRunningCoroutine(const std::string& methodName) {
  auto it = DispatcherDic.find(methodName);
  if (it == DispatcherDic.end()) {
    LOG::Warn("the coroutines name of " + methodName + " is not running.", true);
    return;
  }
  StopRoutine(it->second);
  // Erased here because a stopped routine no longer reaches its own OnDelegateEventFinish.
  DispatcherDic.erase(it);
  LOG::Warn("Stop Coroutine : " + methodName + " Success!!!", true);
}

void StartCoroutineTool::ClearAllCoroutine() {
  StopAllRoutines();
  DispatcherDic.clear();
}
