#include "engine/effects/effects_step.h"

#include <vector>

#include "engine/render/renderer_component.h"
#include "engine/time/time.h"

namespace engine {

void StepEffects() {
  const float dt = Time::deltaTime();
  // Copied: nothing here should change the list, but a step must not trip over it if so.
  const std::vector<RendererComponent*> live = RendererComponent::Live();
  for (RendererComponent* r : live) r->Simulate(dt);
}

}  // namespace engine
