#pragma once
// StartCoroutineTool: named delayed and repeated calls, run as engine routines on one
// shared component (created on the first Instance() read). A name in use refuses a second
// start with a warning; a routine's name is freed when it ends. Main thread only.

#include <functional>
#include <string>
#include <unordered_map>

#include "core/framework/mono_singleton.h"
#include "engine/scene/routines.h"

class StartCoroutineTool : public SingletonMono<StartCoroutineTool> {
 public:
  void Init() override;
  void UnInit() override;

  // Waits `time` seconds of engine time, then calls the action.
  void WaitToDo(std::function<void()> delegateEvent, float time, const std::string& methodName = "");
  template <class T>
  void WaitToDo(std::function<void(T)> delegateEvent, float time, T parm1, const std::string& methodName = "") {
    WaitToDo([delegateEvent = std::move(delegateEvent), parm1] { delegateEvent(parm1); }, time, methodName);
  }

  // Calls the action at once and then every `interval` seconds, `times` calls in all
  // (below 0: endless, 0: none). The name is freed `interval` after the last call.
  void RepeatDo(std::function<void()> delegateEvent, int times, float interval, const std::string& methodName = "");
  template <class T>
  void RepeatDo(std::function<void(T)> delegateEvent, int times, float interval, T parm1,
                const std::string& methodName = "") {
    RepeatDo([delegateEvent = std::move(delegateEvent), parm1] { delegateEvent(parm1); }, times, interval, methodName);
  }

  // Runs the routine; with a name, the name is freed when it ends.
  void RunCoroutine(engine::Routine routine, const std::string& methodName = "");

  void OnDelegateEventFinish(const std::string& methodName);
  void StopRunningCoroutine(const std::string& methodName);
  void ClearAllCoroutine();

  bool IsRunning(const std::string& methodName) const { return DispatcherDic.count(methodName) != 0; }

 private:
  // Starts `routine` under the naming rule.
  void Launch(engine::Routine routine, const std::string& methodName);

  engine::Routine WaitRoutine(std::function<void()> delegateEvent, float time, std::string methodName);
  engine::Routine RepeatRoutine(std::function<void()> delegateEvent, int times, float interval,
                                std::string methodName);
  engine::Routine NamedRoutine(engine::Routine inner, std::string methodName);

  std::unordered_map<std::string, engine::RoutineHandle> DispatcherDic;
};
