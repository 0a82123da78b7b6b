/*
 * Gives the object pool its templates by loading prefabs immediately through the UI work context.
 * Each successful Load retains the asset for its referencer, and Release with the same referencer
 * undoes it.
 */
#include "content/loader/pool_template_loader.h"

#include "content/res/ab_mgr.h"
#include "content/res/c_asset.h"
#include "content/ui_res/ab_ui_system.h"
#include "core/log/log.h"

std::shared_ptr<CPooledTemplate> PoolTemplateLoader::Load(const std::string& path, enResourceType /*kind*/,
                                                          const void* referencer) {
  std::shared_ptr<CAsset> asset = ABSystem::ui().bundle.LoadImme(AbTag::Null, enResType::ePrefab, path);
  if (!asset) return nullptr;  // the load has logged why
  std::shared_ptr<const engine::Template> tpl = asset->resPrefab();
  if (!tpl) {
    LOG::Error("CGameObjectPool 模板不存在:" + path, false);
    return nullptr;
  }
  // Retained only once the prefab is known to exist, so a failed load leaves no reference behind.
  asset->Retain(referencer);
  auto pooled = std::make_shared<CPooledTemplate>();
  pooled->path = path;
  pooled->resPrefab = std::move(tpl);
  pooled->handle = asset;
  return pooled;
}

void PoolTemplateLoader::Release(const CPooledTemplate& pooled, const void* referencer) {
  // The handle is stored without its type and cast back to CAsset here; an empty handle is
  // ignored.
  if (auto asset = std::static_pointer_cast<CAsset>(pooled.handle)) asset->Release(referencer, true);
}
