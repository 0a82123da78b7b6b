// A stored settings file from outside: opening it never fails, every key reads, and what
// was read survives a write and a reopen.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/log_store.h"
#include "engine/settings/settings.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Folder() {
  static const fs::path folder = fs::temp_directory_path() / ("redblue-settings-fuzz-" + std::to_string(getpid()));
  return folder;
}

bool Setup() {
  engine::LogStore::Instance().SetEchoToStderr(false);
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(Folder(), ec);
  });
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = Setup();
  (void)ready;
  std::error_code ec;
  fs::remove_all(Folder(), ec);
  fs::create_directories(Folder());
  const fs::path file = Folder() / engine::Settings::kFileName;
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  auto settings = engine::Settings::Open(file);
  std::vector<std::string> keys = settings->Keys();
  std::vector<std::string> texts;
  std::vector<int> ints;
  for (const std::string& key : keys) {
    if (!settings->HasKey(key)) __builtin_trap();
    ints.push_back(settings->GetInt(key, -1));
    (void)settings->GetFloat(key, -1.0f);
    texts.push_back(settings->GetString(key, "?"));
  }

  // A write keeps every key that was read, and a reopen reads the same values.
  settings->SetString("fuzz.written", "值");
  settings.reset();
  auto reopened = engine::Settings::Open(file);
  if (reopened->GetString("fuzz.written") != "值") __builtin_trap();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == "fuzz.written") continue;
    if (reopened->GetInt(keys[i], -1) != ints[i] || reopened->GetString(keys[i], "?") != texts[i]) __builtin_trap();
  }
  engine::LogStore::Instance().ClearRecent();
  return 0;
}
