#pragma once
// Registers the in-level form, its fly-ins and the first scene's play-time behaviour.

namespace game {

void RegisterHudTypes();

}  // namespace game
