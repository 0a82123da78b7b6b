/*
 * Turns the named points of a placed level into live components. ComponentRegist must have filled
 * the registry first, since a name without an entry spawns nothing and logs an error.
 * SpwanComponent then clears the previous level's lists, groups the points by name, spawns and
 * numbers their components, and opens them as a batch. Rewards follow with the same numbering,
 * then the checkpoint positions. Levers, doors and the like can afterwards find points by name and
 * components by key.
 */
#include "game/level/component_manage.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "content/ui_res/resource_manager.h"
#include "core/data/key_name.h"
#include "core/data/player_data_manger.h"
#include "core/log/game_log.h"
#include "engine/physics/colliders.h"
#include "engine/scene/scene_object.h"
#include "game/level/component_base.h"

namespace {

std::unique_ptr<ComponentManage>& Slot() {
  static std::unique_ptr<ComponentManage> instance;
  return instance;
}

// The point's box collider is only for the level editor.
void DisablePointCollider(engine::SceneObject* point) {
  if (auto* box = point->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
}

using PointLists = core::OrderedMap<std::string, std::vector<engine::Ref<engine::SceneObject>>>;

// Groups the children by name, names in order of first appearance and points in child order: three
// children called "coin" give one entry with three points. It appends to the map, so callers clear
// it beforehand.
void CollectPoints(engine::SceneObject* parent, PointLists& into, const char* logPrefix) {
  for (std::size_t i = 0; i < parent->childCount(); ++i) {
    engine::SceneObject* point = parent->GetChild(i);
    DisablePointCollider(point);
    Log::Info(logPrefix + point->name());
    auto it = into.find(point->name());
    if (it == into.end()) it = into.emplace(point->name()).first;
    it->second.emplace_back(point);
  }
}

}  // namespace

ComponentManage* ComponentManage::Instance() {
  if (!Slot()) Slot() = std::make_unique<ComponentManage>();
  return Slot().get();
}

// The next Instance() call builds a new object with an empty registry, so ComponentRegist has to
// run again before a level is assembled.
void ComponentManage::ResetInstance() { Slot().reset(); }

void ComponentManage::ComponentRegist() {
  // Several names may share one template: the three river names use one path, and gate blocks 1
  // and 3 share another. The overPoint rows have an empty path, which keeps them registered while
  // nothing is spawned on them.
  const std::pair<const char*, const char*> rows[] = {
      {KeyName::StartPoint_redMan, KeyName::StartPoint_redMan_path},
      {KeyName::StartPoint_blueMan, KeyName::StartPoint_blueMan_path},
      {KeyName::Door_blueMan, KeyName::Door_blueMan_path},
      {KeyName::Door_redMan, KeyName::Door_redMan_path},
      {KeyName::Elevator_controlStick_1, KeyName::Elevator_controlStick_1_path},
      {KeyName::Elevator_startPoint_1, KeyName::Elevator_startPoint_1_path},
      {KeyName::Elevator_overPoint_1, ""},
      {KeyName::Elevator_controlStick_2, KeyName::Elevator_controlStick_2_path},
      {KeyName::Elevator_startPoint_2, KeyName::Elevator_startPoint_2_path},
      {KeyName::Elevator_overPoint_2, ""},
      {KeyName::Elevator_controlStick_3, KeyName::Elevator_controlStick_3_path},
      {KeyName::Elevator_startPoint_3, KeyName::Elevator_startPoint_3_path},
      {KeyName::Elevator_overPoint_3, ""},
      {KeyName::Elevator_controlStick_4, KeyName::Elevator_controlStick_4_path},
      {KeyName::Elevator_startPoint_4, KeyName::Elevator_startPoint_4_path},
      {KeyName::Elevator_overPoint_4, ""},
      {KeyName::river_red, KeyName::river_water_Path},
      {KeyName::river_blue, KeyName::river_water_Path},
      {KeyName::river_black, KeyName::river_water_Path},
      {KeyName::Block_Stick_left_1, KeyName::Block_Stick_left_Path},
      {KeyName::Block_Stick_left_2, KeyName::Block_Stick_left_2_Path},
      {KeyName::Block_Stick_left_3, KeyName::Block_Stick_left_3_Path},
      {KeyName::Block_Stick_left_4, KeyName::Block_Stick_left_4_Path},
      {KeyName::Block_Stick_right_1, KeyName::Block_Stick_right_Path},
      {KeyName::Block_Stick_right_2, KeyName::Block_Stick_right_2_Path},
      {KeyName::Block_Stick_right_3, KeyName::Block_Stick_right_3_Path},
      {KeyName::Block_Stick_right_4, KeyName::Block_Stick_right_4_Path},
      {KeyName::Block_startPoint_1, KeyName::Block_1_path},
      {KeyName::Block_overPoint_1, ""},
      {KeyName::Block_startPoint_2, KeyName::Block_2_path},
      {KeyName::Block_overPoint_2, ""},
      {KeyName::Block_startPoint_3, KeyName::Block_1_path},
      {KeyName::Block_overPoint_3, ""},
      {KeyName::Block_startPoint_4, KeyName::Block_2_path},
      {KeyName::Block_overPoint_4, ""},
      {KeyName::Wheel_Point, KeyName::Wheel_Path},
      {KeyName::StonePoint, KeyName::StonePoint_Path},
      {KeyName::MagnetPoint, KeyName::MagnetPoint_Path},
      {KeyName::RedKeyPoint, KeyName::RedKeyPoint_Path},
      {KeyName::BlueKeyPoint, KeyName::BlueKeyPoint_Path},
      {KeyName::coin, KeyName::coin_path},
  };
  // Assigning over an existing entry makes a repeated call write the same values again instead of
  // adding duplicates.
  for (const auto& [name, path] : rows) AllComponentDict.insert_or_assign(name, std::string(path));
}

void ComponentManage::SpawnOnPoints(const std::string& name,
                                    const std::vector<engine::Ref<engine::SceneObject>>& points,
                                    std::vector<engine::Ref<ComponentBase>>& list, bool logSpawn) {
  auto reg = AllComponentDict.find(name);
  if (reg == AllComponentDict.end()) {
    Log::Error("组件:" + name + "==没有注册");
    return;
  }
  const std::string& path = reg->second;
  // Tested after the registry lookup, so a marker returns quietly while an unknown name is logged
  // as an error.
  if (path.empty()) return;  // a travel end marker
  for (const auto& ref : points) {
    engine::SceneObject* point = ref.Get();
    if (point == nullptr) continue;
    engine::SceneObject* instance = ResourceManager::Instance()->Load(path, point, true);
    if (instance == nullptr) continue;  // the resource manager has logged the missing template
    // Components know one another by their template's name ("Player_Red"), not a copy's.
    if (const std::string& n = instance->name(); n.size() > 7 && n.compare(n.size() - 7, 7, "(Clone)") == 0) {
      // "(Clone)" is 7 characters long: "Player_Red(Clone)" has 17, so the first 10 are kept. The
      // size test above also prevents a name from being cut down to nothing.
      instance->SetName(n.substr(0, n.size() - 7));
    }
    // Puts the instance exactly on its point, whatever offset or scale the template was saved
    // with.
    instance->transform().SetLocalPosition({0, 0, 0});
    instance->transform().SetLocalScale({1, 1, 1});
    auto* component = instance->GetComponent<ComponentBase>();
    if (component == nullptr) {
      Log::Error("组件:" + path + "==没有组件脚本");
      continue;
    }
    // Raised only once a component has been found, so failed loads leave no gaps in the numbers.
    // Because it is raised before use, the first component gets 1; a coin spawned as number 12
    // gets the key "coin_12".
    hadSpwanId += 1;
    list.emplace_back(component);
    if (logSpawn) Log::Info("生成组件：" + path);
    component->ComponentId = hadSpwanId;
    component->ComponentKey = name + "_" + std::to_string(hadSpwanId);
    AllSpwanComponent[component->ComponentKey] = engine::Ref<ComponentBase>(component);
  }
}

void ComponentManage::SpwanComponent(engine::SceneObject* level) {
  ComponteBaseList.clear();
  AllSpwanComponent.clear();
  hadSpwanId = 0;
  GetLevelKeyPoint(level);
  for (const auto& [name, points] : LevelKeyPointDic) SpawnOnPoints(name, points, ComponteBaseList, true);
  // Opening waits until the whole batch exists, so an OnOpen may look up other components by point
  // or key. The loop walks a copy, which stays valid if an OnOpen changes the list, and a
  // reference that no longer resolves is skipped.
  for (const auto& ref : std::vector<engine::Ref<ComponentBase>>(ComponteBaseList)) {
    if (ComponentBase* c = ref.Get()) c->OnOpen();
  }
  // Rewards come after the first batch has been opened and continue its count: if that batch ended
  // at 20, the first reward is 21. An OnOpen of the first batch therefore can't find them yet.
  SpwanRewardCompone(level);
  getRebornPointList(level);
  PlayerDataManger::Instance()->getPlayer();
}

void ComponentManage::GetLevelKeyPoint(engine::SceneObject* level) {
  // Cleared before the lookup, so a level without "keyPoint" ends with no points rather than those
  // of the level before.
  LevelKeyPointDic.clear();
  engine::SceneObject* keyPoint = level != nullptr ? level->Find("keyPoint") : nullptr;
  if (keyPoint == nullptr) return;
  CollectPoints(keyPoint, LevelKeyPointDic, "组件点的名字：");
}

void ComponentManage::GetRewardKeyPoint(engine::SceneObject* level) {
  rewardPointDic.clear();
  engine::SceneObject* rewardPoint = level != nullptr ? level->Find("rewardPoint") : nullptr;
  if (rewardPoint == nullptr) return;
  CollectPoints(rewardPoint, rewardPointDic, "奖励组件点的名字：");
  Log::Info("奖励组件点的个数：" + std::to_string(rewardPointDic.size()));
}

void ComponentManage::SpwanRewardCompone(engine::SceneObject* level) {
  RewardComponteBaseList.clear();
  GetRewardKeyPoint(level);
  // Reward names are spawned in sorted order, so their numbers and keys don't depend on how the
  // names are ordered in the level. Points that share a name still keep their child order.
  std::vector<std::string> names;
  for (const auto& entry : rewardPointDic) names.push_back(entry.first);
  std::sort(names.begin(), names.end());
  for (const auto& name : names) SpawnOnPoints(name, rewardPointDic.at(name), RewardComponteBaseList, false);
  for (const auto& ref : std::vector<engine::Ref<ComponentBase>>(RewardComponteBaseList)) {
    if (ComponentBase* c = ref.Get()) c->OnOpen();
  }
}

void ComponentManage::getRebornPointList(engine::SceneObject* level) {
  rebornList.clear();
  engine::SceneObject* checkPoint = level != nullptr ? level->Find("checkPoint") : nullptr;
  if (checkPoint == nullptr) return;
  for (std::size_t i = 0; i < checkPoint->childCount(); ++i) {
    // World positions are stored as plain values in child order; ComponentUtil::getRebornPosition
    // compares them with a world position and lets the earlier one win a tie.
    rebornList.push_back(checkPoint->GetChild(i)->transform().position());
  }
}

// Distinguishes two cases: nullopt means the level never had the name, while an empty vector means
// it had points but none of them resolves any more.
std::optional<std::vector<engine::SceneObject*>> ComponentManage::GetComponentPoint(const std::string& name) const {
  auto it = LevelKeyPointDic.find(name);
  if (it == LevelKeyPointDic.end()) {
    Log::Error("这个组件点字典中不存在：" + name);
    return std::nullopt;
  }
  std::vector<engine::SceneObject*> points;
  for (const auto& ref : it->second) {
    if (engine::SceneObject* p = ref.Get()) points.push_back(p);
  }
  return points;
}

ComponentBase* ComponentManage::GetComponent(const std::string& key) const {
  auto it = AllSpwanComponent.find(key);
  if (it == AllSpwanComponent.end()) {
    Log::Error("这个生成的组件字典中不存在：" + key);
    return nullptr;
  }
  // The result may be null here too, without an error line, when the key is known but its
  // reference no longer resolves.
  return it->second.Get();
}
