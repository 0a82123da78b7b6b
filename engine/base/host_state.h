#pragma once
// The engine's process-wide state in one place: time, the host clock, the frame loop and
// its queues, the scenes, input, the resource index and caches, stored settings, paths
// and device facts, the bridge slot, the type registries. Each part is a plain object
// made on its first use and dropped by a reset (ResetHostState() in engine/frame/host_reset.h),
// so a second start in one process
// (and each test) begins from fresh parts.
//
// A few things outlive a reset on purpose: the log store (other threads may be writing;
// the reset clears what was registered with it instead), the JNI proxy registry (the JVM
// may call in late), and two counters whose values must never repeat in a process: the
// delegate keys (delegates held above the engine outlive the reset) and the stored
// settings' temporary file names.

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class HostState {
 public:
  static HostState& Get();

  // The part of type Part, made with Part() on first use. Safe from any thread; the
  // part itself guards what it shares between threads.
  template <class Part>
  Part& Of() {
    const std::size_t slot = SlotOf<Part>();
    if (void* p = slots_[slot].load(std::memory_order_acquire)) return *static_cast<Part*>(p);
    return *static_cast<Part*>(Make(slot, [] {
      return Owned(new Part(), [](void* p) { delete static_cast<Part*>(p); });  // NOLINT: typed deleter
    }));
  }

  // Drops every part, the latest made first. Nothing may run on other threads that uses
  // a part (the log store excepted).
  void Reset();

  static constexpr std::size_t kMaxParts = 64;

 private:
  using Owned = std::unique_ptr<void, void (*)(void*)>;
  HostState() = default;

  template <class Part>
  static std::size_t SlotOf() {
    static const std::size_t slot = NextSlot();
    return slot;
  }
  static std::size_t NextSlot();
  void* Make(std::size_t slot, Owned (*make)());

  std::mutex mutex_;
  std::array<std::atomic<void*>, kMaxParts> slots_{};
  std::vector<std::pair<std::size_t, Owned>> made_;  // in the order made
};

}  // namespace engine
