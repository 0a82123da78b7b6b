#include "core/timer/update_manager.h"

#include <algorithm>

namespace {
std::mutex g_instanceLock;
std::unique_ptr<UpdateManager> g_instance;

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
  if (!g_instance) g_instance = std::make_unique<UpdateManager>();
  return g_instance.get();
}

UpdateManager* UpdateManager::PeekInstance() {
  std::lock_guard lock(g_instanceLock);
  return g_instance.get();
}

void UpdateManager::DisposeInstance() {
  std::unique_ptr<UpdateManager> dead;
  {
    std::lock_guard lock(g_instanceLock);
    if (!g_instance) return;
    g_instance->Dispose();
    dead = std::move(g_instance);
  }
}

void UpdateManager::Dispose() {
  mUpdateHandler.Clear();
  mTimerHandlers.clear();
  mTimerDeleteHandlers.clear();
  std::lock_guard lock(mLocker);
  mDelayCallHandlers.clear();
  mDelayDeleteHandlers.clear();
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
  if (!mUpdateHandler.Empty()) mUpdateHandler.Invoke(deltaTime);

  RemoveListed(mTimerHandlers, mTimerDeleteHandlers);
  // Entries appended by handlers wait for the next pass.
  const std::size_t timerCount = mTimerHandlers.size();
  for (std::size_t i = 0; i < timerCount && i < mTimerHandlers.size(); ++i) {
    std::shared_ptr<TimerArgs> t = mTimerHandlers[i];
    t->currentTime += deltaTime;
    if (t->currentTime < t->delay) continue;
    try {
      if (t->handler) t->handler();
      t->currentTime -= t->delay;
      if (t->repeatCount != -1) {
        --t->repeatCount;
        if (t->repeatCount <= 0) mTimerDeleteHandlers.push_back(t);
      }
    } catch (...) {
      // A throwing entry is dropped without a line.
      mTimerDeleteHandlers.push_back(t);
    }
  }

  std::lock_guard lock(mLocker);
  RemoveListed(mDelayCallHandlers, mDelayDeleteHandlers);
  const std::size_t callCount = mDelayCallHandlers.size();
  for (std::size_t i = 0; i < callCount && i < mDelayCallHandlers.size(); ++i) {
    std::shared_ptr<DelayCallArgs> d = mDelayCallHandlers[i];
    d->currentTime += deltaTime;
    if (d->currentTime < d->delay) continue;
    try {
      if (d->handler) d->handler(d->parameter);
    } catch (...) {
    }
    mDelayDeleteHandlers.push_back(d);
  }
}
