#pragma once
// Registers the start-up state and the screens' forms.

namespace game {

void RegisterScreensTypes();

}  // namespace game
