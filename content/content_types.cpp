#include "content/content_types.h"

#include "content/lua/lua_manager.h"
#include "content/lua/lua_updater.h"
#include "engine/template/component_registry.h"

namespace content {

void RegisterContentTypes() {
  engine::RegisterComponentType<LuaManager>("LuaManager");
  engine::RegisterComponentType<LuaUpdater>("LuaUpdater");
}

}  // namespace content
