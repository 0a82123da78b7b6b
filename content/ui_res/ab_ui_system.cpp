/*
 * Queues the resources to load ahead, reports how far they are, and hands out atlas sprites,
 * templates and textures. The preload helpers each start a load, retain the handle for this object
 * and put it in one shared list, which GetPreLoadProgress averages and IsPreLoadDone walks to run
 * the finished callbacks. Atlas callbacks fill a dictionary by atlas name, which the sprite
 * methods read. PreLoad empties the list and clears the collected flag; the callback of
 * PreLoadBookBanner sets that flag, and IsPreLoadDone answers false without it.
 */
#include "content/ui_res/ab_ui_system.h"

#include "content/atlas/ab_atlas.h"
#include "content/bundle/ab_res_config.h"
#include "content/bundle/ab_utility.h"
#include "content/res/ab_mgr.h"
#include "content/res/c_asset.h"
#include "content/res/c_bundle.h"
#include "core/data/game_data_mgr.h"
#include "core/log/log.h"
#include "engine/render/sprite.h"
#include "engine/template/template.h"
#include "engine/ui/image.h"

AbUISystem::~AbUISystem() = default;

void AbUISystem::LoadBundleConfig(std::function<void(bool)> callback) {
  if (AbUtility::IsLocalEnvironment()) {
    LOG::Info("加载本地配置", true);
    bundle.LoadBundleConfig(AbResBundle::kManifestBundle, std::move(callback));
  } else {
    LOG::Info("加载服务端的配置", true);
    // The time after the question mark makes the address differ between loads at different times,
    // so a copy cached under an earlier address does not match.
    bundle.LoadBundleConfig(std::string(AbResBundle::kManifestBundle) + "?" +
                                std::to_string(GameDataMgr::GetLocalUtcTimestamp()),
                            std::move(callback));
  }
}

namespace {
// Without an ABMgr instance the answer is no, so bundle preloads are skipped instead of
// dereferencing null.
bool UseBundles() { return ABMgr::Instance() && ABMgr::Instance()->isUseAssetBundle; }
}  // namespace

void AbUISystem::PreLoad() {
  // Reset together with the list, or a second preload could pass for done on the flag of the
  // first.
  mCollectLoaded = false;
  m_preLoadData.clear();
  LOG::Info("开始添加预加载资源", true);
  if (s_debugFormPaths.empty()) LOG::Error("registration point unset: AbUISystem::s_debugFormPaths", false);
  for (const auto& path : s_debugFormPaths) PreLoadAsset(enResType::ePrefab, path);
  PreLoadBundle("assets/bundle/resident.ab");
  PreLoadBundle("assets/bundle/Role.ab");
  PreLoadBundle("assets/bundle/Music.ab");
  PreLoadAtlas("LoadSprite");
  PreLoadAtlasTextur("datu");
  // Null when bundles are not in use or the load could not start, so users of confiDataBundle have
  // to check it.
  confiDataBundle = PreLoadBundle(kDataBundle);
  LOG::Info("预加载资源添加完成", true);
}

std::shared_ptr<CAsset> AbUISystem::PreLoadAsset(enResType resType, const std::string& strAssetName,
                                                 std::function<void(const std::shared_ptr<CAsset>&)> finishFunc) {
  std::shared_ptr<CAsset> handle = bundle.LoadAsync(AbTag::Global, resType, strAssetName, std::move(finishFunc));
  // A load that did not start is never listed. The list therefore holds no nulls, which the
  // progress and done loops rely on when they dereference each task.
  if (!handle) {
    LOG::Error(std::string("预加载失败:type=") + ResTypeName(resType) + "," + strAssetName, false);
    return nullptr;
  }
  handle->Retain(this);
  m_preLoadData.push_back(handle);
  return handle;
}

std::shared_ptr<CBundle> AbUISystem::PreLoadBundle(const std::string& strBundleName) {
  // Running without bundles is a normal case: null comes back with an info line, not an error, and
  // nothing is added to the list.
  if (!UseBundles()) {
    LOG::Info("加载0个资源", true);
    return nullptr;
  }
  const std::string name = AbUtility::NormalizerAbName(strBundleName);
  LOG::Info("abFileName:" + name, true);
  LOG::Info("context:AbResBundle", true);
  // Without a config the row is null and still goes to CBundle::Get; the check on the handle below
  // covers a null result.
  std::shared_ptr<AbResItem> row = bundle.resConfig ? bundle.resConfig->GetConfigItemByAbName(name) : nullptr;
  std::shared_ptr<CBundle> handle = CBundle::Get(&bundle, row, false);
  if (!handle) {
    LOG::Error("预加载失败:bundle=" + strBundleName, false);
    return nullptr;
  }
  handle->Retain(this);
  m_preLoadData.push_back(handle);
  return handle;
}

