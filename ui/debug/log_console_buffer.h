#pragma once
// The log console's store of entries: filled by a log-store listener from any thread,
// read by the console's view on the main thread. Entries are kept in log order, each
// once (the entries logged before the listener came and those it sees may overlap),
// and only the newest kLimit.

#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "engine/log/log_store.h"

namespace UGUI {

class LogConsoleBuffer {
 public:
  static constexpr std::size_t kLimit = 2000;

  static LogConsoleBuffer& Instance();

  void Add(const engine::LogEntry& entry);
  // The entries held, oldest first.
  std::vector<engine::LogEntry> Entries() const;
  // Grows with every change, so a view can tell when to redraw.
  std::uint64_t version() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::deque<engine::LogEntry> entries_;
  std::uint64_t version_ = 0;
};

}  // namespace UGUI
