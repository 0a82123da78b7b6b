#include "game/level/level_types.h"

#include "core/data/player_data_manger.h"
#include "game/level/component_manage.h"

namespace game {

void RegisterLevelTypes() {
  // The characters of a placed level are found through its points.
  PlayerDataManger::s_getComponentPoint = [](const std::string& name) {
    return ComponentManage::Instance()->GetComponentPoint(name);
  };
}

}  // namespace game
