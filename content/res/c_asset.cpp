/*
 * Takes one asset from request to loaded object and, once released, out of the cache. InitAsset
 * picks a loader; an immediate start runs it on the spot, while an asynchronous one joins ABMgr's
 * pump list and lets Update poll it. Both ways end in OnLoadFinish. Referencers sit in a set, and
 * when it empties the key is queued for AbWork's sweep and the bundle is released. Bundles are
 * pooled too, so bundleSeq_ records which loan of the bundle this handle took, and a later loan is
 * left alone.
 */
#include "content/res/c_asset.h"

#include <exception>

#include "content/bundle/ab_res_config.h"
#include "content/loader/asset_loader.h"
#include "content/res/ab_mgr.h"
#include "content/res/c_bundle.h"
#include "core/log/log.h"
#include "engine/render/sprite.h"
#include "engine/template/template.h"

CAsset::CAsset() = default;
// Defined here because destroying the unique_ptr member needs the complete AssetLoader type.
CAsset::~CAsset() = default;

std::shared_ptr<CAsset> CAsset::Self() { return std::static_pointer_cast<CAsset>(shared_from_this()); }

void CAsset::InitAsset(const std::string& k, enResType resType, const std::string& name, AbWork* context,
                       std::shared_ptr<AbResConfig> config, std::shared_ptr<AbResItem> row, bool bundleAsset,
                       bool isLoadImme) {
  key = k;
  m_resType = resType;
  assetName = name;
  woker = context;
  abConfig = std::move(config);
  abConfigItem = std::move(row);
  isAbRes = bundleAsset;
  IsLoadImme = isLoadImme;
  // "ui/icon" takes the built-in loader. "assets/ui/icon.png" takes the bundle loader when bundles
  // are on, the editor loader when they are off.
  if (!isAbRes)
    loader = std::make_unique<AssetLoader_Resources>(this);
  else if (ABMgr::Instance() && ABMgr::Instance()->isUseAssetBundle)
    loader = std::make_unique<AssetLoader_AB>(this);
  else
    loader = std::make_unique<AssetLoader_Editor>(this);
}

namespace {
bool BundlesOn() { return ABMgr::Instance() && ABMgr::Instance()->isUseAssetBundle; }
}  // namespace

void CAsset::InitImmeAsset(const std::string& k, enResType resType, const std::string& name, AbWork* context,
                           std::shared_ptr<AbResConfig> config, std::shared_ptr<AbResItem> row, bool bundleAsset) {
  InitAsset(k, resType, name, context, std::move(config), std::move(row), bundleAsset, true);
  if (isAbRes && BundlesOn()) {
    // Get can throw here; AbWork::LoadImme then undoes the half-made handle through DropBundle.
    bundle = CBundle::Get(woker, abConfigItem, true);
    if (!bundle) {
      LOG::Error("获取bundle失败：" + (abConfigItem ? abConfigItem->filename : std::string()), true);
    } else {
      bundleSeq_ = bundle->GetUsingSeq();
      // The asset key is the referencer, so letting go must use the same key.
      bundle->Retain(key);
    }
  }
  std::shared_ptr<const AbObject> obj;
  if (loader->Load(m_resType, assetName, false, obj)) {
    loader.reset();
    resObject = std::move(obj);
  }
  OnLoadFinish();
}

void CAsset::InitAsyncAsset(const std::string& k, enResType resType, const std::string& name, AbWork* context,
                            std::shared_ptr<AbResConfig> config, std::shared_ptr<AbResItem> row, bool isAB) {
  InitAsset(k, resType, name, context, std::move(config), std::move(row), isAB, false);
  // The asset goes to the back of the list, whereas InitAsyncBundle inserts at the front, so a
  // newly started bundle stands before the asset that reads from it.
  ABMgr::Instance()->abAsyncLoadList.push_back(Self());
  if (isAbRes && BundlesOn()) {
    bundle = CBundle::Get(woker, abConfigItem, false);
    if (!bundle) {
      LOG::Error("获取bundle失败：" + (abConfigItem ? abConfigItem->filename : std::string()), true);
    } else {
      bundleSeq_ = bundle->GetUsingSeq();
      bundle->Retain(key);
    }
  }
}

void CAsset::DropBundle() {
  if (bundle && bundle->GetUsingSeq() == bundleSeq_) bundle->Release(key, true);
  bundle.reset();
}

bool CAsset::Update() {
  if (IsLoadImme || IsDone(false)) return false;
  // Without a loader no object can arrive, so the load ends here instead of staying busy for good.
  if (!loader) {
    OnLoadFinish();
    return false;
  }
  std::shared_ptr<const AbObject> obj;
  // True from the loader means it has finished, not that it found something: obj may still be
  // null, which OnLoadFinish reports.
  if (!loader->Load(m_resType, assetName, true, obj)) return true;
  loader.reset();
  resObject = std::move(obj);
  OnLoadFinish();
  return false;
}

void CAsset::OnLoadFinish() {
  // A scene yields no object, so null is a failure only for the other kinds. The handle becomes
  // done either way, so waiters are not held up by a failed load.
  if (!resObject && m_resType != enResType::eScene) {
    LOG::Error("加载资源失败:" + strError + "\n[" + assetName + "] type:" + ResTypeName(m_resType) +
                   " isAB:" + (isAbRes ? "True" : "False") + " isAsync:" + (IsLoadImme ? "False" : "True") +
                   "\nbundle:" + (bundle ? bundle->ToString() : std::string()),
               true);
  }
  mIsDone = true;
}

