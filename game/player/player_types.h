#pragma once
// Registers the two characters and their sensing.

namespace game {

void RegisterPlayerTypes();

}  // namespace game
