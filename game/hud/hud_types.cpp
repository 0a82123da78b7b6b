#include "game/hud/hud_types.h"

namespace game {

void RegisterHudTypes() {}

}  // namespace game
