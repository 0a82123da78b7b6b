/*
 * Runs the registration function of each game area in one fixed sequence, so that a single call
 * covers them. A new area needs both its header here and its call in RegisterGameTypes.
 */
#include "game/game_types.h"

#include "game/audio/audio_types.h"
#include "game/level/level_types.h"
#include "game/camera/camera_types.h"
#include "game/effects/effects_types.h"
#include "game/player/player_types.h"
#include "game/hud/hud_types.h"
#include "game/screens/screens_types.h"
#include "game/components/components_types.h"
#include "game/mechanisms/mechanisms_types.h"
#include "game/demo/demo_types.h"

namespace game {

void RegisterGameTypes() {
  RegisterAudioTypes();
  RegisterLevelTypes();
  RegisterCameraTypes();
  RegisterEffectsTypes();
  RegisterPlayerTypes();
  RegisterHudTypes();
  RegisterScreensTypes();
  RegisterComponentsTypes();
  RegisterMechanismsTypes();
  RegisterDemoTypes();
}

}  // namespace game
