#pragma once
// LuaBundle: the scripts of the Lua asset bundle, as the resource manager fills it in:
// `keys` (module path in lower case with "/" separators plus ".lua", e.g. gamemain.lua)
// and `scripts`, parallel to it (an entry may be missing). On the first Pop the two lists
// become `map` and are dropped; each script is then served once and leaves the map, so
// the sources are not kept twice once loaded.

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class LuaBundle {
 public:
  std::optional<std::vector<std::string>> keys = std::vector<std::string>{};
  std::optional<std::vector<std::optional<std::string>>> scripts = std::vector<std::optional<std::string>>{};
  std::optional<std::unordered_map<std::string, std::string>> map;

  // The script for `strVal`, removed on the way out; none when absent or already served.
  // The first call builds the map: a missing script is logged and skipped; lists of
  // different lengths or a duplicate key throw std::runtime_error naming the problem
  // (the entries before it stay in the map).
  std::optional<std::string> Pop(const std::string& strVal);

  // Entries in `scripts` as loaded (0 once the map is built).
  std::size_t scriptCount() const { return scripts ? scripts->size() : 0; }
};
