/*
 * Hands actions from other threads to the main thread, and work from callers to short-lived
 * threads. Posts reach the queues through g_currentQueues, which Awake publishes and Forget
 * withdraws; Update then drains the undelayed actions first and the due delayed ones second. Each
 * queue has its own lock, held only to move items and never while an action runs.
 */
#include "core/thread/loom_util.h"

#include <chrono>
#include <exception>
#include <thread>

#include "core/log/log.h"
#include "core/util/game_utility.h"
#include "engine/time/time.h"
#include "engine/log/log_store.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace {

// Guards the two below: posts from other threads read them, the main thread sets them.
std::mutex g_currentLock;
// Held as void because Queues is a private type of LoomUtil; CurrentQueues casts it back. A
// poster's shared copy keeps the locks alive even if the component goes away in the middle of a
// post.
std::shared_ptr<void> g_currentQueues;
engine::Ref<LoomUtil> g_current;

// Until a main thread has been recorded, every thread passes as the main one.
bool OnMainThread() { return !GameUtility::HasMainThread() || GameUtility::IsMainThread(); }

void LogActionFailure(const std::string& what) {
  engine::LogStore::Instance().Add(engine::LogSeverity::Error, what, true);
}

template <class Item>
void RunItems(std::vector<Item>& items) {
  for (auto& item : items) {
    try {
      if (item.action) item.action(item.param);
    } catch (const std::exception& e) {
      LogActionFailure(core::ExceptionText(e));
    } catch (...) {
      LogActionFailure("unknown exception in a main-thread action");
    }
  }
}

}  // namespace

std::shared_ptr<LoomUtil::Queues> LoomUtil::CurrentQueues() {
  std::lock_guard lock(g_currentLock);
  return std::static_pointer_cast<Queues>(g_currentQueues);
}

LoomUtil* LoomUtil::Current() {
  Initialize();
  std::lock_guard lock(g_currentLock);
  return g_current.Get();
}

void LoomUtil::Initialize() {
  // The flag is set in Awake and not cleared by Forget, so once the component is gone no second
  // one is made and Current() returns null.
  if (initialized.load()) return;
  if (!OnMainThread()) return;
  engine::SceneObject* holder = engine::SceneObject::Create("LoomUtil");
  holder->AddComponent<LoomUtil>();
  engine::SceneManager::Instance().DontDestroyOnLoad(holder);
}

void LoomUtil::Awake() {
  initialized.store(true);
  std::lock_guard lock(g_currentLock);
  g_current = this;
  g_currentQueues = m_queues;
}

void LoomUtil::OnDisable() { Forget(); }

void LoomUtil::OnDestroy() { Forget(); }

void LoomUtil::Forget() {
  std::lock_guard lock(g_currentLock);
  // Only the published component may withdraw the queues. This also makes the second call, from
  // OnDestroy after OnDisable, do nothing.
  if (g_current.Get() != this) return;
  g_current.Reset();
  g_currentQueues.reset();
}

void LoomUtil::QueueOnMainThread(Action taction, std::any tparam, float time) {
  if (!initialized.load() && OnMainThread()) Initialize();
  std::shared_ptr<Queues> queues = CurrentQueues();
  if (!queues) {
    LOG::Error("LoomUtil: no main-thread queue; the action is dropped", true);
    return;
  }
  if (time == 0.0f) {
    std::lock_guard lock(queues->actionsLock);
    queues->_actions.push_back({std::move(taction), std::move(tparam)});
    return;
  }
  if (!OnMainThread()) {
    LOG::Error("LoomUtil: a delayed action must be posted on the main thread; the action is dropped", true);
    return;
  }
  std::lock_guard lock(queues->delayedLock);
  // Stores the due time, not the delay: 0.5 posted at time 10.0 is due at 10.5, so a drain at
  // 10.48 keeps it and one at 10.51 runs it. A negative time is due at the next drain.
  queues->_delayed.push_back({engine::Time::time() + time, std::move(taction), std::move(tparam)});
}

void LoomUtil::RunAsync(std::function<void()> a) {
  Current();
  while (s_numThreads.load() >= maxThreads) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ++s_numThreads;
  std::thread([work = std::move(a)] {
    try {
      if (work) work();
    } catch (...) {
      // Dropped without a line.
    }
    // Reached after a throw as well, since the handlers above swallow everything; otherwise the
    // slot would stay taken and RunAsync could end up waiting for good.
    --s_numThreads;
  }).detach();
}

void LoomUtil::Update() {
  Queues& q = *m_queues;
  bool haveActions = false;
  {
    std::lock_guard lock(q.actionsLock);
    haveActions = !q._actions.empty();
    if (haveActions) {
      _currentActions.clear();
      // Swapped out so that the actions run without the lock: one that posts again does not
      // deadlock, and its undelayed post runs in the next Update.
      _currentActions.swap(q._actions);
    }
  }
  if (haveActions) RunItems(_currentActions);
  _currentActions.clear();

  bool haveDelayed = false;
  {
    std::lock_guard lock(q.delayedLock);
    if (!q._delayed.empty()) {
      _currentDelayed.clear();
      const float now = engine::Time::time();
      std::vector<DelayedQueueItem> waiting;
      // Splits the list without sorting it: items that fall due in the same drain run in posting
      // order, even if a later one had the earlier due time.
      for (auto& item : q._delayed) {
        if (item.time <= now) {
          _currentDelayed.push_back(std::move(item));
        } else {
          waiting.push_back(std::move(item));
        }
      }
      q._delayed.swap(waiting);
      haveDelayed = !_currentDelayed.empty();
    }
  }
  if (haveDelayed) RunItems(_currentDelayed);
  _currentDelayed.clear();
}
