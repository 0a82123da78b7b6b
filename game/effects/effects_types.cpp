/*
 * Passes the registration call on to EffectClean, which registers its own field.
 */
#include "game/effects/effects_types.h"

#include "game/effects/effect_clean.h"

namespace game {

void RegisterEffectsTypes() { EffectClean::Register(); }

}  // namespace game
