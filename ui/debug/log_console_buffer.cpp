/*
 * Holds the entries sorted by sequence number behind one mutex, which every method except Instance
 * takes, and raises the version with each change.
 */
#include "ui/debug/log_console_buffer.h"

#include <algorithm>

namespace UGUI {

LogConsoleBuffer& LogConsoleBuffer::Instance() {
  static LogConsoleBuffer buffer;
  return buffer;
}

void LogConsoleBuffer::Add(const engine::LogEntry& entry) {
  std::lock_guard<std::mutex> hold(mutex_);
  // Usually the newest; an earlier one from the history goes to its place.
  auto at = std::upper_bound(entries_.begin(), entries_.end(), entry.sequence,
                             [](std::uint64_t s, const engine::LogEntry& e) { return s < e.sequence; });
  // With 3, 5 and 7 held, adding 5 finds the place of 7, sees 5 before it and leaves the version
  // alone.
  if (at != entries_.begin() && std::prev(at)->sequence == entry.sequence) return;
  entries_.insert(at, entry);
  while (entries_.size() > kLimit) entries_.pop_front();
  ++version_;
}

std::vector<engine::LogEntry> LogConsoleBuffer::Entries() const {
  std::lock_guard<std::mutex> hold(mutex_);
  // Copied under the lock, so the caller can read while other threads add.
  return {entries_.begin(), entries_.end()};
}

std::uint64_t LogConsoleBuffer::version() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return version_;
}

void LogConsoleBuffer::Clear() {
  std::lock_guard<std::mutex> hold(mutex_);
  entries_.clear();
  ++version_;
}

}  // namespace UGUI
