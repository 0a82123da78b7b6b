/*
 * Forwards to PlayerCtrl::Register, since one type serves both characters.
 */
#include "game/player/player_types.h"

#include "game/player/player_ctrl.h"

namespace game {

void RegisterPlayerTypes() { PlayerCtrl::Register(); }

}  // namespace game
