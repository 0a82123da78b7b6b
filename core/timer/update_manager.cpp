/*
 * Runs per-frame handlers, then timers, then delayed calls from one Update, on a shared instance
 * made on demand. Removal requests and spent entries go into delete lists, which Update applies
 * just before it walks the matching list. Other threads may post delayed calls, so those lists sit
 * behind a mutex and due calls are copied out before they run. A dispose counter is checked
 * between handler calls, so a Dispose made by a handler ends the pass.
 */
#include "core/timer/update_manager.h"

#include <algorithm>

namespace {
std::mutex g_instanceLock;
std::shared_ptr<UpdateManager> g_instance;

// Matches by pointer, so an entry queued twice is erased the first time and not found the second.
// For the delayed-call lists the caller must hold mLocker.
template <class T>
void RemoveListed(std::vector<std::shared_ptr<T>>& from, std::vector<std::shared_ptr<T>>& listed) {
  for (const auto& dead : listed) {
    auto it = std::find(from.begin(), from.end(), dead);
    if (it != from.end()) from.erase(it);
  }
  listed.clear();
}
}  // namespace

UpdateManager* UpdateManager::GetInstance() {
  std::lock_guard lock(g_instanceLock);
  // Shared ownership is required here: Update relies on weak_from_this to keep the instance alive.
  if (!g_instance) g_instance = std::make_shared<UpdateManager>();
  return g_instance.get();
}

UpdateManager* UpdateManager::PeekInstance() {
  std::lock_guard lock(g_instanceLock);
  return g_instance.get();
}

void UpdateManager::DisposeInstance() {
  std::shared_ptr<UpdateManager> dead;
  {
    std::lock_guard lock(g_instanceLock);
    // The move leaves g_instance null, so a GetInstance made during the Dispose below builds a
    // fresh instance.
    dead = std::move(g_instance);
  }
  // Outside the instance lock, so no lock is ever taken while holding it.
  if (dead) dead->Dispose();
}

void UpdateManager::Dispose() {
  mUpdateHandler.Clear();
  mTimerHandlers.clear();
  mTimerDeleteHandlers.clear();
  std::lock_guard lock(mLocker);
  mDelayCallHandlers.clear();
  mDelayDeleteHandlers.clear();
  // A counter rather than a flag lets the instance be used again: a later pass starts from the new
  // value.
  ++mDisposeCount;
}

void UpdateManager::AddUpdateHandler(UpdateHandler handler) { mUpdateHandler.Add(std::move(handler)); }

void UpdateManager::RemoveUpdateHandler(const UpdateHandler& handler) { mUpdateHandler.Remove(handler); }

void UpdateManager::AddTimerHandler(VoidEventHandler handler, float delay, int repeatCount) {
  auto args = std::make_shared<TimerArgs>();
  args->repeatCount = repeatCount;
  args->delay = delay;
  args->handler = std::move(handler);
  mTimerHandlers.push_back(std::move(args));
}

// A removal made by a per-frame handler takes effect in the same pass, because the delete list is
// applied after those handlers. One made during the timer walk waits for the next pass, and the
// timer can still fire until then.
void UpdateManager::RemoveTimerHandler(const VoidEventHandler& handler) {
  for (const auto& t : mTimerHandlers)
    if (t->handler == handler) mTimerDeleteHandlers.push_back(t);
}

void UpdateManager::DelayCall(EventHandler handler, float delay, std::any parameter) {
  auto args = std::make_shared<DelayCallArgs>();
  args->delay = delay;
  args->parameter = std::move(parameter);
  args->handler = std::move(handler);
  std::lock_guard lock(mLocker);
  mDelayCallHandlers.push_back(std::move(args));
}

void UpdateManager::DelayCallNextFrame(EventHandler handler, std::any parameter) {
  DelayCall(std::move(handler), 0.0f, std::move(parameter));
}

void UpdateManager::RemoveDelayCall(const EventHandler& handler) {
  std::lock_guard lock(mLocker);
  for (const auto& d : mDelayCallHandlers)
    if (d->handler == handler) mDelayDeleteHandlers.push_back(d);
}

std::size_t UpdateManager::PendingDelayCalls() const {
  std::lock_guard lock(mLocker);
  return mDelayCallHandlers.size();
}

void UpdateManager::Update(float deltaTime) {
  // A handler may dispose of the instance; it lives until this pass returns.
  const std::shared_ptr<UpdateManager> keepAlive = weak_from_this().lock();
  const std::uint64_t disposeCount = [this] {
    std::lock_guard lock(mLocker);
    return mDisposeCount;
  }();
  auto disposed = [&] {
    std::lock_guard lock(mLocker);
    return mDisposeCount != disposeCount;
  };

  if (!mUpdateHandler.Empty()) mUpdateHandler.Invoke(deltaTime);
  if (disposed()) return;

  RemoveListed(mTimerHandlers, mTimerDeleteHandlers);
  // Entries appended by handlers wait for the next pass.
  const std::size_t timerCount = mTimerHandlers.size();
  for (std::size_t i = 0; i < timerCount && i < mTimerHandlers.size(); ++i) {
    // Copied, because a handler that adds a timer may reallocate the vector.
    std::shared_ptr<TimerArgs> t = mTimerHandlers[i];
    t->currentTime += deltaTime;
    if (t->currentTime < t->delay) continue;
    bool threw = false;
    try {
      if (t->handler) t->handler();
    } catch (...) {
      threw = true;
    }
    // Checked before the delete list is touched, or a disposed entry would be queued in a list
    // just cleared.
    if (disposed()) return;
    if (threw) {
      // A throwing entry is dropped without a line.
      mTimerDeleteHandlers.push_back(t);
      continue;
    }
    // Keeps the overshoot: with a delay of 1 s, firing at 1.25 s leaves 0.25 s, so the next firing
    // is due 0.75 s later. A timer fires at most once per pass.
    t->currentTime -= t->delay;
    // A count of 3 fires three times. A count of 0 drops to -1 but is queued for removal all the
    // same, so it fires once, like 1.
    if (t->repeatCount != -1) {
      --t->repeatCount;
      if (t->repeatCount <= 0) mTimerDeleteHandlers.push_back(t);
    }
  }

  // The due calls are taken out under the lock and run after it is released; calls
  // posted meanwhile (from any thread, the handlers included) wait for the next pass.
  std::vector<std::shared_ptr<DelayCallArgs>> due;
  {
    std::lock_guard lock(mLocker);
    RemoveListed(mDelayCallHandlers, mDelayDeleteHandlers);
    for (const auto& d : mDelayCallHandlers) {
      d->currentTime += deltaTime;
      if (d->currentTime < d->delay) continue;
      due.push_back(d);
      // The entry leaves the list at the next Update, so PendingDelayCalls still counts it until
      // then.
      mDelayDeleteHandlers.push_back(d);
    }
  }
  for (const auto& d : due) {
    // An exception ends only this call; the remaining due calls still run.
    try {
      if (d->handler) d->handler(d->parameter);
    } catch (...) {
    }
    // The remaining calls are held in the local vector, so clearing the member lists would not
    // stop them.
    if (disposed()) return;
  }
}
