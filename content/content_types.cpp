/*
 * Wires this layer into the engine: component types go into the template registry under fixed
 * string names, and static hooks of lower layers are filled with lambdas and factories. Nothing is
 * loaded here; the lambdas look up ABMgr or ABSystem when they are called. Lua scripts travel from
 * a bundle through a scriptable object's text, which is parsed as JSON into a LuaBundle and handed
 * to the Lua host's callback.
 */
#include "content/content_types.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "content/atlas/ab_atlas.h"
#include "content/loader/pool_template_loader.h"
#include "content/lua/lua_manager.h"
#include "content/lua/lua_updater.h"
#include "content/res/ab_mgr.h"
#include "content/res/c_asset.h"
#include "content/table/xlsx_data.h"
#include "content/text/localization_image_by_key.h"
#include "content/text/localization_text_by_id.h"
#include "content/ui_res/ab_ui_system.h"
#include "core/data/game_data_mgr.h"
#include "core/data/player_data_manger.h"
#include "core/log/log.h"
#include "core/pool/game_object_pool.h"
#include "core/state/launch_state.h"
#include "core/state/scene_loader.h"
#include "engine/template/component_registry.h"

namespace content {

namespace {

// Evaluated at each call, so the hooks may be installed before an ABMgr exists; until then the
// answer is false.
bool UseAssetBundle() { return ABMgr::Instance() && ABMgr::Instance()->isUseAssetBundle; }

}  // namespace

std::shared_ptr<LuaBundle> LuaBundleFromData(const std::string& bytes) {
  // The last argument turns exceptions off: malformed text yields a discarded value, which is not
  // an object, so the check below turns it into null.
  nlohmann::json doc = nlohmann::json::parse(bytes, nullptr, false);
  if (!doc.is_object() || !doc.contains("keys") || !doc["keys"].is_array() || !doc.contains("scripts") ||
      !doc["scripts"].is_array())
    return nullptr;
  auto bundle = std::make_shared<LuaBundle>();
  // One wrong element rejects the whole object rather than leaving a partly filled bundle.
  for (const auto& k : doc["keys"]) {
    if (!k.is_string()) return nullptr;
    bundle->keys->push_back(k.get<std::string>());
  }
  for (const auto& s : doc["scripts"]) {
    // A null script is kept as an empty optional instead of being skipped, so later scripts keep
    // their index. For example, keys ["a","b"] with scripts [null,"x"] gives an empty entry at 0
    // and "x" at 1. The lengths of the two arrays are not compared.
    if (s.is_null()) bundle->scripts->push_back(std::nullopt);
    else if (s.is_string()) bundle->scripts->push_back(s.get<std::string>());
    else return nullptr;
  }
  return bundle;
}

void InstallResourceHooks() {
  CLaunchState::s_initAssetSystem = [] {
    if (ABMgr::Instance()) ABMgr::Instance()->Init();
    else LOG::Error("资源管理器尚未创建:ABSystem", true);
  };
  UniGameLib::SceneLoader::s_isUseAssetBundle = UseAssetBundle;
  LuaResourceAccess access;
  access.loadBundleConfig = [](std::function<void(bool)> done) { ABSystem::ui().LoadBundleConfig(std::move(done)); };
  access.isUseAssetBundle = UseAssetBundle;
  access.loadLuaBundle = [](const std::string& tag, const std::string& path,
                            std::function<void(bool, std::shared_ptr<LuaBundle>)> done) {
    ABSystem::ui().bundle.LoadAsync(tag, enResType::eScriptableObject, path,
                                    [done](const std::shared_ptr<CAsset>& asset) {
                                      // The flag reports only whether the asset arrived. An asset
                                      // without text, or with text of the wrong form, gives true
                                      // with a null bundle, so the receiver has to test both.
                                      if (!asset) return done(false, nullptr);
                                      auto data = asset->resScriptableObject();
                                      done(true, data ? LuaBundleFromData(*data) : nullptr);
                                    });
  };
  LuaManager::SetResourceAccess(std::move(access));
  // Replaces whatever loader the pool had; pool templates are loaded through PoolTemplateLoader
  // from here on.
  CGameObjectPool::SetTemplateLoader(std::make_shared<PoolTemplateLoader>());
}

void RegisterContentTypes() {
  // The string is the name under which the registry knows the type, and each Field ties a data
  // name to a member, so renaming either string breaks templates that use the old one.
  engine::RegisterComponentType<LuaManager>("LuaManager");
  engine::RegisterComponentType<LuaUpdater>("LuaUpdater");
  engine::RegisterComponentType<LocalizationTextById>("LocalizationTextById",
                                                      engine::Field("ID", &LocalizationTextById::ID));
  engine::RegisterComponentType<LocalizationImageByKey>("LocalizationImageByKey",
                                                        engine::Field("KeyName", &LocalizationImageByKey::KeyName));
  engine::RegisterComponentType<LocalizationScripte>("LocalizationScripte",
                                                     engine::Field("KeyStr", &LocalizationScripte::KeyStr));
  // Each holder of a design-table set gets its own, which loads its own copy on first use.
  PlayerDataManger::s_createXlsxData = [] { return std::make_shared<XlsxData>(); };
  GameDataMgr::s_createXlsxData = [] { return std::make_shared<XlsxData>(); };
  engine::RegisterComponentType<ABSystem>("ABSystem");
  engine::RegisterComponentType<AbBookRes>("AbBookRes", engine::Field("objs", &AbBookRes::objs));
  RegisterAtlasTypes();
  InstallResourceHooks();
}

}  // namespace content
