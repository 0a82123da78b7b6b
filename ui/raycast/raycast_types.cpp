/*
 * Passes the registration on to each hit tester's own Register.
 */
#include "ui/raycast/raycast_types.h"

#include "ui/raycast/sgame_graphic_raycaster.h"

namespace ui {

void RegisterRaycastTypes() {
  SGameGraphicRaycaster::Register();
  GameGraphicRaycaster::Register();
}

}  // namespace ui
