#include "core/state/launch_state.h"

#include "core/bridge/android_utils.h"
#include "core/display/game_settings.h"
#include "core/log/log.h"
#include "core/state/game_state_mgr.h"
#include "engine/device/quality_settings.h"

int CLaunchState::AntiAliasingFor(int renderQuality) {
  switch (renderQuality) {
    case 0: return 4;
    case 1: return 2;
    case 2: return 0;
    default: return -1;
  }
}

void CLaunchState::OnStateEnter() {
  // LOG always forwards to the engine's log store here, and that store is never off, so
  // there is no forwarding switch or logger flag to set.
  if (s_initAssetSystem)
    s_initAssetSystem();
  else
    LOG::Error("registration point unset: CLaunchState::s_initAssetSystem", false);
  const int samples = AntiAliasingFor(static_cast<int>(Framework::GameSettings::RenderQuality));
  if (samples >= 0) engine::QualitySettings::SetAntiAliasing(samples);
  OnConfigLoadFinish();
}

void CLaunchState::OnConfigLoadFinish() {
  if (CGameStateMgr* mgr = CGameStateMgr::HasInstance() ? CGameStateMgr::Instance() : nullptr)
    mgr->GotoState("CLoadingState");
  Framework::AndroidUtils::CloseSplash();
}
