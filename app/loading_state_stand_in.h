#pragma once
// The stand-in for the game's loading state, until the game layer brings its own.

namespace app {

// Marks "CLoadingState" (after the core's states); marking again is harmless.
void RegisterStandInStates();

}  // namespace app
