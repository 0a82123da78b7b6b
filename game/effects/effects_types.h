#pragma once
// Registers the characters' particle effects.

namespace game {

void RegisterEffectsTypes();

}  // namespace game
