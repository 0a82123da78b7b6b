#pragma once
// Elevator_startPoint_1_Ctrl: an elevator platform. It travels in a straight line between
// the level's "Elevator_startPoint_N" and "Elevator_overPoint_N" at a fixed speed, as its
// switches command (ToDo), and tells the characters touching it whether it stands away
// from its start, so that they ride along (PlayerCtrl::movePrefabIsMove). N is the number
// after the last "_" of its point's name; the point's parameter string is "height_width".
// It is the one level component that "CleanComponent" does not remove.

#include "engine/scene/math_types.h"
#include "engine/scene/ref.h"
#include "game/level/component_base.h"

namespace engine {
class Collision2D;
class SceneObject;
class SpriteRenderer;
}  // namespace engine
class PlayerCtrl;

class Elevator_startPoint_1_Ctrl : public ComponentBase {
 public:
  static void Register();

  // A character while it touches the platform.
  struct PlayerProp {
    engine::Ref<PlayerCtrl> playCtr;
  };

  engine::Ref<engine::SceneObject> perentPoit;
  engine::Ref<engine::SceneObject> StartPoint;
  engine::Ref<engine::SceneObject> overPoint;
  engine::Ref<engine::SpriteRenderer> SpriteImage;
  // true: heading for the over point; false: for the start point.
  bool isMoving = false;
  // Distances per physics step.
  float UpMoveSpeed = 0;
  float DownMoveSpeed = 0;
  engine::Vector3 prePosition;
  // Made with the platform.
  PlayerProp redPlayerProp;
  PlayerProp bluePlayerProp;

  void OnOpen() override;
  void ToDo(bool isEnter) override;
  void OnClose() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(engine::Collision2D* collision) override;
  void OnCollisionExit2D(engine::Collision2D* collision) override;

 protected:
  bool ListensToCleanComponent() const override { return false; }

 private:
  // The rider record for a colliding object's name, or null.
  PlayerProp* RecordFor(const engine::SceneObject* other);
};
