/*
 * Multiplies the effect's current values in place, keeping no originals, so each scale change
 * depends on prevScale matching what those values already carry. OnGet sets that baseline once per
 * loan, before the first change.
 */
#include "ui/form/particle_scaler.h"

#include "engine/effects/particle_system.h"
#include "engine/effects/trail_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace UGUI {

void ParticleScaler::OnGet() {
  if (m_gotten) return;
  m_gotten = true;
  prevScale = initScale = particleScale;
  // A scaler added by code carries its scale relative to an unscaled effect.
  if (particleScale != 1 && scriptGenerated) {
    // With particleScale 2, a baseline of 2 would make the check return without scaling.
    prevScale = 1;
    CheckAndApplyScale();
  }
}

void ParticleScaler::CheckAndApplyScale() {
  if (particleScale == prevScale || !(particleScale > 0)) return;
  if (alsoScaleGameobject) sceneObject()->transform().SetLocalScale({particleScale, particleScale, particleScale});
  // From 2 down to 1 the factor is 0.5, halving values doubled earlier.
  const float f = particleScale / prevScale;
  for (auto* ps : sceneObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    ps->startSpeed = ps->startSpeed * f;
    ps->startSize = ps->startSize * f;
    ps->gravityModifier *= f;
    ps->Stop(false);
    ps->Play(false);
  }
  for (auto* trail : sceneObject()->GetComponentsInChildren<engine::TrailRenderer>(true)) {
    trail->startWidth *= f;
    trail->endWidth *= f;
  }
  prevScale = particleScale;
}

void ParticleScaler::RevertApplyScale() {
  particleScale = initScale;
  CheckAndApplyScale();
}

}  // namespace UGUI
