#include "game/level/level_types.h"

namespace game {

void RegisterLevelTypes() {}

}  // namespace game
