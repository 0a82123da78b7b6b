#pragma once
// UpdateManager: a second update hub counting float seconds: per-frame update handlers,
// repeating timers and one-shot delayed calls. Delayed calls may be posted and withdrawn
// from any thread; everything else belongs to the thread that runs Update (the main
// thread: the framework object drives it once per frame with the frame time).
//
// Handlers run under no lock of the hub: GetInstance and DisposeInstance take the
// instance lock and Dispose takes the delayed-call lock, so a handler (or another thread
// while a handler runs) may call any of them. Update takes one lock at a time and never
// holds one while calling out.

#include <any>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/base/delegate.h"

// The one-argument callback of delayed calls; it also carries HTTP replies.
using EventHandler = engine::Delegate<void(const std::any& sender)>;
using VoidEventHandler = engine::Delegate<void()>;
using UpdateHandler = engine::Delegate<void(float deltaTime)>;

class UpdateManager : public std::enable_shared_from_this<UpdateManager> {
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
  // fresh one. An Update running on the instance (the caller may be one of its handlers)
  // ends after the handler running now and keeps the instance alive until it returns.
  static void DisposeInstance();
  // Drops the handlers and lists; a pass under way calls nothing more.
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
  // Over the two delayed-call lists and mDisposeCount; never held while a handler runs.
  mutable std::mutex mLocker;
  // Moves on every Dispose, so a pass under way knows to stop calling.
  std::uint64_t mDisposeCount = 0;
};
