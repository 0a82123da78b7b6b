/*
 * Delivers one object to the owning CAsset, with failures written to its strError. Load is called
 * repeatedly until it returns true, and obj may still be null then. Asynchronous built-in loads
 * share a limited number of slots, counted in AbTask::cur_asset_async_num, whereas the bundle form
 * waits for the bundle and then extracts in one step.
 */
#include "content/loader/asset_loader.h"

#include "content/bundle/asset_bundle.h"
#include "content/res/ab_mgr.h"
#include "content/res/c_asset.h"
#include "content/res/c_bundle.h"

AssetLoader_Resources::~AssetLoader_Resources() {
  // A request dropped before its result was taken gives its slot back.
  if (loadRequest) --AbTask::cur_asset_async_num;
}

float AssetLoader_Resources::GetProgress() { return loadRequest ? loadRequest->progress() : 0.0f; }

bool AssetLoader_Resources::Load(enResType resType, const std::string& assetName, bool isAsync,
                                 std::shared_ptr<const AbObject>& obj) {
  const EngineType type = EngineTypeFor(resType);
  if (!isAsync) {
    obj = LoadBuiltinObject(assetName, type, asset->strError);
    return true;
  }
  if (!loadRequest) {
    // A type already found unsupported ends at once on later calls, without taking a slot.
    if (missing_) return true;
    // With all slots taken nothing is started; false makes the caller ask again later.
    if (AbTask::cur_asset_async_num >= AbTask::MAX_ASSET_ASYNC_NUM) return false;
    const auto kind = BuiltinKindFor(assetName, type);
    if (!kind) {
      missing_ = true;
      asset->strError = std::string("内置资源没有此类型:") + EngineTypeName(type);
      return true;
    }
    ++AbTask::cur_asset_async_num;
    loadRequest = engine::Resources::LoadAsync(assetName, *kind);
    return false;
  }
  if (!loadRequest->isDone()) return false;
  // The slot is returned and the request dropped together: the destructor gives back a slot
  // whenever loadRequest is set, so keeping it would count the slot twice.
  --AbTask::cur_asset_async_num;
  const bool read = loadRequest->resource() != nullptr;
  loadRequest.reset();
  // The file has been read through once; decoding goes through the engine's caches.
  if (read) obj = LoadBuiltinObject(assetName, type, asset->strError);
  else asset->strError = "内置资源不存在:" + assetName;
  return true;
}

bool AssetLoader_AB::Load(enResType resType, const std::string& assetName, bool isAsync,
                          std::shared_ptr<const AbObject>& obj) {
  const std::shared_ptr<CBundle>& bundle = asset->bundle;
  if (!bundle) {
    asset->strError = "加载bundle失败";
    return true;
  }
  // An immediate load cannot wait for a bundle still on its way, so it finishes with an error; an
  // asynchronous one simply polls again.
  if (!bundle->IsDone(true)) {
    if (isAsync) return false;
    asset->strError = "ab异步加载中，不支持即时加载asset";
    return true;
  }
  if (!bundle->assetbundle) {
    asset->strError = "加载bundle失败";
    return true;
  }
  std::string error;
  obj = bundle->assetbundle->LoadAsset(assetName, EngineTypeFor(resType), error);
  if (!obj) asset->strError = error;
  return true;
}

// Finishes on the first call in both modes; without an ABMgr the object is null.
bool AssetLoader_Editor::Load(enResType resType, const std::string& assetName, bool /*isAsync*/,
                              std::shared_ptr<const AbObject>& obj) {
  obj = ABMgr::Instance() ? ABMgr::Instance()->LoadAssetInEditor(assetName, EngineTypeFor(resType)) : nullptr;
  return true;
}
