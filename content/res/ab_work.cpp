/*
 * Answers load requests with shared handles and frees the ones nobody holds any more. LoadAsync
 * and LoadImme build a key, look it up in assetCache and take a pooled handle only on a miss; both
 * need a live ABMgr and throw without one. Handles and bundles whose referencer sets empty queue
 * themselves in removeAssetKeys and removeBundleKeys. FixedUpdate later checks the queued entries
 * again, since one may have been retained in between, and sends the idle ones back to the pool.
 */
#include "content/res/ab_work.h"

#include <algorithm>
#include <exception>
#include <set>

#include "content/bundle/ab_res_config.h"
#include "content/res/ab_mgr.h"
#include "content/res/c_asset.h"
#include "content/res/c_bundle.h"
#include "core/log/log.h"
#include "core/pool/class_pool.h"

AbWork::AbWork(std::string root) : rootPath(std::move(root)) {
  // The root ends in a slash from here on: "data" becomes "data/", and an empty root becomes "/".
  if (rootPath.empty() || rootPath.back() != '/') rootPath += '/';
  keyBuffer_.reserve(256);
}

// Changes only the bytes A to Z, so UTF-8 text passes through intact and the locale plays no part.
std::string AbWork::Lower(const std::string& name) {
  std::string out = name;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The kind is part of the key, so one path asked for as two kinds gets two handles.
std::string AbWork::MakeKey(enResType resType, const std::string& lowerName) {
  return std::string(ResTypeName(resType)) + "_" + lowerName;
}

namespace {
bool IsBundleName(const std::string& lowerName) { return lowerName.rfind("assets/", 0) == 0; }
bool UseBundles() { return ABMgr::Instance() && ABMgr::Instance()->isUseAssetBundle; }
}  // namespace

std::shared_ptr<AbResItem> AbWork::FindRow(const std::string& lowerName) const {
  if (!resConfig) {
    LOG::Error("asset资源未打进包:" + lowerName, false);
    return nullptr;
  }
  return resConfig->GetConfigItemByAssetName(lowerName);
}

std::shared_ptr<CAsset> AbWork::LoadAsync(const std::string& refTag, enResType resType,
                                          const std::string& strAssetName, AssetCallback finishFunc, bool) {
  if (!ABMgr::Instance()) throw std::logic_error("资源管理器尚未创建");
  const std::string name = Lower(strAssetName);
  keyBuffer_ = MakeKey(resType, name);
  std::shared_ptr<CAsset> handle;
  if (auto it = assetCache.find(keyBuffer_); it != assetCache.end()) {
    handle = it->second;
  } else {
    const bool bundleAsset = IsBundleName(name);
    std::shared_ptr<AbResItem> row;
    if (bundleAsset && UseBundles()) {
      row = FindRow(name);
      if (!row) {
        // A name without a row ends here: the callback gets null at once and nothing is cached, so
        // the next request looks again.
        if (finishFunc) finishFunc(nullptr);
        return nullptr;
      }
    }
    handle = ClassPool<CAsset>::Pop();
    // A copy, because keyBuffer_ is shared by the loads of this context and a nested one would
    // overwrite it.
    const std::string key = keyBuffer_;
    assetCache[key] = handle;
    handle->InitAsyncAsset(key, resType, name, this, resConfig, row, bundleAsset);
  }
  // Tag first: on a finished handle AddCall runs the callback at once, before this method returns.
  ABMgr::Instance()->AddAssetTag(refTag, handle);
  handle->AddCall(std::move(finishFunc));
  return handle;
}

std::shared_ptr<CAsset> AbWork::LoadImme(const std::string& refTag, enResType resType,
                                         const std::string& strAssetName, bool) {
  if (!ABMgr::Instance()) throw std::logic_error("资源管理器尚未创建");
  const std::string name = Lower(strAssetName);
  keyBuffer_ = MakeKey(resType, name);
  std::shared_ptr<CAsset> handle;
  if (auto it = assetCache.find(keyBuffer_); it != assetCache.end()) {
    handle = it->second;
  } else {
    const bool bundleAsset = IsBundleName(name);
    std::shared_ptr<AbResItem> row;
    if (bundleAsset && UseBundles()) {
      LOG::Info("AB:" + name, false);
      row = FindRow(name);
      if (!row) return nullptr;
    }
    handle = ClassPool<CAsset>::Pop();
    const std::string key = keyBuffer_;
    assetCache[key] = handle;
    try {
      handle->InitImmeAsset(key, resType, name, this, resConfig, row, bundleAsset);
    } catch (...) {
      // Leave nothing half-made behind: a later load of the key starts afresh instead of
      // finding a handle that never finishes.
      assetCache.erase(key);
      handle->DropBundle();
      handle->PushToPool();
      throw;
    }
  }
  // Only a cached handle can still be loading here. It is returned all the same, so the caller has
  // to check IsDone.
  if (!handle->IsDone(true)) LOG::Error("同步和异步冲突:" + handle->ToString(), true);
  ABMgr::Instance()->AddAssetTag(refTag, handle);
  return handle;
}

namespace {
bool InPumpList(const AbTask& task) {
  if (!ABMgr::Instance()) return false;
  for (const auto& t : ABMgr::Instance()->abAsyncLoadList)
    if (t.get() == &task) return true;
  return false;
}
}  // namespace

// Three things keep a bundle: its own place in the pump list, an unfinished asset that reads from
// it, and an unfinished bundle that depends on it.
bool AbWork::BundleStillNeeded(const CBundle& bundle) const {
  // A done bundle leaves the pump list only on the next pumping frame.
  if (InPumpList(bundle)) return true;
  for (const auto& [key, asset] : assetCache)
    if (asset->bundle.get() == &bundle && !asset->IsDone(true)) return true;
  for (const auto& [name, other] : bundleCache) {
    if (other.get() == &bundle || other->IsDone(true)) continue;
    for (const auto& dep : other->dependencyList)
      if (dep.get() == &bundle) return true;
  }
  return false;
}

void AbWork::FixedUpdate() {
  if (!removeAssetKeys.empty()) {
    LOG::Error("释放资源:" + std::to_string(removeAssetKeys.size()), false);
    // The queue is emptied before the loop, so keys queued meanwhile wait for the next sweep.
    std::vector<std::string> keys = std::move(removeAssetKeys);
    removeAssetKeys.clear();
    for (const auto& key : keys) {
      auto it = assetCache.find(key);
      // Release, Retain and Release again queue a key twice; the second entry finds nothing.
      if (it == assetCache.end()) continue;
      std::shared_ptr<CAsset> asset = it->second;
      if (!asset->IsDone(true) || asset->retainCount() != 0 || InPumpList(*asset)) continue;
      asset->Dispose();
      asset->PushToPool();
    }
  }
  if (!removeBundleKeys.empty()) {
    std::vector<std::shared_ptr<AbResItem>> rows = std::move(removeBundleKeys);
    removeBundleKeys.clear();
    std::set<AbResItem*> seen;
    for (const auto& row : rows) {
      if (!row || !seen.insert(row.get()).second) continue;
      auto it = bundleCache.find(row->fileHashName);
      if (it == bundleCache.end()) continue;
      std::shared_ptr<CBundle> bundle = it->second;
      if (bundle->retainCount() != 0) continue;
      // A bundle still loading, or one an unfinished load still reads from, waits for a
      // later sweep: unloading it now would pull it out from under the pump.
      if (!bundle->IsDone(true) || BundleStillNeeded(*bundle)) {
        removeBundleKeys.push_back(row);
        continue;
      }
      bundleCache.erase(it);
      // Unload needs the archive pointer that Clear resets, so it comes before the return to the
      // pool.
      bundle->Unload(false);
      bundle->PushToPool();
    }
  }
}
