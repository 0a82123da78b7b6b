#pragma once
// AbWork: a resource work context. Every load goes through one: it builds the cache key
// from the kind and the lower-cased name, shares one handle per key, and frees released
// handles in its deferred sweep.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/res/res_type.h"

class CAsset;
class CBundle;
class AbResConfig;
class AbResItem;

using AssetCallback = std::function<void(const std::shared_ptr<CAsset>&)>;
using BundleCallback = std::function<void(const std::shared_ptr<CBundle>&)>;

class AbWork {
 public:
  explicit AbWork(std::string root);
  virtual ~AbWork() = default;
  AbWork(const AbWork&) = delete;
  AbWork& operator=(const AbWork&) = delete;

  std::shared_ptr<AbResConfig> resConfig;
  std::string rootPath;
  std::map<std::string, std::shared_ptr<CBundle>> bundleCache;  // by stored file name
  std::map<std::string, std::shared_ptr<CAsset>> assetCache;    // by asset key
  std::vector<std::shared_ptr<AbResItem>> removeBundleKeys;
  std::vector<std::string> removeAssetKeys;

  // An empty refTag adds no tag. isAbRes is ignored (callers pass true).
  virtual std::shared_ptr<CAsset> LoadAsync(const std::string& refTag, enResType resType,
                                            const std::string& strAssetName, AssetCallback finishFunc,
                                            bool isAbRes = true);
  virtual std::shared_ptr<CAsset> LoadImme(const std::string& refTag, enResType resType,
                                           const std::string& strAssetName, bool isAbRes = true);

  // The deferred release sweep.
  void FixedUpdate();

  // "ePrefab_uifromprefb/canvas_main": the kind's name, "_" and the lower-cased name.
  static std::string MakeKey(enResType resType, const std::string& lowerName);
  static std::string Lower(const std::string& name);

 private:
  std::shared_ptr<AbResItem> FindRow(const std::string& lowerName) const;
  bool BundleStillNeeded(const CBundle& bundle) const;
  std::string keyBuffer_;
};
