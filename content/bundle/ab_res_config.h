#pragma once
// The bundle manifest: one row per asset bundle of the store with its stored file name,
// CRC, asset names and dependencies. It is a JSON document carried inside the manifest
// bundle; the reader refuses a document whose names could not be trusted (an unsafe
// stored file name, a repeated bundle, file or asset name) so a bad manifest is never
// installed.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/res/res_type.h"

class AbResConfig;
class AbResBundle;

class AbResItem {
 public:
  std::string filename;
  std::string fileHashName;
  enResType abType = enResType::eObject;
  std::uint32_t crc = 0;
  std::vector<std::string> assetNames;
  std::vector<std::string> dependencyList;
  std::string sha256;  // hex digest of the bundle file; carried by manifests of remote stores

  std::weak_ptr<AbResConfig> config;  // set when the manifest builds its maps

  // Where the bundle is loaded from (computed once, then kept).
  const std::string& abFilePath();
  const std::string& ToString() const { return filename; }

 private:
  std::string _abFilePath;
  bool _abFilePathSet = false;
};

class AbResConfig : public std::enable_shared_from_this<AbResConfig> {
 public:
  // The manifest entry's name inside the manifest bundle.
  static constexpr const char* kEntryName = "abresconfig.json";

  AbResConfig();  // stamped with the current local time, no rows

  // Reads a manifest document; null with `error` naming `source` and what is wrong.
  static std::shared_ptr<AbResConfig> Parse(std::string_view json, const std::string& source, std::string& error);
  // The document form (what Parse reads).
  std::string ToJson() const;

  std::string lastModify;
  std::string fileHashName;
  std::vector<std::shared_ptr<AbResItem>> abConfItems;
  AbResBundle* bundleContext = nullptr;

  void Init();  // builds the asset-name map
  std::shared_ptr<AbResItem> GetConfigItemByAssetName(const std::string& name);
  std::shared_ptr<AbResItem> GetConfigItemByAbName(const std::string& name);

 private:
  bool assetMapBuilt_ = false;
  bool fileMapBuilt_ = false;
  std::map<std::string, std::shared_ptr<AbResItem>> AbConfigItemMap;
  std::map<std::string, std::shared_ptr<AbResItem>> AbFileMap;
};
