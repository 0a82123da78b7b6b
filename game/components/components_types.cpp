/*
 * Gathers the Register calls of the pick-ups, doors, water and stone in one function, so a caller
 * needs one call; a new component type needs its line here.
 */
#include "game/components/components_types.h"

#include "game/components/coin_ctr.h"
#include "game/components/door_ctrl.h"
#include "game/components/door_leaf_mask.h"
#include "game/components/key_ctrl.h"
#include "game/components/magnet_ctrl.h"
#include "game/components/stone_ctrl.h"
#include "game/components/water_ctrl.h"

namespace game {

void RegisterComponentsTypes() {
  KeyCtrl::Register();
  DoorCtrl::Register();
  DoorLeafMask::Register();
  WaterCtrl::Register();
  CoinCtr::Register();
  MagnetCtrl::Register();
  StoneCtrl::Register();
}

}  // namespace game
