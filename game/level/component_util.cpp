/*
 * Answers the level components' shared questions, mostly from object names, and moves the game on
 * after a win. Colour and index come from text inside a name, so renaming a point or a template
 * changes behaviour. GoNextLevel updates the stored progress first, then either has GameMange
 * place the level or returns to the main screen.
 */
#include "game/level/component_util.h"

#include <cfloat>
#include <cmath>
#include <string>

#include "core/bridge/super_data_sdk.h"
#include "core/data/player_data_manger.h"
#include "core/log/game_log.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/settings/settings.h"
#include "game/level/component_manage.h"
#include "game/level/game_mange.h"
#include "ui/form/ui_form_names.h"
#include "ui/form/ui_manager.h"

namespace {

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

const std::string& ParentName(const engine::Component* component) {
  // A static empty string lets the function return a reference that outlives the call when there
  // is no parent.
  static const std::string none;
  if (component == nullptr || component->sceneObject() == nullptr) return none;
  engine::Transform* parent = component->sceneObject()->transform().parent();
  return parent != nullptr ? parent->sceneObject()->name() : none;
}

}  // namespace

int ComponentUtil::getColorIndex(const engine::Component* component) {
  const std::string& name = ParentName(component);
  // Digits are tried in ascending order, not by their place in the name: "Elevator_startPoint_3"
  // gives 3, but a name containing "21" gives 1.
  for (int i = 1; i <= 4; ++i) {
    if (Contains(name, std::to_string(i).c_str())) return i;
  }
  return 1;
}

bool ComponentUtil::isParentBlue(const engine::Component* component) {
  return Contains(ParentName(component), "Blue");
}

bool ComponentUtil::isBlue(const engine::SceneObject* object) {
  return object != nullptr && Contains(object->name(), "Blue");
}

bool ComponentUtil::isRed(const engine::SceneObject* object) {
  return object != nullptr && Contains(object->name(), "Red");
}

bool ComponentUtil::collIsNowPlayer(const engine::SceneObject* object) {
  if (object == nullptr) return false;
  Log::Info("石头碰到主角名字：" + object->name());
  return (Contains(object->name(), "Red") && PlayerDataManger::NowCtrPlayer == 1) ||
         (Contains(object->name(), "Blue") && PlayerDataManger::NowCtrPlayer == 2);
}

bool ComponentUtil::checkLayerInWhat(const engine::SceneObject* object, std::int32_t mask) {
  if (object == nullptr) return false;
  // The & 31 keeps the shift within 32 bits, so layer 35 would test bit 3. For layer 31 the masked
  // result is negative as a signed number, which is why the > 0 test rejects it.
  const std::uint32_t bit = 1u << (static_cast<std::uint32_t>(object->layer()) & 31u);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(mask) & bit) > 0;
}

engine::Vector3 ComponentUtil::getRebornPosition(engine::Vector3 p) {
  const auto& list = ComponentManage::Instance()->rebornList;
  if (list.empty()) return p;
  float best = FLT_MAX;
  engine::Vector3 chosen = p;
  for (const engine::Vector3& c : list) {
    const float dx = c.x - p.x, dy = c.y - p.y, dz = c.z - p.z;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    // The strict comparison keeps the earlier checkpoint when two are equally near.
    if (d < best) {
      best = d;
      chosen = c;
    }
  }
  return {chosen.x, chosen.y, p.z};
}

void ComponentUtil::GoNextLevel() {
  PlayerDataManger* data = PlayerDataManger::Instance();
  SuperDataSdk::DataAPI(APIstatEvent::show_game_success, std::to_string(data->NowUseLevel()));
  // Read before either level number changes, because it is needed again below. Winning level 5
  // with progress at 5 moves both to 6; replaying level 3 moves on to 4 and leaves progress at 5.
  const bool frontier = data->NowUseLevel() == data->GameLevel();
  if (frontier) {
    data->SetGameLevel(data->GameLevel() + 1);
    data->SetNowUseLevel(data->GameLevel());
  } else {
    data->SetNowUseLevel(data->NowUseLevel() + 1);
  }
  if (data->NowUseLevel() > PlayerDataManger::MaxLevel) {
    if (frontier) {
      // Holds progress at one past the last level, the value that means all levels are won. A
      // replay of the last level also ends on the main screen but skips this block.
      data->SetGameLevel(PlayerDataManger::MaxLevel + 1);
      engine::Settings::Instance().SetInt("hadGoMaxLevel", 1);
    }
    UGUI::CUIManager* ui = UGUI::CUIManager::Instance();
    if (ui != nullptr) {
      ui->OpenForm(UGUI::UIFormName::MainForm, false, true, false);
      ui->CloseForm(UGUI::UIFormName::GamePlay);
    }
    return;
  }
  GameMange::Instance()->SpwanLevel();
}

bool ComponentUtil::isAllKeyGet() { return PlayerDataManger::BlueKeyGet && PlayerDataManger::RedKeyGet; }
