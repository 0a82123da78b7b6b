#pragma once
// Registers the level components' base and the level driver's hooks.

namespace game {

void RegisterLevelTypes();

}  // namespace game
