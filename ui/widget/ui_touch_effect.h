#pragma once
// UITouchEffect: a small ring of touch effects for a form. GetEffect hands out the next
// one (making up to maxEffectNum instances of effectTemplate, then reusing the oldest);
// each effect is switched off again a second after it was handed out.

#include <deque>
#include <vector>

#include "engine/effects/particle_system.h"
#include "engine/scene/ref.h"
#include "engine/template/field_codec.h"
#include "ui/form/ui_component.h"

namespace UGUI {

class UITouchEffect : public CUIComponent {
 public:
  static constexpr float kEffectLifetime = 1.0f;

  engine::TemplateRef effectTemplate;
  int maxEffectNum = 5;

  void Initialize(CUIForm* formScript) override;
  void CustomUpdate() override;
  void OnDisable() override;

  // The next effect, its object activated, for the caller to place and play; null
  // (logged) when no effect can be made.
  engine::ParticleSystem* GetEffect();

  int effectSpawnNum() const { return m_effectSpawnNum; }
  std::size_t effectsInPlay() const { return m_useEffects.size(); }

 private:
  std::vector<engine::Ref<engine::ParticleSystem>> m_effects;
  std::vector<float> m_effectPlayTime;
  int m_effectSpawnNum = 0;
  int m_effectPlayIndex = 0;
  std::deque<int> m_useEffects;
};

}  // namespace UGUI