std::shared_ptr<CAsset> AbUISystem::PreLoadAtlas(const std::string& strAtlasName) {
  return PreLoadAtlasAt(strAtlasName, "assets/bundle/atlas/" + strAtlasName + ".prefab");
}

std::shared_ptr<CAsset> AbUISystem::PreLoadAtlasTextur(const std::string& strAtlasName) {
  return PreLoadAtlasAt(strAtlasName, "assets/bundle/tujiPrefeb/" + strAtlasName + ".prefab");
}

std::shared_ptr<CAsset> AbUISystem::PreLoadAtlasAt(const std::string& name, const std::string& path) {
  std::shared_ptr<CAsset> handle = bundle.LoadAsync(AbTag::Global, enResType::eAtlas, path, nullptr);
  if (!handle) {
    LOG::Error("预加载图集失败:" + name, false);
    return nullptr;
  }
  handle->Retain(this);
  handle->AddCall([this, name](const std::shared_ptr<CAsset>& asset) {
    // Kept under the short name, not the path: "LoadSprite" is loaded from
    // assets/bundle/atlas/LoadSprite.prefab and found as "LoadSprite". A failed load is entered as
    // null, which SetAtlasSprite takes as a reason not to load again.
    m_atlasDict[name] = asset ? AbAtlas::FromTemplate(asset->resPrefab()) : nullptr;
  });
  m_preLoadData.push_back(handle);
  return handle;
}

void AbUISystem::LoadBuiltinAtlas(const std::string& atlasName,
                                  const std::function<void(std::shared_ptr<AbAtlas>)>& done) {
  std::shared_ptr<CAsset> handle = bundle.LoadImme(AbTag::Global, enResType::eAtlas, "UI/Atlas/" + atlasName);
  if (!handle) {
    LOG::Error("加载图集失败:" + atlasName, false);
    done(nullptr);
    return;
  }
  handle->Retain(this);
  handle->AddCall([this, atlasName, done](const std::shared_ptr<CAsset>& asset) {
    std::shared_ptr<AbAtlas> atlas = asset ? AbAtlas::FromTemplate(asset->resPrefab()) : nullptr;
    // Only a real atlas is entered, unlike in the preload, so a later request for a failed one
    // tries again. done is called either way, with null on failure.
    if (atlas) m_atlasDict[atlasName] = atlas;
    else LOG::Error("加载图集失败:" + atlasName, false);
    done(atlas);
  });
}

std::shared_ptr<engine::Sprite> AbUISystem::GetAtlasSprite(const std::string& name) {
  // Splits at the first slash only: "common/btn/ok" means sprite "btn/ok" in atlas "common". A
  // name without a slash gives null.
  const std::size_t slash = name.find('/');
  if (slash == std::string::npos) return nullptr;
  const std::string atlasName = name.substr(0, slash), spriteName = name.substr(slash + 1);
  if (auto it = m_atlasDict.find(atlasName); it != m_atlasDict.end() && it->second) return (*it->second)[spriteName];
  LoadBuiltinAtlas(atlasName, [](std::shared_ptr<AbAtlas>) {});
  // Looked up again because the load enters the atlas through its callback. If that has not run by
  // now, or the load failed, the result is null.
  auto it = m_atlasDict.find(atlasName);
  return it != m_atlasDict.end() && it->second ? (*it->second)[spriteName] : nullptr;
}

std::shared_ptr<engine::Sprite> AbUISystem::GetAtlasSprite(const std::string& strAtlasName,
                                                           const std::string& strSpriteName) {
  // This overload never starts a load. It logs an atlas that was never entered and one entered as
  // null with different messages.
  auto it = m_atlasDict.find(strAtlasName);
  if (it == m_atlasDict.end()) {
    LOG::Error("图集未加载:" + strAtlasName, false);
    return nullptr;
  }
  if (!it->second) {
    LOG::Error("加载图集失败:" + strAtlasName, false);
    return nullptr;
  }
  return (*it->second)[strSpriteName];
}

