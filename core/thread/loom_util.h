#pragma once
// LoomUtil: the main-thread queue. Any thread posts an action with a parameter; the
// queue's component (on its own scene object "LoomUtil", kept across scene loads) runs the
// posted actions on the main thread in its frame step, in posting order. An action that
// throws is logged and the rest of the batch still runs.
//
// Create the queue on the main thread before other threads post (start-up reads
// Current()); a post that finds no queue is dropped with an error line, since scene
// objects cannot be made off the main thread.

#include <any>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class LoomUtil : public engine::Behaviour {
 public:
  using Action = std::function<void(const std::any&)>;

  struct NoDelayedQueueItem {
    Action action;
    std::any param;
  };
  struct DelayedQueueItem {
    float time = 0;  // scaled engine time at which it becomes due
    Action action;
    std::any param;
  };

  // Main thread: makes sure the queue exists, then returns it (null once it is gone).
  static LoomUtil* Current();
  static void Initialize();

  // Time exactly 0: any thread, runs in the next drain. Otherwise main thread only: runs in
  // the first drain at which the engine's time has reached now + time.
  static void QueueOnMainThread(Action taction, std::any tparam, float time = 0.0f);

  // Runs `a` on a worker thread, at most maxThreads at once (waits while that many run).
  // An exception from it is dropped.
  static void RunAsync(std::function<void()> a);
  static inline const int maxThreads = 8;
  // Tests: forget that the queue was ever made, so the next Current() makes a new one.
  static void ResetForTesting() { initialized.store(false); }
  static int numThreads() { return s_numThreads.load(); }

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  struct Queues {
    std::mutex actionsLock;
    std::vector<NoDelayedQueueItem> _actions;
    std::mutex delayedLock;
    std::vector<DelayedQueueItem> _delayed;
  };

  void Forget();
  static std::shared_ptr<Queues> CurrentQueues();

  std::shared_ptr<Queues> m_queues = std::make_shared<Queues>();
  std::vector<NoDelayedQueueItem> _currentActions;
  std::vector<DelayedQueueItem> _currentDelayed;

  static inline std::atomic<bool> initialized{false};
  static inline std::atomic<int> s_numThreads{0};
};
