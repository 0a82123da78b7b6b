/*
 * Empties the shared log store when a capture is built and again when it goes, so a test starts
 * without earlier lines. The getters read the store anew on each call. A second capture works on
 * the same store, so building or clearing it also empties what the first one sees.
 */
#pragma once
// Test helper: silences the log store's stderr echo and collects what a test logs.

#include <string>
#include <vector>

#include "engine/log/log_store.h"

namespace testing_support {

class LogCapture {
 public:
  LogCapture() {
    // The echo stays off after the capture is gone; the destructor only clears entries.
    engine::LogStore::Instance().SetEchoToStderr(false);
    engine::LogStore::Instance().ClearRecent();
  }
  ~LogCapture() { engine::LogStore::Instance().ClearRecent(); }

  std::vector<engine::LogEntry> Entries() const { return engine::LogStore::Instance().Recent(); }

  std::vector<std::string> Messages(engine::LogSeverity severity) const {
    std::vector<std::string> out;
    for (const auto& e : Entries())
      if (e.severity == severity) out.push_back(e.message);
    return out;
  }
  std::vector<std::string> Errors() const { return Messages(engine::LogSeverity::Error); }
  std::vector<std::string> Infos() const { return Messages(engine::LogSeverity::Info); }
  std::vector<std::string> Warnings() const { return Messages(engine::LogSeverity::Warn); }

  void Clear() { engine::LogStore::Instance().ClearRecent(); }
};

}  // namespace testing_support
