#pragma once
// ComponentManage: the component registry (point name -> component template) and the
// assembly of a placed level: a component under every named point of "keyPoint", opened
// in spawn order once all exist, then the coins of "rewardPoint", then the checkpoints.
// After assembly the component spawned on a point is that point's child 0.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/container/ordered_map.h"
#include "engine/scene/math_types.h"
#include "engine/scene/ref.h"

namespace engine {
class SceneObject;
}
class ComponentBase;

class ComponentManage {
 public:
  static ComponentManage* Instance();
  // Drops the instance (tests).
  static void ResetInstance();

  // Fills the registry; a second call changes nothing.
  void ComponentRegist();
  void SpwanComponent(engine::SceneObject* level);

  // The points of that name under "keyPoint", in child order; null (and an error line)
  // when the level has no point of that name.
  std::optional<std::vector<engine::SceneObject*>> GetComponentPoint(const std::string& name) const;
  // The spawned component with that key, or null (and an error line).
  ComponentBase* GetComponent(const std::string& key) const;

  // point name -> template path; an empty path marks a travel end marker.
  core::OrderedMap<std::string, std::string> AllComponentDict;
  std::vector<engine::Vector3> rebornList;

  // The last assembled level.
  core::OrderedMap<std::string, std::vector<engine::Ref<engine::SceneObject>>> LevelKeyPointDic;
  core::OrderedMap<std::string, std::vector<engine::Ref<engine::SceneObject>>> rewardPointDic;
  std::vector<engine::Ref<ComponentBase>> ComponteBaseList;
  std::vector<engine::Ref<ComponentBase>> RewardComponteBaseList;
  std::map<std::string, engine::Ref<ComponentBase>> AllSpwanComponent;
  int hadSpwanId = 0;

 private:
  void GetLevelKeyPoint(engine::SceneObject* level);
  void SpwanRewardCompone(engine::SceneObject* level);
  void GetRewardKeyPoint(engine::SceneObject* level);
  void getRebornPointList(engine::SceneObject* level);
  // Creates the registered component under each point of the name; false when the name
  // gets none.
  void SpawnOnPoints(const std::string& name, const std::vector<engine::Ref<engine::SceneObject>>& points,
                     std::vector<engine::Ref<ComponentBase>>& list, bool logSpawn);
};
