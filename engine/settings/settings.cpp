#include "engine/settings/settings.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <limits>

#include "engine/base/file_text.h"
#include "engine/base/host_clock.h"
#include "engine/base/host_state.h"
#include "engine/device/paths.h"
#include "engine/log/log_store.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

void LogError(const std::string& text) { LogStore::Instance().Add(LogSeverity::Error, text); }

std::string Errno() { return std::strerror(errno); }

bool SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

std::string TimeStamp() {
  const auto now = static_cast<std::time_t>(HostClock::NowUtcSeconds());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Temporary files are "<name>.tmp-<pid>-<n>": unique per writer, and recognisable so that
// what a killed process left behind can be removed.
std::string TempPrefix(const fs::path& file) { return file.filename().string() + ".tmp-"; }

void RemoveStaleTemporaries(const fs::path& file) {
  std::error_code ec;
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  const std::string prefix = TempPrefix(file);
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    const pid_t pid = static_cast<pid_t>(std::atol(rest.c_str()));
    // A live writer (this process or another) may still rename its file into place.
    if (pid > 0 && (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH)) continue;
    fs::remove(it->path(), ec);
  }
}

struct SettingsSlot {
  std::mutex mutex;
  std::unique_ptr<Settings> settings;
};
std::mutex& InstanceMutex() { return HostState::Get().Of<SettingsSlot>().mutex; }
std::unique_ptr<Settings>& InstanceSlot() { return HostState::Get().Of<SettingsSlot>().settings; }

}  // namespace

Settings::Settings(PrivateTag, fs::path file) : file_(std::move(file)), values_(nlohmann::ordered_json::object()) {}

Settings::~Settings() = default;

std::unique_ptr<Settings> Settings::Open(const fs::path& file) {
  auto settings = std::make_unique<Settings>(PrivateTag{}, file);
  settings->Load();
  return settings;
}

Settings& Settings::Instance() {
  std::lock_guard<std::mutex> lock(InstanceMutex());
  auto& slot = InstanceSlot();
  if (!slot) slot = Open(Paths::WritablePath() / kFileName);
  return *slot;
}

void Settings::ResetInstance() {
  std::lock_guard<std::mutex> lock(InstanceMutex());
  InstanceSlot().reset();
}

void Settings::Load() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::error_code ec;
  if (!file_.parent_path().empty()) fs::create_directories(file_.parent_path(), ec);
  RemoveStaleTemporaries(file_);

  // A FIFO, a device or a folder in the file's place is refused unopened and set aside
  // like any other file that cannot be settings.
  WholeFile read = ReadWholeFile(file_, kMaxFileSize);
  if (read.missing) return;
  std::string problem;
  if (!read) {
    problem = read.error;
  } else {
    std::string reason;
    if (auto parsed = Parse(read.bytes, reason)) {
      values_ = std::move(*parsed);
      return;
    }
    problem = file_.string() + " " + reason;
  }

  // Keep the broken file for inspection instead of overwriting it with the next write.
  fs::path aside = file_;
  aside += ".broken-" + TimeStamp();
  for (int n = 2; fs::exists(aside, ec); ++n) {
    aside = file_;
    aside += ".broken-" + TimeStamp() + "-" + std::to_string(n);
  }
  fs::rename(file_, aside, ec);
  if (ec) {
    LogError("settings: " + problem + " and could not be moved aside (" + ec.message() + "); the defaults apply");
  } else {
    setAside_ = aside;
    LogError("settings: " + problem + "; kept aside as " + aside.string() + "; the defaults apply");
  }
}

std::optional<nlohmann::ordered_json> Settings::Parse(std::string_view text, std::string& reason) {
  struct TooDeep {};
  nlohmann::ordered_json parsed;
  try {
    parsed = nlohmann::ordered_json::parse(
        text,
        [](int depth, nlohmann::ordered_json::parse_event_t event, nlohmann::ordered_json&) {
          // Stops at once: the partial tree stays shallow too.
          if ((event == nlohmann::ordered_json::parse_event_t::object_start ||
               event == nlohmann::ordered_json::parse_event_t::array_start) &&
              depth >= kMaxDepth)
            throw TooDeep{};
          return true;
        },
        /*allow_exceptions=*/false);
  } catch (const TooDeep&) {
    reason = "nests deeper than " + std::to_string(kMaxDepth) + " levels";
    return std::nullopt;
  }
  if (parsed.is_discarded()) {
    reason = "is not valid JSON";
    return std::nullopt;
  }
  if (!parsed.is_object()) {
    reason = "does not hold a JSON object";
    return std::nullopt;
  }
  return parsed;
}

std::string Settings::Serialize(const nlohmann::ordered_json& values) {
  // One key a line, each value compact: the file stays readable and never grows by more
  // than a few bytes a key, however deeply a stored value nests.
  if (values.empty()) return "{}\n";
  std::string text = "{\n";
  bool first = true;
  for (auto it = values.begin(); it != values.end(); ++it) {
    if (!first) text += ",\n";
    first = false;
    text += "  " + nlohmann::ordered_json(it.key()).dump() + ": " + it.value().dump();
  }
  return text + "\n}\n";
}

