#include "game/demo/demo_types.h"

namespace game {

void RegisterDemoTypes() {}

}  // namespace game
