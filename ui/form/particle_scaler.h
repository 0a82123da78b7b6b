#pragma once
// ParticleScaler: scales the particle systems and trails below its object (speed, size,
// gravity; trail widths) to particleScale, relative to the scale already applied, once
// per change. Pool-aware: taking the object into use applies a scale set by code.

#include "core/pool/game_object_pool.h"
#include "engine/scene/component.h"

namespace UGUI {

class ParticleScaler : public engine::Behaviour, public IPooledBehaviour {
 public:
  float particleScale = 1;
  bool alsoScaleGameobject = true;
  float prevScale = 1;
  float initScale = 1;
  bool scriptGenerated = false;

  void OnCreate() override {}
  void OnGet() override;
  void OnRecycle() override { m_gotten = false; }
  void Start() override { OnGet(); }

  // Nothing when the scale is already applied or is not above 0.
  void CheckAndApplyScale();
  void RevertApplyScale();

  bool gotten() const { return m_gotten; }

 private:
  bool m_gotten = false;
};

}  // namespace UGUI
