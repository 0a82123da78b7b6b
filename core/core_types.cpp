#include "core/framework/framework_components.h"

#include "core/framework/game_framework_impl.h"
#include "core/thread/loom_util.h"
#include "engine/template/component_registry.h"

namespace Framework {

void RegisterFrameworkComponents() {
  engine::RegisterComponentType<GameFrameworkImpl>(
      "GameFrameworkImpl", engine::Field("debugForwardToVostra", &GameFrameworkImpl::debugForwardToVostra),
      engine::Field("isShowDebugPanel", &GameFrameworkImpl::isShowDebugPanel),
      engine::Field("isDubug", &GameFrameworkImpl::isDubug), engine::Field("DefSerType", &GameFrameworkImpl::DefSerType),
      engine::Field("DefResType", &GameFrameworkImpl::DefResType));
  engine::RegisterComponentType<LoomUtil>("LoomUtil");
}

}  // namespace Framework
