#pragma once
// Stored key-value settings: integers, floats and texts by key, kept in one JSON file.
//
// Every write replaces the file atomically (a temporary file in the same folder, flushed
// and synced, renamed over the old one, then the folder synced), so a crash or a kill at
// any moment leaves either the old or the new settings. A file that cannot be read as
// settings is moved aside under a time-stamped name, reported to the log store as an
// error, and the defaults apply. Keys keep the order in which they were first written.
// All operations are thread-safe.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Settings {
  struct PrivateTag {
    explicit PrivateTag() = default;
  };

 public:
  // The file name under the writable path.
  static constexpr const char* kFileName = "settings.json";
  // Only a regular file is read as settings; a larger one, or one nesting deeper, is set
  // aside as broken.
  static constexpr std::uint64_t kMaxFileSize = 4ull << 20;  // 4 MiB
  static constexpr int kMaxDepth = 200;

  // The settings held by a file's text: a JSON object within the depth limit, or nothing
  // and the reason in words ("is not valid JSON").
  static std::optional<nlohmann::ordered_json> Parse(std::string_view text, std::string& reason);
  // The file's text for these values: one key a line, each value compact.
  static std::string Serialize(const nlohmann::ordered_json& values);

  // Loads the settings kept in `file` (a missing file means no keys yet). The folder is
  // created when missing.
  static std::unique_ptr<Settings> Open(const std::filesystem::path& file);

  // The process-wide settings: `settings.json` under Paths::WritablePath(), opened on
  // first use.
  static Settings& Instance();
  // Forgets the process-wide settings; the next Instance() opens the file again under the
  // writable path in force then (after --data-dir, and in tests).
  static void ResetInstance();

  // A missing key, or one holding another kind of value, reads as the default.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  // Each write is saved at once; writing the value a key already holds writes nothing. A
  // key or text that is not valid UTF-8 is refused with an error in the log.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the file now. False (and an error in the log, once for a failure that repeats)
  // when it could not be written; the values stay in memory and the next write tries again.
  bool Save();

  // Every key, in stored order.
  std::vector<std::string> Keys() const;
  const std::filesystem::path& FilePath() const { return file_; }
  // Where the last broken file was moved at load; empty when none was.
  const std::filesystem::path& SetAsidePath() const { return setAside_; }

  // Use Open.
  Settings(PrivateTag, std::filesystem::path file);
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;
  ~Settings();

 private:
  void Load();
  bool WriteLocked();
  bool WriteFailed(const std::string& error);
  template <class T>
  void SetValue(std::string_view key, T value);

  std::filesystem::path file_;
  std::filesystem::path setAside_;
  std::string lastWriteError_;
  mutable std::mutex mutex_;
  nlohmann::ordered_json values_;
};

}  // namespace engine
