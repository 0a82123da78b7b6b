#pragma once
// Registers the in-level form and its fly-ins.

namespace game {

void RegisterHudTypes();

}  // namespace game
