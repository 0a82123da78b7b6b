#include "content/ui_res/ab_ui_system.h"

#include "content/bundle/ab_utility.h"
#include "core/data/game_data_mgr.h"
#include "core/log/log.h"

void AbUISystem::LoadBundleConfig(std::function<void(bool)> callback) {
  if (AbUtility::IsLocalEnvironment()) {
    LOG::Info("加载本地配置", true);
    bundle.LoadBundleConfig(AbResBundle::kManifestBundle, std::move(callback));
  } else {
    LOG::Info("加载服务端的配置", true);
    bundle.LoadBundleConfig(std::string(AbResBundle::kManifestBundle) + "?" +
                                std::to_string(GameDataMgr::GetLocalUtcTimestamp()),
                            std::move(callback));
  }
}
