#pragma once
// Elevator_controlStickCtr: a pressure switch of elevator N (its point "Elevator_Switch_N").
// Any body that lands on it presses it and sends the elevator to its over point; when the
// last body leaves and the twin switch of the same name is free too, the elevator goes
// back. A switch without a twin never calls it back. The switch finds its elevator 300 ms
// after opening; until then presses only mark it pressed.

#include <vector>

#include "engine/scene/math_types.h"
#include "engine/scene/ref.h"
#include "game/level/component_base.h"

namespace engine {
class Collision2D;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

class Elevator_controlStickCtr : public ComponentBase {
 public:
  static void Register();

  // The base (not changed) and the top plate that sinks when pressed.
  engine::Ref<engine::SceneObject> ba;
  engine::Ref<engine::SceneObject> elevatorTop;
  engine::Ref<engine::SpriteRenderer> taiTop;
  // The top plate's world position at rest.
  engine::Vector3 rawPosition;
  // The elevator's component object, once found.
  engine::Ref<engine::SceneObject> selfCtrGo;
  // The twin switch's component object, or null.
  engine::Ref<engine::SceneObject> otherSw;
  // Bodies touching the switch; one entry per collision begun and not ended.
  std::vector<engine::Ref<engine::SceneObject>> EnterGo;
  bool isTriggerStay = false;

  // The twin exists and is not pressed.
  bool checkOtherSwOff() const;

  void OnOpen() override;
  void OnClose() override;
  void OnCollisionEnter2D(engine::Collision2D* collision) override;
  void OnCollisionExit2D(engine::Collision2D* collision) override;

 private:
  void SendToElevator(bool isEnter);
  void MoveTop(float y);
  int findTimer_ = 0;
};
