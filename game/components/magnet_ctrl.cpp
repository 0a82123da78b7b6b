/*
 * Turns a character's touch into a rewarded-advertisement request and a reported reward into the
 * magnet effect. The callbacks hold only a handle to the component: success runs the grant, while
 * the closing callback just reopens the magnet to contacts. adPending_ and granted_ together
 * decide whether a contact may ask.
 */
#include "game/components/magnet_ctrl.h"

#include <cstdint>
#include <string>

#include "core/bridge/super_sdk.h"
#include "core/data/key_name.h"
#include "core/data/player_data_manger.h"
#include "core/event/event_dispatcher.h"
#include "core/log/game_log.h"
#include "engine/physics/colliders.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"
#include "game/components/add_magnet_time.h"

void MagnetCtrl::Register() { engine::RegisterComponentType<MagnetCtrl>("MagnetCtrl"); }

void MagnetCtrl::OnOpen() {
  ComponentBase::OnOpen();
  position = transform()->position();
}

void MagnetCtrl::OnTriggerEnter2D(engine::Collider2D* other) {
  if (other == nullptr || other->sceneObject() == nullptr) return;
  if (other->sceneObject()->name().find("Player") == std::string::npos) return;
  if (adPending_ || granted_) return;
  EventDispatcher::Dispatch(KeyName::KeyRestore, {}, "");
  // Set before the request, so a callback that runs inside the call has the last word on the flag.
  adPending_ = true;
  // The result may come after the level was replaced: the handle then reads null and the
  // reward finds no magnet to grant.
  const engine::Ref<MagnetCtrl> self(this);
  SuperSdk::ShowRewardADOrGrant(
      eEntranceType::add_strength_ads,
      [self] {
        if (MagnetCtrl* magnet = self.Get()) magnet->getMagnetRewardSucc();
      },
      [self](bool fromAd, std::int32_t rewardCount) {
        if (MagnetCtrl* magnet = self.Get()) magnet->adPending_ = false;
        Log::Info(std::string("广告回调  arg1：") + (fromAd ? "True" : "False") + "--arg2:" +
                  std::to_string(rewardCount));
      });
}

void MagnetCtrl::getMagnetRewardSucc() {
  if (granted_) return;
  // Marked before the dispatch below, so a listener that leads back here returns at once.
  granted_ = true;
  adPending_ = false;
  // Switched on ahead of the message, so "GetMagnet" listeners already read it as true.
  PlayerDataManger::MagnetActive = true;
  EventDispatcher::Dispatch(KeyName::GetMagnet, position, "");
  engine::Destroy(sceneObject());
  AddMagnetTime::Instance()->CheckCountdown();
}
