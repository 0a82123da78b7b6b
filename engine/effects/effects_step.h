#pragma once
// Advances every live particle system and trail by the frame's scaled delta. The drivers
// run it in the frame loop's tween slot, after the tweens, so trails follow tweened
// objects in the same frame.

namespace engine {

void StepEffects();

}  // namespace engine
