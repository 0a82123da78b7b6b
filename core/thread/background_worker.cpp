/*
 * Runs posted delegates on one dedicated thread. Posts collect in PendingWork under m_lock; Entry
 * swaps them into WorkingList and runs them with the lock released, so a delegate may itself post,
 * and that post waits for a later batch.
 */
#include "core/thread/background_worker.h"

#include <chrono>
#include <exception>

#include "core/log/log.h"

void BackgroundWorker::Init() {
  {
    std::lock_guard lock(m_lock);
    bRequestExit = false;
  }
  WorkingThread = std::thread([this] { Entry(); });
  m_threadId = WorkingThread.get_id();
}

void BackgroundWorker::UnInit() {
  {
    std::lock_guard lock(m_lock);
    // Set under the lock that Entry waits with, so the wake-up cannot slip in between its test and
    // its sleep.
    bRequestExit = true;
  }
  m_wake.notify_all();
  if (WorkingThread.joinable()) WorkingThread.join();
  WorkingThread = std::thread();
}

BackgroundWorker::~BackgroundWorker() {
  if (WorkingThread.joinable()) UnInit();
}

void BackgroundWorker::AddBackgroudOperation(BackgroudDelegate InDelegate) {
  std::lock_guard lock(m_lock);
  PendingWork.push_back(std::move(InDelegate));
}

void BackgroundWorker::Entry() {
  std::unique_lock lock(m_lock);
  // Tested only between batches: a batch already swapped out runs to its end, while delegates
  // still in PendingWork at exit are not run.
  while (!bRequestExit) {
    WorkingList.swap(PendingWork);
    lock.unlock();
    for (auto& work : WorkingList) {
      try {
        if (work) work();
      } catch (const std::exception& e) {
        LOG::Error(e, true);
      } catch (...) {
        LOG::Error("unknown exception in a background operation", true);
      }
    }
    WorkingList.clear();
    lock.lock();
    m_wake.wait_for(lock, std::chrono::milliseconds(60), [this] { return bRequestExit; });
  }
}
