#pragma once
// BackgroundWorker: a dedicated worker thread that runs posted delegates in batches,
// about every 60 ms. Delegates run on the worker thread and must not touch scene objects;
// one that throws is logged and the next runs.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "core/framework/singleton.h"

class BackgroundWorker : public Framework::CSingleton<BackgroundWorker> {
 public:
  using BackgroudDelegate = std::function<void()>;

  // Starts the worker thread.
  void Init() override;
  // Asks the worker to end and waits for it.
  void UnInit() override;
  ~BackgroundWorker() override;

  // Any thread: the delegate runs in the worker's current or next batch.
  void AddBackgroudOperation(BackgroudDelegate InDelegate);

  std::thread::id ThreadID() const { return m_threadId; }

 private:
  void Entry();

  std::thread WorkingThread;
  bool bRequestExit = false;
  std::vector<BackgroudDelegate> PendingWork;
  std::vector<BackgroudDelegate> WorkingList;
  std::thread::id m_threadId;
  std::mutex m_lock;
  std::condition_variable m_wake;  // only to cut the pause short when asked to end
};
