/*
 * Reads, writes and indexes the bundle manifest. Parse turns a JSON document into an AbResConfig
 * whose rows have passed its checks, and ToJson writes the same shape back. The lookups build
 * their maps on first use, one by asset name and one by bundle file name, and in doing so give
 * each row a weak link to its config. A row needs that link before its first abFilePath call,
 * since the location is then kept. The config must be held by a shared_ptr for the links to work.
 */
#include "content/bundle/ab_res_config.h"

#include <chrono>
#include <ctime>
#include <set>

#include <nlohmann/json.hpp>

#include "content/bundle/ab_res_bundle.h"
#include "content/bundle/ab_utility.h"
#include "content/bundle/asset_bundle.h"
#include "core/log/log.h"

namespace {

// Local time is UTC+8 whatever the device's zone.
std::string NowLocalStamp() {
  using namespace std::chrono;
  // 28800 is 8 * 3600 seconds; with the shift added first, gmtime_r yields UTC+8 fields without
  // consulting the device's zone. 20:00 UTC becomes 04:00 of the next day.
  const std::time_t t = system_clock::to_time_t(system_clock::now()) + 28800;
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

bool IsHex64(const std::string& s) {
  if (s.size() != 64) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

// The first call fixes the result, so a row asked before its config and bundleContext are set
// would keep a location without the root path.
const std::string& AbResItem::abFilePath() {
  if (!_abFilePathSet) {
    _abFilePath = AbUtility::BundleLocation(*this);
    _abFilePathSet = true;
  }
  return _abFilePath;
}

// Parse leaves this stamp in place when the document carries no lastModify.
AbResConfig::AbResConfig() : lastModify(NowLocalStamp()) {}

// Stops at the first fault with null and a message in error; the config is returned only after the
// whole list has been read, so a caller gets no partial manifest.
std::shared_ptr<AbResConfig> AbResConfig::Parse(std::string_view json, const std::string& source, std::string& error) {
  auto fail = [&](const std::string& what) {
    error = "清单无效:" + source + ": " + what;
    return nullptr;
  };
  // With exceptions turned off, bad JSON comes back as a discarded value.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded()) return fail("not JSON");
  if (!doc.is_object()) return fail("not an object");
  auto config = std::make_shared<AbResConfig>();
  // An absent key passes unless required and leaves out untouched; a present key of another type
  // fails either way.
  auto text = [&](const nlohmann::json& obj, const char* key, std::string& out, bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) return !required;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
  };
  if (!text(doc, "lastModify", config->lastModify, false)) return fail("lastModify is not a text");
  if (!text(doc, "fileHashName", config->fileHashName, false)) return fail("fileHashName is not a text");
  auto items = doc.find("abConfItems");
  if (items == doc.end() || !items->is_array()) return fail("abConfItems is missing or not a list");
  std::set<std::string> files, hashes, assets;
  std::size_t index = 0;
  for (const auto& row : *items) {
    const std::string at = "row " + std::to_string(index++);
    if (!row.is_object()) return fail(at + " is not an object");
    auto item = std::make_shared<AbResItem>();
    if (!text(row, "filename", item->filename, true) || item->filename.empty())
      return fail(at + ": filename is missing");
    const std::string named = at + " (" + item->filename + ")";
    if (!text(row, "fileHashName", item->fileHashName, true)) return fail(named + ": fileHashName is missing");
    // The stored name becomes part of a file path or an address.
    if (!IsSafeRelativeName(item->fileHashName) || item->fileHashName.find_first_of("?#%") != std::string::npos)
      return fail(named + ": unsafe fileHashName \"" + item->fileHashName + "\"");
    // The type may be given as a name or as a whole number, whose range is checked before the
    // cast: 13 is accepted, 14 refuses the document. Without the key the row keeps eObject.
    if (auto t = row.find("abType"); t != row.end()) {
      std::optional<enResType> type;
      if (t->is_string()) type = ResTypeFromName(t->get<std::string>());
      if (t->is_number_integer() && t->get<long long>() >= 0 && t->get<long long>() <= 13)
        type = static_cast<enResType>(t->get<int>());
      if (!type) return fail(named + ": unknown abType");
      item->abType = *type;
    }
    // A negative or fractional number is not of the unsigned kind and fails here. Reading 64 bits
    // lets 4294967296 be refused instead of wrapping to 0.
    auto crc = row.find("crc");
    if (crc == row.end() || !crc->is_number_unsigned() || crc->get<std::uint64_t>() > 0xffffffffull)
      return fail(named + ": crc is missing or not an unsigned 32-bit number");
    item->crc = static_cast<std::uint32_t>(crc->get<std::uint64_t>());
    if (!text(row, "sha256", item->sha256, false) || (!item->sha256.empty() && !IsHex64(item->sha256)))
      return fail(named + ": sha256 is not 64 lower-case hex digits");
    for (const char* key : {"assetNames", "dependencyList"}) {
      auto list = row.find(key);
      if (list == row.end()) continue;
      if (!list->is_array()) return fail(named + ": " + key + " is not a list");
      auto& out = std::string(key) == "assetNames" ? item->assetNames : item->dependencyList;
      for (const auto& v : *list) {
        if (!v.is_string()) return fail(named + ": " + key + " holds a value that is not a text");
        out.push_back(v.get<std::string>());
      }
    }
    // The lookup maps are keyed by bundle and asset names, where a repeat would silently replace
    // the earlier row. Stored names must differ because they locate the files.
    if (!files.insert(item->filename).second) return fail("bundle listed twice: " + item->filename);
    if (!hashes.insert(item->fileHashName).second) return fail("file name listed twice: " + item->fileHashName);
    for (const auto& a : item->assetNames)
      if (!assets.insert(a).second) return fail("asset listed in two rows: " + a);
    config->abConfItems.push_back(std::move(item));
  }
  return config;
}

std::string AbResConfig::ToJson() const {
  nlohmann::json rows = nlohmann::json::array();
  for (const auto& item : abConfItems) {
    nlohmann::json row = {{"filename", item->filename},           {"fileHashName", item->fileHashName},
                          {"abType", ResTypeName(item->abType)},   {"crc", item->crc},
                          {"assetNames", item->assetNames},        {"dependencyList", item->dependencyList}};
    if (!item->sha256.empty()) row["sha256"] = item->sha256;
    rows.push_back(std::move(row));
  }
  return nlohmann::json{{"lastModify", lastModify}, {"fileHashName", fileHashName}, {"abConfItems", rows}}.dump(1);
}

// The flag makes this run once, so rows added to abConfItems afterwards are not found by asset
// name.
void AbResConfig::Init() {
  if (assetMapBuilt_) return;
  assetMapBuilt_ = true;
  for (auto& item : abConfItems) {
    item->config = weak_from_this();
    for (const auto& name : item->assetNames) AbConfigItemMap[name] = item;
  }
}

std::shared_ptr<AbResItem> AbResConfig::GetConfigItemByAssetName(const std::string& name) {
  Init();
  auto it = AbConfigItemMap.find(name);
  if (it != AbConfigItemMap.end()) return it->second;
  LOG::Error("asset资源未打进包:" + name, false);
  return nullptr;
}

// Has its own map and flag and also sets the config link, so it works without a prior Init. Names
// are matched exactly as given, and a miss is logged and returns null.
std::shared_ptr<AbResItem> AbResConfig::GetConfigItemByAbName(const std::string& name) {
  if (!fileMapBuilt_) {
    fileMapBuilt_ = true;
    const auto start = std::chrono::steady_clock::now();
    for (auto& item : abConfItems) {
      item->config = weak_from_this();
      AbFileMap[item->filename] = item;
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    LOG::Info("创建abFileMap(" + std::to_string(abConfItems.size()) + ")耗时" + std::to_string(ms) + "ms", false);
  }
  auto it = AbFileMap.find(name);
  if (it != AbFileMap.end()) return it->second;
  LOG::Error("ab资源包不存在:" + name, false);
  return nullptr;
}
