#pragma once
// Registers elevators and their switches, levers and gate blocks, the pulley.

namespace game {

void RegisterMechanismsTypes();

}  // namespace game
