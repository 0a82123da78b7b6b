/*
 * Checks level maps for mistakes in their layers and named points, and returns the problems as
 * lines of text instead of stopping at the first. CheckMap reads one file and hands it to
 * MapCheck, which looks up the layers and then checks the points of those it found. The keyPoint
 * layer gets the full set of checks: position, name, parameter, required points and partners.
 * rewardPoint gets the first three, and checkPoint is checked for position alone. GameRegistry
 * supplies the accepted names and ShippedMaps the list of level files.
 */
#include "tools/levelcheck/level_check.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "engine/tilemap/tmx_map.h"
#include "game/level/component_manage.h"

namespace levelcheck {
namespace {

using engine::TmxLayer;
using engine::TmxLayerKind;
using engine::TmxMap;
using engine::TmxObject;

// substr stops at the end of s, so a text shorter than the prefix compares unequal.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The partner number: the text after the last "_".
std::string NumberOf(const std::string& name) {
  // "Elevator_startPoint_3" gives "3", and a name without "_" gives "". The result stays text, so
  // "3" and "03" are different partners.
  const auto cut = name.rfind('_');
  return cut == std::string::npos ? std::string() : name.substr(cut + 1);
}

// Accepts "12" and "1.5". Refuses ".5", "5.", "-1" and "1.2.3", whose second half "2.3" still
// holds a point.
bool IsDecimal(std::string_view s) {
  // Plain decimals as the editor writes them: digits, at most one point with digits after it.
  const auto dot = s.find('.');
  // all_of is true for an empty range, hence the separate test for empty. The unsigned char
  // parameter matters because isdigit is undefined for negative values other than EOF.
  auto digits = [](std::string_view d) {
    return !d.empty() && std::all_of(d.begin(), d.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
  };
  if (dot == std::string_view::npos) return digits(s);
  return digits(s.substr(0, dot)) && digits(s.substr(dot + 1));
}

// One digit other than 0 is enough to put a plain decimal above zero, so nothing is converted:
// "0.05" passes, "0.00" does not.
bool IsPositiveDecimal(std::string_view s) {
  return IsDecimal(s) && s.find_first_of("123456789") != std::string_view::npos;
}

// Empty pieces are kept, so "2__3" gives three pieces and the size checks of the callers refuse
// it. The pieces are views into s and must not outlive its text.
std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (;;) {
    const auto at = s.find(sep, start);
    out.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

// "height_width" of pools, platforms and gates.
bool IsSize(std::string_view s) {
  // "1.5_4" passes. "2_0" fails for its zero and "2_3_4" for its third part.
  const auto parts = Split(s, '_');
  return parts.size() == 2 && IsPositiveDecimal(parts[0]) && IsPositiveDecimal(parts[1]);
}

// "centre_leftRope_rightRope;leftBoard_rightBoard" of the pulley, whole numbers.
bool IsPulley(std::string_view s) {
  // "10_4_4;2_2" passes, while "10_4;2_2" lacks a part. Unlike in IsSize, zeros are accepted. The
  // group count is tested before groups[1] is read.
  const auto groups = Split(s, ';');
  if (groups.size() != 2) return false;
  const auto a = Split(groups[0], '_'), b = Split(groups[1], '_');
  auto whole = [](std::string_view d) { return IsDecimal(d) && d.find('.') == std::string_view::npos; };
  return a.size() == 3 && b.size() == 2 && std::all_of(a.begin(), a.end(), whole) &&
         std::all_of(b.begin(), b.end(), whole);
}

// The numbered mechanisms: drivers (switches, levers) command the part on the start
// point, which travels towards the over point of the same number.
struct Family {
  std::vector<std::string_view> drivers;
  std::string_view start, over;
  // The two words serve the messages alone and play no part in the matching.
  const char* driverWord;
  const char* startWord;
};
// A gate has two kinds of lever, and one of either kind is enough to count as driving it.
const Family kFamilies[] = {
    {{"Elevator_Switch_"}, "Elevator_startPoint_", "Elevator_overPoint_", "switch", "platform"},
    {{"Block_Stick_left_", "Block_Stick_right_"}, "Block_startPoint_", "Block_overPoint_", "lever", "gate"},
};

// Made for a single map: Run moves the collected problems out. The registry is held by reference
// and must outlive the object.
class MapCheck {
 public:
  MapCheck(std::string file, const Registry& registry) : file_(std::move(file)), registry_(registry) {}

  std::vector<std::string> Run(const TmxMap& map) {
    // Set first, because the layer lookups and CheckInside read the map through this pointer.
    map_ = &map;
    // The reader has already refused tiles outside every tileset.
    RequireLayer("map/Collision", TmxLayerKind::Tile, "a tile layer");
    // Any kind of layer will do here. Without a kind the comparison is skipped, so the null word
    // is not used.
    RequireLayer("proof", std::nullopt, nullptr);
    const TmxLayer* keyPoint = RequireLayer("keyPoint", TmxLayerKind::Object, "an object layer");
    const TmxLayer* rewardPoint = OptionalObjectLayer("rewardPoint");
    const TmxLayer* checkPoint = OptionalObjectLayer("checkPoint");
    // When the layer is missing or of the wrong kind, that one problem has been reported. Going on
    // would add a false report for each required point.
    if (keyPoint != nullptr) {
      CheckPoints(*keyPoint);
      CheckRequired(*keyPoint);
      CheckPartners(*keyPoint);
    }
    if (rewardPoint != nullptr) CheckPoints(*rewardPoint);
    if (checkPoint != nullptr) {
      for (const TmxObject& o : checkPoint->objects) CheckInside(o, "checkPoint");
    }
    return std::move(problems_);
  }

 private:
  void Report(const std::string& what) { problems_.push_back(file_ + ": " + what); }
  void Report(const TmxObject& o, const char* layer, const std::string& what) {
    Report("object " + std::to_string(o.id) + " \"" + o.name + "\" in " + layer + ": " + what);
  }

  const TmxLayer* RequireLayer(const char* path, std::optional<TmxLayerKind> kind, const char* kindWord) {
    const TmxLayer* layer = map_->FindLayer(path);
    if (layer == nullptr) {
      Report(std::string("the layer \"") + path + "\" is missing");
      return nullptr;
    }
    if (kind && layer->kind != *kind) {
      Report(std::string("the layer \"") + path + "\" is not " + kindWord);
      return nullptr;
    }
    return layer;
  }

  // A missing layer is fine and gives null without a report. One of another kind is reported and
  // also gives null, so callers simply skip it.
  const TmxLayer* OptionalObjectLayer(const char* path) {
    const TmxLayer* layer = map_->FindLayer(path);
    if (layer != nullptr && layer->kind != TmxLayerKind::Object) {
      Report(std::string("the layer \"") + path + "\" is not an object layer");
      return nullptr;
    }
    return layer;
  }

  void CheckInside(const TmxObject& o, const char* layer) {
    const float w = static_cast<float>(map_->pixelWidth()), h = static_cast<float>(map_->pixelHeight());
    // Touching the border counts as inside: on a map 640 wide, x 600 with width 40 passes and
    // width 41 does not.
    if (o.x >= 0 && o.y >= 0 && o.x + o.width <= w && o.y + o.height <= h) return;
    auto n = [](float v) {
      std::string s = std::to_string(v);
      // to_string writes six decimals. 12.5 comes as "12.500000" and is cut to "12.5"; 640 is cut
      // to "640." and then loses the point. The erase stops at the point, so the zero of 640
      // stays.
      s.erase(s.find_last_not_of('0') + 1);
      if (!s.empty() && s.back() == '.') s.pop_back();
      return s;
    };
    Report(o, layer, "lies outside the map (x " + n(o.x) + " to " + n(o.x + o.width) + ", y " + n(o.y) + " to " +
                         n(o.y + o.height) + "; the map is " + n(w) + " x " + n(h) + " pixels)");
  }

  void CheckPoints(const TmxLayer& layer) {
    const char* where = layer.name.c_str();
    for (const TmxObject& o : layer.objects) {
      CheckInside(o, where);
      // The whole name is looked up, number included. An unknown name skips the parameter check,
      // but its position has already been checked.
      if (registry_.find(o.name) == registry_.end()) {
        Report(o, where, "the point name is not registered");
        continue;
      }
      CheckParameter(o, where);
    }
  }

  void CheckParameter(const TmxObject& o, const char* layer) {
    // The parameter string is held in the object's type. Points of other names have no format to
    // meet here and pass with any text.
    const bool sized = StartsWith(o.name, "river_") || StartsWith(o.name, "Elevator_startPoint_") ||
                       StartsWith(o.name, "Block_startPoint_");
    if (sized && !IsSize(o.type)) {
      Report(o, layer, "the parameter string \"" + o.type +
                           "\" is not height_width (two decimal numbers above 0 joined by \"_\")");
    } else if (o.name == "PullyPoint" && !IsPulley(o.type)) {
      Report(o, layer, "the parameter string \"" + o.type +
                           "\" is not centre_leftRope_rightRope;leftBoard_rightBoard (whole numbers)");
    }
  }

  void CheckRequired(const TmxLayer& layer) {
    const std::pair<const char*, const char*> required[] = {
        {"StartPoint_redMan", "the red character"}, {"StartPoint_blueMan", "the blue character"},
        {"RedKeyPoint", "the red key"},             {"BlueKeyPoint", "the blue key"},
        {"Door_redMan", "the red door"},            {"Door_blueMan", "the blue door"},
    };
    for (const auto& [name, what] : required) {
      // Counts exact names, so a misspelt point shows up as missing. Several keys or doors of one
      // colour are not reported here, unlike a second start point.
      const auto count = std::count_if(layer.objects.begin(), layer.objects.end(),
                                       [&](const TmxObject& o) { return o.name == name; });
      if (count == 0) Report(std::string("no \"") + name + "\" point in keyPoint (" + what + ")");
      // Only the first start point is the character; a second one spawns a stray copy.
      if (count > 1 && StartsWith(name, "StartPoint_")) {
        Report(std::to_string(count) + " \"" + name + "\" points in keyPoint: only one is " + what);
      }
    }
  }

  void CheckPartners(const TmxLayer& layer) {
    // All names are gathered before any partner is looked for, so the order of the points in the
    // layer does not matter.
    std::set<std::string> names;
    for (const TmxObject& o : layer.objects) names.insert(o.name);
    auto has = [&](std::string_view prefix, const std::string& n) { return names.count(std::string(prefix) + n) > 0; };
    for (const TmxObject& o : layer.objects) {
      for (const Family& f : kFamilies) {
        const std::string n = NumberOf(o.name);
        const bool driver = std::any_of(f.drivers.begin(), f.drivers.end(),
                                        [&](std::string_view d) { return StartsWith(o.name, d); });
        // Drivers and over points both need their start point: "Block_Stick_left_2" looks for
        // "Block_startPoint_2".
        if (driver || StartsWith(o.name, f.over)) {
          if (!has(f.start, n)) {
            Report(o, "keyPoint", std::string("no partner \"") + std::string(f.start) + n + "\" (the " + f.startWord +
                                      " it belongs to)");
          }
        } else if (StartsWith(o.name, f.start)) {
          // A start point needs an over point and a driver, tested separately: a lone
          // "Block_startPoint_2" gives two reports.
          if (!has(f.over, n)) {
            Report(o, "keyPoint", std::string("no partner \"") + std::string(f.over) + n + "\" (where the " +
                                      f.startWord + " travels to)");
          }
          const bool driven = std::any_of(f.drivers.begin(), f.drivers.end(),
                                          [&](std::string_view d) { return has(d, n); });
          if (!driven) Report(o, "keyPoint", std::string("no ") + f.driverWord + " with the number " + n + " drives it");
        }
      }
    }
    // A switch knows one twin, and a platform or gate travels between the first start and
    // over point of its number: further points of those names break the mechanism.
    std::map<std::string, int> counts;
    // Counting by name gives one report per repeated name instead of one per point, and the map
    // puts those reports in name order.
    for (const TmxObject& o : layer.objects) ++counts[o.name];
    for (const auto& [name, count] : counts) {
      // The limit is for elevator switches. Levers of a gate are not counted.
      if (StartsWith(name, "Elevator_Switch_") && count > 2) {
        Report(std::to_string(count) + " \"" + name + "\" points in keyPoint: an elevator has at most two switches");
      }
      for (const Family& f : kFamilies) {
        if ((StartsWith(name, f.start) || StartsWith(name, f.over)) && count > 1) {
          Report(std::to_string(count) + " \"" + name + "\" points in keyPoint: a " + f.startWord +
                 " has one start point and one over point");
        }
      }
    }
  }

  std::string file_;
  const Registry& registry_;
  const TmxMap* map_ = nullptr;
  std::vector<std::string> problems_;
};

}  // namespace

// Takes the names from the game's own ComponentManage after ComponentRegist has run, so there is
// no second list to keep in step.
Registry GameRegistry() {
  ComponentManage manage;
  manage.ComponentRegist();
  return manage.AllComponentDict;
}

std::vector<std::string> CheckMap(const std::filesystem::path& file, const std::filesystem::path& resourceRoot,
                                  const Registry& registry) {
  TmxMap map;
  // A map that cannot be read becomes a single problem line, so a caller checking several maps can
  // go on. Exceptions of other types pass through.
  try {
    map = engine::TmxReader::ReadFile(file, resourceRoot);
  } catch (const engine::TmxError& e) {
    return {file.string() + ": cannot be read: " + e.reason()};
  }
  return MapCheck(file.string(), registry).Run(map);
}

std::vector<std::filesystem::path> ShippedMaps(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> maps;
  std::error_code ec;
  // With an error code the iterator does not throw on a folder it cannot open but starts at its
  // end, which gives an empty list. Subfolders are not entered.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    // Lower-casing the copy lets "Level_3.TMX" match, while the returned path keeps its spelling.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (entry.is_regular_file() && StartsWith(name, "level_") && name.size() > 4 &&
        name.compare(name.size() - 4, 4, ".tmx") == 0) {
      maps.push_back(entry.path());
    }
  }
  // Directory order is unspecified, so sorting makes the result repeatable. It goes by text, which
  // puts level_10 before level_2.
  std::sort(maps.begin(), maps.end());
  return maps;
}

}  // namespace levelcheck
