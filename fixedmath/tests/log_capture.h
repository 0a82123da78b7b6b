/*
 * Wraps the shared log store for the length of a scope: construction silences stderr and drops
 * earlier entries, and reads go straight to the store.
 */
#pragma once
// Collects the log lines written while a test runs, without echoing them.

#include <string>
#include <vector>

#include "engine/log/log_store.h"

namespace fixedmath_test {

class LogCapture {
 public:
  LogCapture() {
    auto& store = engine::LogStore::Instance();
    store.SetEchoToStderr(false);
    store.ClearRecent();
  }
  // Echo is switched on unconditionally, not put back to its earlier setting, so captures should
  // not overlap.
  ~LogCapture() { engine::LogStore::Instance().SetEchoToStderr(true); }

  std::vector<engine::LogEntry> Entries() const { return engine::LogStore::Instance().Recent(); }
  std::vector<std::string> Messages(engine::LogSeverity severity) const {
    std::vector<std::string> out;
    for (const auto& e : Entries()) {
      if (e.severity == severity) out.push_back(e.message);
    }
    return out;
  }
  void Clear() { engine::LogStore::Instance().ClearRecent(); }
};

}  // namespace fixedmath_test
