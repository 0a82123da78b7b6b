#include "engine/base/host_state.h"

#include <stdexcept>


namespace engine {

HostState& HostState::Get() {
  static HostState state;  // the one process-wide holder; everything else lives in its parts
  return state;
}

std::size_t HostState::NextSlot() {
  static std::atomic<std::size_t> next{0};
  const std::size_t slot = next.fetch_add(1);
  if (slot >= kMaxParts) throw std::logic_error("HostState: more parts than kMaxParts");
  return slot;
}

void* HostState::Make(std::size_t slot, Owned (*make)()) {
  std::lock_guard lock(mutex_);
  if (void* p = slots_[slot].load(std::memory_order_acquire)) return p;
  Owned part = make();
  void* raw = part.get();
  made_.emplace_back(slot, std::move(part));
  slots_[slot].store(raw, std::memory_order_release);
  return raw;
}

void HostState::Reset() {
  std::vector<std::pair<std::size_t, Owned>> dropping;
  {
    std::lock_guard lock(mutex_);
    dropping.swap(made_);
    for (auto& s : slots_) s.store(nullptr, std::memory_order_release);
  }
  // Latest first, outside the lock: a part's destructor may touch another part, which is
  // then made afresh and dropped with the next reset.
  while (!dropping.empty()) dropping.pop_back();
}

}  // namespace engine