bool CAsset::IsDone(bool) { return mIsDone || !strError.empty() || resObject != nullptr; }

float CAsset::Progress(bool) {
  if (IsLoadImme) return (!strError.empty() || resObject) ? 1.0f : 0.0f;
  if (IsDone(true)) return 1.0f;
  if (!loader) return 0.0f;
  const float p = loader->GetProgress();
  // The asset and its bundle count half each: loader 0.4 and bundle 0.8 give 0.6.
  if (bundle) return (p + bundle->Progress(true)) * 0.5f;
  return p;
}

void CAsset::Retain(const AbRef& referencer) {
  // On the first Retain after a load bundleReleased_ is still false, as the start already took the
  // bundle; only the set's later refilling has to take it back.
  const bool wasEmpty = mReferenceSet.empty();
  mReferenceSet.insert(referencer);
  // Held again after its set emptied: take back the hold on the bundle it let go of, or
  // get the bundle anew when a sweep has freed it meanwhile.
  if (wasEmpty && bundleReleased_ && woker) {
    bundleReleased_ = false;
    if (!bundle || bundle->GetUsingSeq() != bundleSeq_) {
      bundle = abConfigItem ? CBundle::Get(woker, abConfigItem, false) : nullptr;
      bundleSeq_ = bundle ? bundle->GetUsingSeq() : 0;
    }
    if (bundle) bundle->Retain(key);
  }
}

void CAsset::Release(const AbRef& referencer, bool) {
  mReferenceSet.erase(referencer);
  // A null woker means the handle was cleared, so there is no queue to join. Queueing the key is
  // only a request: a Retain before the sweep saves the handle.
  if (!woker || !mReferenceSet.empty()) return;
  woker->removeAssetKeys.push_back(key);
  if (bundle && !bundleReleased_) {
    // The flag lets the bundle go once, even if Release is called again on an empty set.
    bundleReleased_ = true;
    if (bundle->GetUsingSeq() == bundleSeq_) bundle->Release(key, true);
  }
}

void CAsset::AddCall(AssetCallback callback) {
  if (!callback) return;
  if (IsDone(true)) {
    try {
      callback(Self());
    } catch (const std::exception& e) {
      LOG::Error("资源回调异常:" + ToString() + ": " + e.what(), true);
    }
    return;
  }
  onDoneCallback.push_back(std::move(callback));
}

void CAsset::DoneInvoke() {
  // The list is taken out first, so a callback that gets back into DoneInvoke finds it empty and
  // none runs twice. The self pointer keeps the handle alive throughout.
  std::vector<AssetCallback> calls = std::move(onDoneCallback);
  onDoneCallback.clear();
  std::shared_ptr<CAsset> self = Self();
  for (auto& call : calls) {
    try {
      call(self);
    } catch (const std::exception& e) {
      LOG::Error("资源回调异常:" + ToString() + ": " + e.what(), true);
    } catch (...) {
      LOG::Error("资源回调异常:" + ToString(), true);
    }
  }
}

void CAsset::Dispose() {
  if (mIsDisposed) return;
  mIsDisposed = true;
  if (!woker) return;
  auto it = woker->assetCache.find(key);
  // Erases the entry only if it is this very handle; another one cached under the same key stays.
  if (it == woker->assetCache.end() || it->second.get() != this) {
    LOG::Error("重复释放asset:" + assetName, true);
    return;
  }
  woker->assetCache.erase(it);
}

void CAsset::Clear() {
  AbTask::Clear();
  key.clear();
  assetName.clear();
  isAbRes = false;
  IsLoadImme = false;
  // Drops just the pointer. The hold on the bundle has to be given back before, by Release or
  // DropBundle.
  bundle.reset();
  bundleSeq_ = 0;
  bundleReleased_ = false;
  loader.reset();
  resObject.reset();
  mIsDisposed = false;
  mReferenceSet.clear();
  onDoneCallback.clear();
}

std::string CAsset::ToString() const {
  return "[CAsset]" + key + ",IsLoadImme = " + (IsLoadImme ? "True" : "False");
}

std::shared_ptr<const engine::Template> CAsset::resPrefab() const { return resObject ? resObject->prefab : nullptr; }
std::shared_ptr<engine::Sprite> CAsset::resSprite() const {
  return resObject && resObject->type == EngineType::Sprite ? resObject->sprite : nullptr;
}
std::shared_ptr<engine::Texture> CAsset::resTexture2D() const { return resObject ? resObject->texture : nullptr; }
std::shared_ptr<const std::string> CAsset::resTextAsset() const {
  // Text, sound and data objects share the bytes field, so the type has to be asked as well.
  return resObject && resObject->Is(EngineType::TextAsset) ? resObject->bytes : nullptr;
}
std::shared_ptr<const std::string> CAsset::resAudioClip() const {
  return resObject && resObject->type == EngineType::AudioClip ? resObject->bytes : nullptr;
}
std::shared_ptr<const std::string> CAsset::resScriptableObject() const {
  return resObject && resObject->type == EngineType::ScriptableObject ? resObject->bytes : nullptr;
}

engine::SceneObject* CAsset::Instantiate() const {
  // The local pointer keeps the template alive while it is being copied.
  auto prefab = resPrefab();
  return prefab ? engine::Instantiate(*prefab) : nullptr;
}
