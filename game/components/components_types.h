#pragma once
// Registers keys, doors, coins, the magnet, water and the stone.

namespace game {

void RegisterComponentsTypes();

}  // namespace game
