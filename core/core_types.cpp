/*
 * Makes the core's component types known to the engine by name and marks its launch state, all in
 * one start-up call.
 */
#include "core/core_types.h"

#include "core/startup/game_framework_impl.h"
#include "core/state/game_state_mgr.h"
#include "core/state/launch_state.h"
#include "core/thread/loom_util.h"
#include "engine/template/component_registry.h"

namespace core {

void RegisterCoreTypes() {
  using Framework::GameFrameworkImpl;
  // Each Field ties a text name to a member pointer, so renaming a member does not change its
  // registered name.
  engine::RegisterComponentType<GameFrameworkImpl>(
      "GameFrameworkImpl", engine::Field("debugForwardToVostra", &GameFrameworkImpl::debugForwardToVostra),
      engine::Field("isShowDebugPanel", &GameFrameworkImpl::isShowDebugPanel),
      engine::Field("isDubug", &GameFrameworkImpl::isDubug), engine::Field("DefSerType", &GameFrameworkImpl::DefSerType),
      engine::Field("DefResType", &GameFrameworkImpl::DefResType));
  engine::RegisterComponentType<LoomUtil>("LoomUtil");
  CGameStateMgr::MarkGameState<CLaunchState>();
}

}  // namespace core
