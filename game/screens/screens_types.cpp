#include "game/screens/screens_types.h"

namespace game {

void RegisterScreensTypes() {}

}  // namespace game
