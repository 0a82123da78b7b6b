#include "game/camera/camera_types.h"

namespace game {

void RegisterCameraTypes() {}

}  // namespace game
