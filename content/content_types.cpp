#include "content/content_types.h"

#include <memory>

#include "content/lua/lua_manager.h"
#include "content/lua/lua_updater.h"
#include "content/table/xlsx_data.h"
#include "content/text/localization_text_by_id.h"
#include "core/data/game_data_mgr.h"
#include "core/data/player_data_manger.h"
#include "engine/template/component_registry.h"

namespace content {

void RegisterContentTypes() {
  engine::RegisterComponentType<LuaManager>("LuaManager");
  engine::RegisterComponentType<LuaUpdater>("LuaUpdater");
  engine::RegisterComponentType<LocalizationTextById>("LocalizationTextById",
                                                      engine::Field("ID", &LocalizationTextById::ID));
  // Each holder of a design-table set gets its own, which loads its own copy on first use.
  PlayerDataManger::s_createXlsxData = [] { return std::make_shared<XlsxData>(); };
  GameDataMgr::s_createXlsxData = [] { return std::make_shared<XlsxData>(); };
}

}  // namespace content
