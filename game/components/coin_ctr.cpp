/*
 * Collects a coin along one of two paths chosen by the magnet flag. With it off, a trigger contact
 * takes the coin; with it on, the physics step measures the distance to the selected character and
 * pulls the coin in. Both paths end in Successe.
 */
#include "game/components/coin_ctr.h"

#include "core/data/player_data_manger.h"
#include "engine/physics/colliders.h"
#include "engine/scene/math_types.h"
#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"
#include "game/audio/audio_manager.h"

using P = PlayerDataManger;

void CoinCtr::Register() { engine::RegisterComponentType<CoinCtr>("CoinCtr"); }

void CoinCtr::OnOpen() { GoldMove = false; }

void CoinCtr::OnClose() {}

void CoinCtr::FixedUpdate() {
  if (taken_ || !P::MagnetActive) return;
  P* data = P::Instance();
  // Chosen anew in each step, so switching characters redirects a coin already in flight.
  target = P::NowCtrPlayer == 1 ? data->redPlayer : data->bluePlayer;
  ChackDistance();
  if (!GoldMove) return;
  engine::SceneObject* t = target.Get();
  if (t == nullptr) return;
  const engine::Vector3 aim = t->transform().position() + engine::Vector3{kAimOffsetX, kAimOffsetY, 0};
  // At 0.15 a coin 200 away moves 30, then 25.5, and so on. The steps keep shrinking, so arrival
  // is a radius and not an exact hit.
  const engine::Vector3 now = engine::Vector3::Lerp(transform()->position(), aim, moveSpeed);
  transform()->SetPosition(now);
  if (engine::Vector3::Distance(now, aim) <= kArriveDistance) {
    target = nullptr;
    GoldMove = false;
    Successe();
  }
}

void CoinCtr::ChackDistance() {
  engine::SceneObject* t = target.Get();
  if (t == nullptr) return;
  GoldMove = engine::Vector3::Distance(transform()->position(), t->transform().position()) <=
             static_cast<float>(magDistance);
}

void CoinCtr::OnTriggerEnter2D(engine::Collider2D* other) {
  if (P::MagnetActive || other == nullptr || other->sceneObject() == nullptr) return;
  if (!other->sceneObject()->CompareTag("Player")) return;
  Successe();
}

void CoinCtr::Successe() {
  if (taken_) return;
  taken_ = true;
  AudioManager::Instance()->PlayTones(AudioTones::coin_get, 1, false);
  engine::Destroy(sceneObject());
  P* data = P::Instance();
  data->SetGoldNumber(data->GoldNumber() + 1);
}
