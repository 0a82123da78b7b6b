/*
 * Passes the registration call on to the one camera component.
 */
#include "game/camera/camera_types.h"

#include "game/camera/camera_ctrl.h"

namespace game {

void RegisterCameraTypes() { CameraCtrl::Register(); }

}  // namespace game
