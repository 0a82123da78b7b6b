/*
 * Keeps one process-wide composition in a function-local static; it reads as empty until
 * SetComposition replaces it whole.
 */
#include "core/framework/game_system_composition.h"

namespace Framework {

namespace {
GameSystemComposition& Stored() {
  static GameSystemComposition composition;
  return composition;
}
}  // namespace

void GameSystem::SetComposition(GameSystemComposition composition) { Stored() = std::move(composition); }

const GameSystemComposition& GameSystem::Composition() { return Stored(); }

}  // namespace Framework
