/*
 * Operations advance one step per queue pass until DoStep reports the end or throws; either way
 * Finish marks them done and runs their completion handlers once. Exceptions thrown during a pass
 * are logged, so one failing operation or handler does not stop the others. The queue shares
 * ownership of an operation until it has finished.
 */
#include "engine/resources/async_operation.h"

#include <algorithm>

#include "engine/base/host_state.h"
#include "engine/log/log_store.h"

namespace engine {

namespace {
void LogOperationError(const char* where, const char* what) {
  LogStore::Instance().Add(LogSeverity::Error, std::string("Exception in ") + where + ": " + what);
}
}  // namespace

void AsyncOperation::OnCompleted(Completion handler) {
  if (!handler) return;
  if (done_) {
    try {
      handler(*this);
    } catch (const std::exception& e) {
      LogOperationError("an operation's completion handler", e.what());
    }
    return;
  }
  completions_.push_back(std::move(handler));
}

void AsyncOperation::Schedule(std::shared_ptr<AsyncOperation> op) { AsyncOperationQueue::Instance().Add(std::move(op)); }

bool AsyncOperation::Step() {
  if (done_) return false;
  // Stays true when DoStep throws, so a failed operation ends instead of being stepped again every
  // frame.
  bool finished = true;
  try {
    finished = DoStep();
  } catch (const std::exception& e) {
    LogOperationError("an asynchronous operation", e.what());
  } catch (...) {
    LogOperationError("an asynchronous operation", "unknown exception");
  }
  if (finished) Finish();
  return !finished;
}

void AsyncOperation::Finish() {
  progress_ = 1;
  done_ = true;
  // done_ is already set and the list moved out, so a handler that calls OnCompleted runs the new
  // one at once and leaves this loop's list alone.
  auto handlers = std::move(completions_);
  completions_.clear();
  auto keep = weak_from_this().lock();  // a handler may drop the last outside reference
  for (auto& h : handlers) {
    try {
      h(*this);
    } catch (const std::exception& e) {
      LogOperationError("an operation's completion handler", e.what());
    } catch (...) {
      LogOperationError("an operation's completion handler", "unknown exception");
    }
  }
}

AsyncOperationQueue& AsyncOperationQueue::Instance() {
  return HostState::Get().Of<AsyncOperationQueue>();
}

void AsyncOperationQueue::Add(std::shared_ptr<AsyncOperation> op) {
  if (op && !op->isDone()) ops_.push_back(std::move(op));
}

void AsyncOperationQueue::Step() {
  auto batch = ops_;  // operations started meanwhile take their first step next frame
  std::vector<AsyncOperation*> finished;
  for (auto& op : batch)
    if (!op->Step()) finished.push_back(op.get());
  // Works on ops_, not batch: if A of A, B finishes and its handler adds C, then B and C remain.
  // batch still owns A, which keeps the raw pointers in finished valid.
  ops_.erase(std::remove_if(ops_.begin(), ops_.end(),
                            [&](const auto& op) {
                              return op->isDone() ||
                                     std::find(finished.begin(), finished.end(), op.get()) != finished.end();
                            }),
             ops_.end());
}

// Dropped operations are not finished, so their handlers do not run.
void AsyncOperationQueue::Clear() { ops_.clear(); }

}  // namespace engine
