#pragma once
// Registers the level camera.

namespace game {

void RegisterCameraTypes();

}  // namespace game
