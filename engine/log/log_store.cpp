/*
 * Builds each log entry under one mutex, sends it to stderr, the open file and a bounded history,
 * then hands it to the listeners once the mutex is released. Masking comes first, so all of these
 * receive the same masked text. Secrets, listeners, history and file descriptor share that mutex,
 * which is not recursive: code that already holds it must call MaskLocked, not Mask.
 */
#include "engine/log/log_store.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace engine {

namespace {
std::string_view SeverityWord(LogSeverity s) { return EnumName(s, "?"); }

// Replaces the mangled name and keeps the rest: "app(_ZN3FooEv+0x12) [0x10]" becomes
// "app(Foo()+0x12) [0x10]". A line with no name before the plus, such as "app(+0x12)", or with a
// name that does not demangle, comes back unchanged.
std::string Demangle(const char* symbol) {
  // backtrace_symbols gives "file(mangled+0x12) [0xaddr]".
  std::string s(symbol);
  auto open = s.find('(');
  auto plus = s.find('+', open == std::string::npos ? 0 : open);
  if (open == std::string::npos || plus == std::string::npos || plus <= open + 1) return s;
  std::string mangled = s.substr(open + 1, plus - open - 1);
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> out(
      abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
  if (status != 0 || !out) return s;
  return s.substr(0, open + 1) + out.get() + s.substr(plus);
}
}  // namespace

LogStore& LogStore::Instance() {
  static LogStore store;
  return store;
}

void LogStore::Add(LogSeverity severity, std::string_view message, bool withCallStack) {
  LogEntry entry;
  entry.severity = severity;
  std::vector<Listener> listeners;
  {
    // Numbering and writing share one lock, so lines reach the file in sequence order even when
    // several threads log.
    std::lock_guard lock(mutex_);
    entry.sequence = nextSequence_++;
    entry.message = MaskLocked(message);
    // Skipping one frame leaves Add itself out of the stack. Frames are masked too, as they are
    // text like the message.
    if (withCallStack) entry.callStack = MaskLocked(CurrentCallStack(1));
    std::string line = "[" + std::string(SeverityWord(severity)) + "] " + entry.message + "\n";
    if (echo_) {
      std::fwrite(line.data(), 1, line.size(), stderr);
      std::fflush(stderr);
    }
    if (fd_ >= 0) {
      // The file keeps the call stacks of warnings and errors; the console stays readable.
      if (severity != LogSeverity::Info) line += entry.callStack;
      // write may take part of the line: if 60 of 100 bytes go out, the next round starts at byte
      // 60. An interrupted call is simply repeated.
      for (std::size_t done = 0; done < line.size();) {
        const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // a full disk must not stop the game; stderr still has the line
        done += static_cast<std::size_t>(n);
      }
    }
    recent_.push_back(entry);
    while (recent_.size() > historyLimit_) recent_.pop_front();
    // Copied so that the calls below can run without the lock; a listener may then log or change
    // the registrations without deadlocking.
    for (auto& [id, l] : listeners_) listeners.push_back(l);
  }
  for (auto& l : listeners) l(entry);
}

// The old file is closed before the new one is tried, so after a failure no file is open and
// FilePath is empty. An error from creating the directories is not reported itself; it shows up
// when open fails.
bool LogStore::OpenFile(const std::filesystem::path& path, std::string* error) {
  std::lock_guard lock(mutex_);
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  filePath_.clear();
  if (path.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  // Owner only: the log tells what the player did and which device they use.
  fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
  if (fd_ < 0) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  filePath_ = path;
  return true;
}

LogStore::~LogStore() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::filesystem::path LogStore::FilePath() const {
  std::lock_guard lock(mutex_);
  return filePath_;
}

void LogStore::SetEchoToStderr(bool echo) {
  std::lock_guard lock(mutex_);
  echo_ = echo;
}

// Entries already in the history or the file are not masked again, so a secret must be added
// before it is first logged. An empty value has to be refused: find would match it at every
// position and MaskLocked would not end.
void LogStore::AddSecret(std::string_view value) {
  if (value.empty()) return;
  std::lock_guard lock(mutex_);
  if (std::find(secrets_.begin(), secrets_.end(), value) == secrets_.end())
    secrets_.emplace_back(value);
  // Longest first, so a secret that contains another is masked whole.
  std::sort(secrets_.begin(), secrets_.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

void LogStore::RemoveSecret(std::string_view value) {
  std::lock_guard lock(mutex_);
  secrets_.erase(std::remove(secrets_.begin(), secrets_.end(), value), secrets_.end());
}

std::string LogStore::Mask(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return MaskLocked(text);
}

// The caller holds mutex_. With the short secret "42", "pin 42" becomes "pin ***" while "1420"
// stays as it is.
std::string LogStore::MaskLocked(std::string_view text) const {
  constexpr std::size_t kShortSecret = 4;
  auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  std::string out(text);
  for (const auto& secret : secrets_) {
    const bool wholeWordOnly = secret.size() < kShortSecret;
    std::size_t pos = 0;
    while ((pos = out.find(secret, pos)) != std::string::npos) {
      const std::size_t end = pos + secret.size();
      if (wholeWordOnly && ((pos > 0 && isWordChar(out[pos - 1])) || (end < out.size() && isWordChar(out[end])))) {
        ++pos;
        continue;
      }
      out.replace(pos, secret.size(), "***");
      // Steps over the mask just written, so a secret made of asterisks cannot match its own
      // replacement again and again.
      pos += 3;
    }
  }
  return out;
}

std::vector<LogEntry> LogStore::Recent() const {
  std::lock_guard lock(mutex_);
  return {recent_.begin(), recent_.end()};
}

void LogStore::ClearRecent() {
  std::lock_guard lock(mutex_);
  recent_.clear();
}

// nextListenerId_ is kept, so an id from before the reset cannot remove a listener added after it.
// The echo and history values repeat the member initialisers in the class and must change with
// them.
void LogStore::ResetRegistrations() {
  std::lock_guard lock(mutex_);
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  filePath_.clear();
  echo_ = true;
  recent_.clear();
  historyLimit_ = 2000;
  secrets_.clear();
  listeners_.clear();
}

// A limit of zero is raised to one; lowering the limit drops the oldest entries at once.
void LogStore::SetHistoryLimit(std::size_t limit) {
  std::lock_guard lock(mutex_);
  historyLimit_ = std::max<std::size_t>(1, limit);
  while (recent_.size() > historyLimit_) recent_.pop_front();
}

int LogStore::AddListener(Listener listener) {
  std::lock_guard lock(mutex_);
  int id = nextListenerId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

// An Add already under way on another thread may have copied the listener and can still call it
// after this returns.
void LogStore::RemoveListener(int id) {
  std::lock_guard lock(mutex_);
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [id](const auto& p) { return p.first == id; }),
                   listeners_.end());
}

std::string CurrentCallStack(int skipFrames) {
  void* frames[64];
  int n = backtrace(frames, 64);
  // backtrace_symbols returns one block holding the array and its strings, so a single free
  // releases it all.
  std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, n), std::free);
  std::string out;
  if (!symbols) return out;
  // Frame 0 is this function; a negative skipFrames counts as zero.
  for (int i = 1 + std::max(0, skipFrames); i < n; ++i) {
    out += "  at ";
    out += Demangle(symbols.get()[i]);
    out += '\n';
  }
  return out;
}

}  // namespace engine
