#pragma once
// The log store: every entry of every severity, from any thread, to stderr, to the log
// file under the writable path, and to a short in-memory history (the in-game console
// and the tests read it).

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/enum_names.h"

namespace engine {

enum class LogSeverity : int { Info = 0, Warn = 1, Error = 2 };

template <>
struct EnumNames<LogSeverity> {
  static constexpr std::pair<LogSeverity, std::string_view> values[] = {
      {LogSeverity::Info, "INFO"}, {LogSeverity::Warn, "WARN"}, {LogSeverity::Error, "ERROR"}};
};

struct LogEntry {
  std::uint64_t sequence = 0;
  LogSeverity severity = LogSeverity::Info;
  std::string message;
  std::string callStack;  // empty unless asked for
};

// The store lives for the whole process, outside the host state, because any thread may
// log at any time; ResetRegistrations is its part of a host reset.
class LogStore {
 public:
  using Listener = std::function<void(const LogEntry&)>;

  static LogStore& Instance();

  // Adds one entry. Registered secrets are masked before the text goes anywhere.
  void Add(LogSeverity severity, std::string_view message, bool withCallStack = false);

  // Also write every entry to this file (appending; created readable by the owner only).
  // An empty path closes it. False, and the reason in `error`, when it cannot be opened.
  bool OpenFile(const std::filesystem::path& path, std::string* error = nullptr);
  std::filesystem::path FilePath() const;
  void SetEchoToStderr(bool echo);

  // A value that must never appear in a log line (a token, a password, a bank code):
  // every later entry shows "***" in its place. A value shorter than four characters is
  // masked where it stands as a word of its own (no letter or digit touches it), so that
  // masking it does not garble ordinary text; an empty value is ignored.
  void AddSecret(std::string_view value);
  void RemoveSecret(std::string_view value);
  std::string Mask(std::string_view text) const;

  // The last entries, oldest first.
  std::vector<LogEntry> Recent() const;
  void ClearRecent();
  // Back to how the store began: no file, listeners or secrets, an empty history of the
  // default length, echo on. Entry numbers go on counting. Safe while others log.
  void ResetRegistrations();
  void SetHistoryLimit(std::size_t limit);

  // Listeners run on the logging thread, under no lock of the store.
  int AddListener(Listener listener);
  void RemoveListener(int id);

 private:
  LogStore() = default;
  ~LogStore();
  std::string MaskLocked(std::string_view text) const;

  mutable std::mutex mutex_;
  std::uint64_t nextSequence_ = 1;
  bool echo_ = true;
  int fd_ = -1;
  std::filesystem::path filePath_;
  std::deque<LogEntry> recent_;
  std::size_t historyLimit_ = 2000;
  std::vector<std::string> secrets_;
  int nextListenerId_ = 1;
  std::vector<std::pair<int, Listener>> listeners_;
};

// The call stack of the caller, one frame a line, innermost first (this function left out).
std::string CurrentCallStack(int skipFrames = 0);

}  // namespace engine