bool Settings::WriteLocked() {
  static std::atomic<unsigned> sequence{0};
  const fs::path folder = file_.parent_path().empty() ? fs::path(".") : file_.parent_path();
  std::error_code ec;
  fs::create_directories(folder, ec);

  std::string text;
  try {
    text = Serialize(values_);
  } catch (const nlohmann::json::exception& e) {
    // The setters refuse what JSON cannot hold; this is the last guard, never an abort.
    return WriteFailed(std::string("cannot write ") + file_.string() + ": " + e.what());
  }
  const fs::path temp =
      folder / (TempPrefix(file_) + std::to_string(::getpid()) + "-" + std::to_string(sequence.fetch_add(1)));
  // Owner only: the settings may hold the player's account token.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return WriteFailed("cannot create a temporary file in " + folder.string() + ": " + Errno());
  bool ok = WriteAllToFd(fd, text) && ::fsync(fd) == 0;
  std::string failure = ok ? "" : Errno();
  if (::close(fd) != 0 && ok) {
    ok = false;
    failure = Errno();
  }
  if (ok && ::rename(temp.c_str(), file_.c_str()) != 0) {
    ok = false;
    failure = Errno();
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return WriteFailed("cannot write " + file_.string() + ": " + failure);
  }
  if (!lastWriteError_.empty()) {
    LogStore::Instance().Add(LogSeverity::Info, "settings: " + file_.string() + " is written again");
    lastWriteError_.clear();
  }
  // The rename is only durable once the folder's entry is on disk.
  if (!SyncFolder(folder)) LogError("settings: cannot sync the folder of " + file_.string() + ": " + Errno());
  return true;
}

bool Settings::WriteFailed(const std::string& error) {
  // The same failure on every write (a folder that cannot be used) is reported once.
  if (error != lastWriteError_) LogError("settings: " + error);
  lastWriteError_ = error;
  return false;
}

bool Settings::Save() {
  std::lock_guard<std::mutex> lock(mutex_);
  return WriteLocked();
}

template <class T>
void Settings::SetValue(std::string_view key, T value) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string k(key);
  nlohmann::ordered_json next = value;
  // The file is JSON, which holds only UTF-8 text: anything else is refused here, so that
  // it never reaches the file nor stops later writes.
  for (const auto& [what, text] : {std::pair{"key", nlohmann::ordered_json(k)}, std::pair{"value", next}}) {
    try {
      (void)text.dump();
    } catch (const nlohmann::json::exception&) {
      LogError(std::string("settings: the ") + what + " of " + nlohmann::ordered_json(k).dump(-1, ' ', true,
               nlohmann::json::error_handler_t::replace) + " is not valid UTF-8 text; not stored");
      return;
    }
  }
  auto it = values_.find(k);
  // JSON numbers compare across kinds (3 == 3.0): a change of kind is a change.
  const bool sameKind = it != values_.end() && ((it->is_number_integer() && next.is_number_integer()) ||
                                                it->type() == next.type());
  if (sameKind && *it == next) return;
  values_[k] = std::move(next);
  WriteLocked();
}

int Settings::GetInt(std::string_view key, int defaultValue) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = values_.find(std::string(key));
  if (it == values_.end() || !it->is_number_integer()) return defaultValue;
  if (it->is_number_unsigned()) {
    auto v = it->get<std::uint64_t>();
    return v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(v) : defaultValue;
  }
  auto v = it->get<std::int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return defaultValue;
  return static_cast<int>(v);
}

float Settings::GetFloat(std::string_view key, float defaultValue) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = values_.find(std::string(key));
  if (it == values_.end() || !it->is_number_float()) return defaultValue;
  return static_cast<float>(it->get<double>());
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = values_.find(std::string(key));
  if (it == values_.end() || !it->is_string()) return std::string(defaultValue);
  return it->get<std::string>();
}

void Settings::SetInt(std::string_view key, int value) { SetValue(key, static_cast<std::int64_t>(value)); }

void Settings::SetFloat(std::string_view key, float value) { SetValue(key, static_cast<double>(value)); }

void Settings::SetString(std::string_view key, std::string_view value) { SetValue(key, std::string(value)); }

bool Settings::HasKey(std::string_view key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return values_.contains(std::string(key));
}

void Settings::DeleteKey(std::string_view key) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (values_.erase(std::string(key)) > 0) WriteLocked();
}

void Settings::DeleteAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  values_ = nlohmann::ordered_json::object();
  WriteLocked();
}

std::vector<std::string> Settings::Keys() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> keys;
  for (auto it = values_.begin(); it != values_.end(); ++it) keys.push_back(it.key());
  return keys;
}

}  // namespace engine
