#pragma once
// The game layer's part of start-up: its scene components and game states for the
// registries, and the registration points of the lower layers it fills in. Called at
// start-up by the composition after ui::RegisterUiTypes and before the first scene loads;
// calling it again is harmless.

namespace game {

void RegisterGameTypes();

}  // namespace game
