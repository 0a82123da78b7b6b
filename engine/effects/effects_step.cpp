#include "engine/effects/effects_step.h"

#include <vector>

#include "engine/effects/particle_system.h"
#include "engine/effects/trail_renderer.h"
#include "engine/time/time.h"

namespace engine {

void StepEffects() {
  const float dt = Time::deltaTime();
  // Copied: nothing here should change the list, but a step must not trip over it if so.
  const std::vector<RendererComponent*> live = RendererComponent::Live();
  for (RendererComponent* r : live) {
    if (auto* p = dynamic_cast<ParticleSystem*>(r)) p->Simulate(dt);
    else if (auto* t = dynamic_cast<TrailRenderer*>(r)) t->Simulate(dt);
  }
}

}  // namespace engine
