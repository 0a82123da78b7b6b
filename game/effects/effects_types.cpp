#include "game/effects/effects_types.h"

namespace game {

void RegisterEffectsTypes() {}

}  // namespace game
