#pragma once
// UpdateManager: a second update hub counting float seconds: per-frame update handlers,
// repeating timers and one-shot delayed calls. Delayed calls may be posted and withdrawn
// from any thread; everything else belongs to the thread that runs Update (the main
// thread: the framework object drives it once per frame with the frame time).

#include <any>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/base/delegate.h"

// The one-argument callback of delayed calls; it also carries HTTP replies.
using EventHandler = engine::Delegate<void(const std::any& sender)>;
using VoidEventHandler = engine::Delegate<void()>;
using UpdateHandler = engine::Delegate<void(float deltaTime)>;

class UpdateManager {
 public:
  struct TimerArgs {
    int repeatCount = 1;  // -1: forever
    float currentTime = 0;
    float delay = 0;
    VoidEventHandler handler;
  };
  struct DelayCallArgs {
    float currentTime = 0;
    float delay = 0;
    std::any parameter;
    EventHandler handler;
  };

  // Created on the first call, under a lock: pool threads may be the first callers.
  static UpdateManager* GetInstance();
  // The instance when one exists, without creating one.
  static UpdateManager* PeekInstance();
  // Drops the instance's handlers and lists and forgets it; the next GetInstance makes a
  // fresh one.
  static void DisposeInstance();
  void Dispose();

  void AddUpdateHandler(UpdateHandler handler);
  void RemoveUpdateHandler(const UpdateHandler& handler);

  void AddTimerHandler(VoidEventHandler handler, float delay, int repeatCount);
  // Queues every timer with an equal handler for removal at the next Update.
  void RemoveTimerHandler(const VoidEventHandler& handler);
  void DelayCall(VoidEventHandler handler, float delay) { AddTimerHandler(std::move(handler), delay, 1); }
  void RemoveDelayCall(const VoidEventHandler& handler) { RemoveTimerHandler(handler); }

  // Any thread.
  void DelayCall(EventHandler handler, float delay, std::any parameter);
  // Runs in the first Update after the post. Any thread.
  void DelayCallNextFrame(EventHandler handler, std::any parameter);
  // Queues every pending delayed call with an equal handler for removal at the next
  // Update. Any thread.
  void RemoveDelayCall(const EventHandler& handler);

  void Update(float deltaTime);

  std::size_t PendingDelayCalls() const;
  std::size_t TimerCount() const { return mTimerHandlers.size(); }

 private:
  engine::Event<void(float)> mUpdateHandler;
  std::vector<std::shared_ptr<TimerArgs>> mTimerHandlers;
  std::vector<std::shared_ptr<TimerArgs>> mTimerDeleteHandlers;
  std::vector<std::shared_ptr<DelayCallArgs>> mDelayCallHandlers;
  std::vector<std::shared_ptr<DelayCallArgs>> mDelayDeleteHandlers;
  // Re-entrant: a delayed call runs under it and may post again.
  mutable std::recursive_mutex mLocker;
};
