#pragma once
// The composition of the game's framework: the ten framework singletons, created at
// start-up and destroyed at quit in their fixed orders, and the form manager's passes.

namespace app {

void ComposeGameSystem();

}  // namespace app
