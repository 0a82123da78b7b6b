#pragma once
// Whole small files as text: machine facts, configuration, records.

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace engine {

// The file's bytes, or nothing when it cannot be opened.
inline std::optional<std::string> ReadFileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace engine
