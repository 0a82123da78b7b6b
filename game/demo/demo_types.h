#pragma once
// Registers the demonstration components (placed by nothing in the game).

namespace game {

void RegisterDemoTypes();

}  // namespace game
