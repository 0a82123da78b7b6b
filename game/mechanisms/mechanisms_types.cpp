#include "game/mechanisms/mechanisms_types.h"

namespace game {

void RegisterMechanismsTypes() {}

}  // namespace game
