/*
 * Keeps a pool of particle effects that is filled on demand and then reused in a circle. m_effects
 * holds the instances, m_effectPlayTime the time each was last handed out, and m_useEffects the
 * indices in play, oldest first. GetEffect appends to that queue, while CustomUpdate and OnDisable
 * take from its front. Initialize must run first, since it sizes the pool.
 */
#include "ui/widget/ui_touch_effect.h"

#include <algorithm>

#include "core/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/template/template.h"
#include "engine/time/time.h"

namespace UGUI {

void UITouchEffect::Initialize(CUIForm* formScript) {
  if (m_isInitialized) return;
  m_customUpdateFlags |= eUpdate;
  // A negative maximum becomes 0, which leaves the pool empty and makes GetEffect return null.
  const auto n = static_cast<std::size_t>(std::max(maxEffectNum, 0));
  m_effects.assign(n, {});
  m_effectPlayTime.assign(n, 0);
  m_useEffects.clear();
  m_effectSpawnNum = 0;
  m_effectPlayIndex = 0;
  CUIComponent::Initialize(formScript);
}

engine::ParticleSystem* UITouchEffect::GetEffect() {
  if (m_effects.empty()) return nullptr;
  // While there is room, a new instance is made even if older ones are idle.
  if (m_effectSpawnNum < static_cast<int>(m_effects.size())) {
    engine::SceneObject* instance = engine::Instantiate(effectTemplate.path);
    if (!instance) return nullptr;
    instance->transform().SetParent(&sceneObject()->transform(), true);
    auto* effect = instance->GetComponentInChildren<engine::ParticleSystem>(true);
    if (!effect) {
      LOG::Error("UITouchEffect: 特效模板没有粒子系统 " + effectTemplate.path, false);
      engine::Destroy(instance);
      return nullptr;
    }
    m_effects[static_cast<std::size_t>(m_effectSpawnNum)] = effect;
    ++m_effectSpawnNum;
  }
  // With five effects, the index after 4 wraps to 0. Queue and index advance in the same circular
  // order, so the entry dropped below is the one about to be handed out again.
  if (m_effectPlayIndex >= m_effectSpawnNum) m_effectPlayIndex = 0;
  // Every effect in play: the oldest is taken over while it still runs.
  if (static_cast<int>(m_useEffects.size()) >= m_effectSpawnNum) m_useEffects.pop_front();
  const int index = m_effectPlayIndex++;
  m_useEffects.push_back(index);
  m_effectPlayTime[static_cast<std::size_t>(index)] = engine::Time::time();
  engine::ParticleSystem* effect = m_effects[static_cast<std::size_t>(index)].Get();
  if (effect) effect->sceneObject()->SetActive(true);
  return effect;
}

void UITouchEffect::CustomUpdate() {
  CUIComponent::CustomUpdate();
  const float now = engine::Time::time();
  while (!m_useEffects.empty()) {
    const auto index = static_cast<std::size_t>(m_useEffects.front());
    // Entries are in hand-out order, so the first one still young enough ends the search.
    if (now - m_effectPlayTime[index] < kEffectLifetime) break;
    if (engine::ParticleSystem* effect = m_effects[index].Get()) effect->sceneObject()->SetActive(false);
    m_useEffects.pop_front();
  }
}

void UITouchEffect::OnDisable() {
  while (!m_useEffects.empty()) {
    const auto index = static_cast<std::size_t>(m_useEffects.front());
    if (engine::ParticleSystem* effect = m_effects[index].Get()) effect->sceneObject()->SetActive(false);
    m_useEffects.pop_front();
  }
}

}  // namespace UGUI
