#pragma once
// BoardTriggerCtrl: the weight counter on a pulley board's trigger area ("TriggerColl").
// Every character or stone above the board counts once by its object's name; a stone
// stretches the area upwards so that what stands on it counts too.

#include <string>

#include <map>
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
}  // namespace engine

enum class ObjectBoardStatus : int { Above = 0, AboveExit = 1, Below = 2, None = 3 };

class BoardTriggerCtrl : public engine::Behaviour {
 public:
  static void Register();

  engine::Ref<engine::BoxCollider2D> triggerBoxCollider2D;
  std::map<std::string, ObjectBoardStatus> objectStatusDic;
  // The board's weight.
  int aboveNum = 0;

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

  // The object of that name is above the board now.
  bool IsAbove(const std::string& name) const;

 private:
  void Recount();
};