void AbUISystem::SetAtlasSprite(engine::Image* image, const std::string& strAtlasName,
                                const std::string& strSpriteName) {
  if (!image) return;
  if (auto it = m_atlasDict.find(strAtlasName); it != m_atlasDict.end()) {
    // Registered as null (a template without atlas): nothing to show, and no reload.
    if (it->second) image->SetSprite((*it->second)[strSpriteName]);
    return;
  }
  // The callback may run after the image is gone, so it holds a Ref and tests it before use
  // instead of keeping the raw pointer.
  engine::Ref<engine::Image> target(image);
  LoadBuiltinAtlas(strAtlasName, [target, strSpriteName](std::shared_ptr<AbAtlas> atlas) {
    if (atlas && target.Get()) target.Get()->SetSprite((*atlas)[strSpriteName]);
  });
}

void AbUISystem::PreLoadBookBanner() {
  bundle.LoadAsync(AbTag::Global, enResType::ePrefab, kBookPreview, [this](const std::shared_ptr<CAsset>& asset) {
    std::shared_ptr<const engine::Template> tpl = asset ? asset->resPrefab() : nullptr;
    // Leaving early here or below keeps the collected flag false, so IsPreLoadDone goes on
    // answering false.
    if (!tpl || tpl->roots().empty()) return;
    const nlohmann::json* objs = nullptr;
    // Looks only at the first root's components. With several AbBookRes entries the last decides,
    // and one without objs sets the result back to null.
    for (const auto& entry : tpl->roots().front().components)
      if (entry.type && entry.type->name == "AbBookRes") objs = entry.fields.contains("objs") ? &entry.fields["objs"] : nullptr;
    if (!objs || !objs->is_array()) return;
    std::string line = "res count:" + std::to_string(objs->size());
    if (asset->abConfigItem) {
      const std::string version = AbUtility::s_resVersion ? AbUtility::s_resVersion() : "";
      line += ":" + asset->abConfigItem->fileHashName + ",resVer=" + version;
    }
    LOG::Error(line, false);
    for (const auto& n : *objs)
      if (n.is_string()) PreLoadAsset(enResType::eObject, n.get<std::string>());
    // Set after the whole list is queued; set earlier, IsPreLoadDone could report done while
    // entries were still to be added. Entries that are not strings are skipped.
    mCollectLoaded = true;
  });
}

float AbUISystem::GetPreLoadProgress() {
  if (m_preLoadData.empty()) {
    LOG::Info("资源数为0", true);
    return 0;
  }
  LOG::Info("资源数为：" + std::to_string(m_preLoadData.size()), true);
  float sum = 0;
  for (const auto& task : m_preLoadData) sum += task->Progress(true);
  // Every task weighs the same whatever its size: progress values of 1, 0.5 and 0 give 0.5. Tasks
  // added later can make the figure drop.
  return sum / static_cast<float>(m_preLoadData.size());
}

bool AbUISystem::IsPreLoadDone() {
  if (!mCollectLoaded || m_preLoadData.empty()) return false;
  // A callback may add preloads: walk by index over a list that can grow.
  for (std::size_t i = 0; i < m_preLoadData.size(); ++i) {
    // A copy of the pointer, not a reference into the list: DoneInvoke may add tasks, and a
    // growing vector moves its elements.
    std::shared_ptr<AbTask> task = m_preLoadData[i];
    if (!task->IsDone(true)) return false;
    // The walk starts at the first task on every call and stops at the first unfinished one, so a
    // finished task can be invoked again on the next poll and DoneInvoke has to cope with that.
    task->DoneInvoke();
  }
  return true;
}

std::shared_ptr<const engine::Template> AbUISystem::GetGameObject(const std::string& tag, const std::string& assetName) {
  std::shared_ptr<CAsset> handle = bundle.LoadImme(tag, enResType::ePrefab, assetName);
  // The template is read straight after the immediate load. A missing handle and a handle without
  // a template both end as null with one logged error.
  std::shared_ptr<const engine::Template> tpl = handle ? handle->resPrefab() : nullptr;
  if (!tpl) LOG::Error("缓存中不存在资源:" + assetName, true);
  return tpl;
}

std::shared_ptr<engine::Sprite> AbUISystem::GetUITexture(const std::string& tag, const std::string& assetName) {
  std::shared_ptr<CAsset> handle = bundle.LoadImme(tag, enResType::eSprite, assetName);
  // Works like GetGameObject but asks for the sprite type and reads the sprite from the handle;
  // null again means a failed load, already logged.
  std::shared_ptr<engine::Sprite> sprite = handle ? handle->resSprite() : nullptr;
  if (!sprite) LOG::Error("资源不存在:" + assetName, true);
  return sprite;
}
