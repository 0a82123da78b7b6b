#include "game/player/player_types.h"

namespace game {

void RegisterPlayerTypes() {}

}  // namespace game
