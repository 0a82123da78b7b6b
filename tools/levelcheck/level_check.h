#pragma once
// The level checker: what the level assembly expects of a map, checked before the game
// ever places it. Each problem is one line naming the map file and, where there is one,
// the object (id, name and layer) it is about.
//
// Checked: the map reads; the layers "map/Collision" (tiles), "proof" and "keyPoint"
// (objects) exist; every point name under "keyPoint" and "rewardPoint" is registered;
// both characters, a key and a door of each colour stand under "keyPoint"; every numbered
// switch, lever, platform, gate and over point has its partners, an elevator at most two
// switches and one start and over point, a gate one of each; the parameter strings
// that components parse are well formed; every point lies in the map.

#include <filesystem>
#include <string>
#include <vector>

#include "core/container/ordered_map.h"

namespace levelcheck {

// point name -> template path (an empty path: a travel end marker).
using Registry = core::OrderedMap<std::string, std::string>;

// The game's own component registry.
Registry GameRegistry();

// The problems of one map; none when it is good. `resourceRoot` bounds the files the map
// refers to (its tileset and picture), as the game's loader does.
std::vector<std::string> CheckMap(const std::filesystem::path& file, const std::filesystem::path& resourceRoot,
                                  const Registry& registry);

// The shipped maps of a folder: level_*.tmx in any letter case, sorted by name.
std::vector<std::filesystem::path> ShippedMaps(const std::filesystem::path& folder);

}  // namespace levelcheck
