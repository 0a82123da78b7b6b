#pragma once
// Bundle loaders: polled objects that fetch one bundle for its handle. Every fetched
// bundle file is checked against its manifest row (the CRC-32 of the whole file) before
// it is opened; one that fails the check is refused and never opened or cached.

#include <memory>
#include <string>

#include "content/loader/bundle_fetch.h"

class AbResItem;
class AssetBundle;

enum class enLoadState { eNonLoad = 0, eLoading = 1, eLoadSuc = 2, eLoadFail = 3 };

class ABLoader {
 public:
  virtual ~ABLoader() = default;
  enLoadState loadState = enLoadState::eNonLoad;

  virtual void Load(const std::shared_ptr<AbResItem>& abConfigItem) = 0;
  virtual float GetProgress() = 0;
  virtual bool IsDone() = 0;
  virtual std::shared_ptr<AssetBundle> GetAssetBundle(std::string& strError) = 0;
};

// The file form: reads the bundle file at the row's location.
class ABLoader_File : public ABLoader {
 public:
  void Load(const std::shared_ptr<AbResItem>& abConfigItem) override;
  float GetProgress() override;
  bool IsDone() override;
  std::shared_ptr<AssetBundle> GetAssetBundle(std::string& strError) override;

 private:
  std::shared_ptr<AbResItem> row_;
  bool started_ = false, done_ = false;
  std::shared_ptr<AssetBundle> bundle_;
  std::string error_;
};

// The download form: fetches the row's location (a network address, or a plain path in
// the local environment), retrying at once after each error up to the tenth. A downloaded
// bundle that passes its checks is kept in the local cache and read from there next time
// (checked again).
class ABLoader_Web : public ABLoader {
 public:
  int tryCount = 0;
  std::shared_ptr<AbResItem> abConfigItem;

  void Load(const std::shared_ptr<AbResItem>& abConfigItem) override;
  float GetProgress() override;
  bool IsDone() override;
  std::shared_ptr<AssetBundle> GetAssetBundle(std::string& strError) override;

 private:
  bool TryCache();
  void StoreInCache(const std::string& bytes);
  std::unique_ptr<BundleFetch> loadRequest;
  std::shared_ptr<AssetBundle> bundle_;
  std::string error_;
};

// The cached-download form: the same fetch and policy (the desktop has one download path).
class ABLoader_WWW : public ABLoader_Web {};

// Checks fetched bundle bytes against the row and opens them. Null with `error` naming the
// location and what is wrong (a CRC or digest mismatch, not a zip archive).
std::shared_ptr<AssetBundle> VerifyAndOpenBundle(std::string bytes, const AbResItem& row, const std::string& location,
                                                 std::string& error);
