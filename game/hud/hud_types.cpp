/*
 * Enters the in-level form, its fly-in items and the minute counter in the engine's component
 * registry, each under its class name as a string.
 */
#include "game/hud/hud_types.h"

#include "engine/template/component_registry.h"
#include "game/hud/add_strength_anim.h"
#include "game/hud/effect_manager.h"
#include "game/hud/fly_items.h"
#include "game/hud/game_play_ctrl.h"
#include "game/hud/main_s.h"

namespace game {

void RegisterHudTypes() {
  engine::RegisterComponentType<MainS>("MainS");
  engine::RegisterComponentType<GamePlayCtrl>("GamePlayCtrl");
  // Each Field pairs a string with a member pointer; the compiler checks the member but not the
  // string, so a rename has to change both.
  engine::RegisterComponentType<EffectManager>("EffectManager", engine::Field("coinItem", &EffectManager::coinItem),
                                               engine::Field("keyItem", &EffectManager::keyItem),
                                               engine::Field("magnetItem", &EffectManager::magnetItem));
  engine::RegisterComponentType<KeyItemCtrl>("KeyItemCtrl", engine::Field("isBlue", &KeyItemCtrl::isBlue));
  engine::RegisterComponentType<MagnetItemCtrl>("MagnetItemCtrl");
  engine::RegisterComponentType<FlyItemCtrl>("FlyItemCtrl");
  engine::RegisterComponentType<AddStrengthItem>("AddStrengthItem");
}

}  // namespace game
