#include "game/components/components_types.h"

namespace game {

void RegisterComponentsTypes() {}

}  // namespace game
