/*
 * Joins two parallel lists into a lookup table on the first request, then moves each script out
 * and erases its entry, so a second request for the same key finds nothing.
 */
#include "content/lua/lua_bundle.h"

#include <stdexcept>

#include "core/log/log.h"

std::optional<std::string> LuaBundle::Pop(const std::string& strVal) {
  if (!map) {
    map.emplace();
    auto ks = std::move(keys).value_or(std::vector<std::string>{});
    auto ss = std::move(scripts).value_or(std::vector<std::optional<std::string>>{});
    // Moving a value out leaves the optional engaged, so both need an explicit reset before
    // scriptCount can report 0.
    keys.reset();
    scripts.reset();
    if (ks.size() != ss.size())
      throw std::runtime_error("lua bundle: " + std::to_string(ks.size()) + " keys but " +
                               std::to_string(ss.size()) + " scripts");
    for (std::size_t i = 0; i < ks.size(); ++i) {
      if (!ss[i]) {
        LOG::Error("lua脚本丢失:" + ks[i], true);
        continue;
      }
      if (!map->emplace(ks[i], std::move(*ss[i])).second)
        throw std::runtime_error("lua bundle: duplicate script key '" + ks[i] + "'");
    }
  }
  auto it = map->find(strVal);
  if (it == map->end()) return std::nullopt;
  std::string bytes = std::move(it->second);
  map->erase(it);
  return bytes;
}
