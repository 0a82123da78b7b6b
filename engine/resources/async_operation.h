#pragma once
// AsyncOperation: work spread over frames (asynchronous scene and resource loads). The
// frame loop steps every pending operation once per frame, after the routines; when one
// finishes, its completion handlers run (guarded) in that same step.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class HostState;

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
 public:
  using Completion = std::function<void(AsyncOperation&)>;
  virtual ~AsyncOperation() = default;

  float progress() const { return progress_; }  // 0..1, 1 once done
  bool isDone() const { return done_; }
  // Runs when the operation finishes; at once when it already has.
  void OnCompleted(Completion handler);

  // Hands the operation to the frame loop (the loaders do this).
  static void Schedule(std::shared_ptr<AsyncOperation> op);
  // One frame's worth of work; false once the operation has finished.
  bool Step();

 protected:
  // Does one frame of work and returns true when finished.
  virtual bool DoStep() = 0;
  void SetProgress(float p) { progress_ = p; }

 private:
  void Finish();
  float progress_ = 0;
  bool done_ = false;
  std::vector<Completion> completions_;
};

// The operations in flight, stepped by the frame loop.
class AsyncOperationQueue {
 public:
  static AsyncOperationQueue& Instance();
  void Add(std::shared_ptr<AsyncOperation> op);
  void Step();  // one step of each operation present when the pass begins
  void Clear();
  std::size_t Count() const { return ops_.size(); }

 private:
  friend class HostState;  // makes the one instance
  std::vector<std::shared_ptr<AsyncOperation>> ops_;
};

}  // namespace engine
