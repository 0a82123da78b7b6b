#pragma once
// PlayerPlatformerController: a keyboard-driven character on the kinematic platformer
// layer. Only the selected character (PlayerDataManger::NowCtrPlayer equal to its colour)
// reads the keyboard: R and B select red or blue, the "Horizontal" axis walks it at up to
// maxSpeed, "Jump" takes off from the ground, and letting go of it while rising slows the
// rise a little. A character that is not selected stands still and only falls. Every one
// faces the way it walks and gives its animation "grounded" and "velocityX" (the share of
// maxSpeed). Nothing in the game places it.

#include "engine/scene/ref.h"
#include "game/demo/physics_object.h"
#include "game/player/player_ctrl.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

class PlayerPlatformerController : public PhysicsObject {
 public:
  // "PlayerPlatformerController": playType, maxSpeed, jumpTakeOffSpeed.
  static void Register();

  ::playType playType = ::playType::red;
  float maxSpeed = 7;
  float jumpTakeOffSpeed = 7;

  void Awake() override;
  void ComputeVelocity() override;

 private:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::Animator> animator;
};
