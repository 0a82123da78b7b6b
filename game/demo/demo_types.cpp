/*
 * Gathers the static Register calls of the demonstration components behind one function, so a
 * caller registers them together; a new demonstration type needs its own call here.
 */
#include "game/demo/demo_types.h"

#include "game/demo/base_camera_follow.h"
#include "game/demo/line.h"
#include "game/demo/orc_ctrl.h"
#include "game/demo/physics_object.h"
#include "game/demo/player_platformer_controller.h"
#include "game/demo/smooth_follow.h"
#include "game/demo/wave_effect.h"

namespace game {

void RegisterDemoTypes() {
  OrcCtrl::Register();
  BaseCameraFollow::Register();
  PhysicsObject::Register();
  SmoothFollow::Register();
  Line::Register();
  PlayerPlatformerController::Register();
  WaveEffect::Register();
}

}  // namespace game
