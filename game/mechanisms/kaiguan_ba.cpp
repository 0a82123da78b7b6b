/*
 * Runs a lever whose handle swings between +50 and -50 degrees. Bazi forwards the handle's
 * contacts to Kaiguan_Ba, whose enter and exit handlers store the starting angle and the phase.
 * FixedUpdate then either pushes the handle or lets it settle, and both paths end a full swing in
 * CompleteThrow, which flips the lean and drives the gate. Angles are always computed as lastEuler
 * plus or minus an accumulated turn, so lastEuler must be taken afresh when a phase begins.
 */
#include "game/mechanisms/kaiguan_ba.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/data/player_data_manger.h"
#include "engine/physics/collision2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"
#include "engine/time/time.h"
#include "game/audio/audio_manager.h"
#include "game/level/component_util.h"
#include "game/mechanisms/mechanism_points.h"
#include "game/player/player_ctrl.h"

void Bazi::Register() { engine::RegisterComponentType<::Bazi>("Bazi"); }

void Bazi::Init(Kaiguan_Ba* lever) { kaiguan_BaCtri = lever; }

void Bazi::OnCollisionEnter2D(engine::Collision2D* collision) {
  if (Kaiguan_Ba* lever = kaiguan_BaCtri.Get()) lever->OnTrigerEnter(collision);
}

void Bazi::OnCollisionExit2D(engine::Collision2D* collision) {
  if (Kaiguan_Ba* lever = kaiguan_BaCtri.Get()) lever->OnTrigerExit(collision);
}

void Kaiguan_Ba::Register() {
  engine::RegisterComponentType<Kaiguan_Ba>("Kaiguan_Ba", engine::Field("laiGuanType", &Kaiguan_Ba::laiGuanType),
                                            engine::Field("Speed", &Kaiguan_Ba::Speed));
}

float Kaiguan_Ba::HandleAngle() const {
  engine::SceneObject* handle = BaziTr.Get();
  if (handle == nullptr) return 0;
  // Brings the engine's angle into a signed range, so that the comparisons with plus and minus
  // FirstRotion work: 310 becomes -50, and -190 becomes 170.
  float a = std::fmod(handle->transform().localEulerAngles().z, 360.0f);
  if (a < 0) a += 360;
  if (a > 180) a -= 360;
  return a;
}

void Kaiguan_Ba::SetHandleAngle(float degrees) {
  if (engine::SceneObject* handle = BaziTr.Get()) handle->transform().SetLocalEulerAngles({0, 0, degrees});
}

void Kaiguan_Ba::OnOpen() {
  ComponentBase::OnOpen();
  engine::SceneObject* self = sceneObject();
  BaziTr = self->Find("Bazi");
  BaJian = self->Find("Bazi/BaJian");
  if (engine::SceneObject* stand = self->Find("tiaizi")) Taizi = stand->GetComponent<engine::SpriteRenderer>();
  if (engine::SceneObject* handle = BaziTr.Get()) {
    Bazi = handle->GetComponent<engine::SpriteRenderer>();
    // Within this class the field Bazi hides the type of the same name, hence the leading colons.
    bazi = handle->GetComponent<::Bazi>();
  }

  Speed = 350;
  // Until this call the handle has no lever and its contacts are ignored.
  if (::Bazi* b = bazi.Get()) b->Init(this);
  Number = 0;
  isTuiDong = false;
  if (laiGuanType == KaiGuanType::Left) SetHandleAngle(FirstRotion);
  else if (laiGuanType == KaiGuanType::Right) SetHandleAngle(-FirstRotion);

  engine::SceneObject* point = self->parent();
  const std::string number = mechanisms::PartnerNumber(point != nullptr ? point->name() : std::string());
  selfCtrGo = mechanisms::FirstSpawned("Block_startPoint_" + number);

  const std::string n = std::to_string(ComponentUtil::getColorIndex(this));
  if (engine::SpriteRenderer* r = Taizi.Get()) r->SetSprite(engine::Sprite::Load("ComponentUI/dangban_" + n + "_tai_" + n));
  if (engine::SpriteRenderer* r = Bazi.Get()) r->SetSprite(engine::Sprite::Load("ComponentUI/dangban_" + n + "_ba_" + n));
}

void Kaiguan_Ba::OnClose() { ComponentBase::OnClose(); }

void Kaiguan_Ba::AddNumber() {
  if (engine::SceneObject* gate = selfCtrGo.Get()) {
    // Number is tested before it is raised, so the first throw sends true, the second false.
    if (auto* driven = gate->GetComponent<ComponentBase>()) driven->ToDo(Number % 2 == 0);
  }
  Number += 1;
  AudioManager::Instance()->PlayTones(AudioTones::block_stick, 1, false);
}

void Kaiguan_Ba::OnTrigerEnter(engine::Collision2D* collision) {
  engine::SceneObject* other = collision->gameObject();
  if (other == nullptr || other->tag() != "Player") return;
  playCtr = other->GetComponent<PlayerCtrl>();
  rotEuler = backRotEuler = 0;
  lastEuler = HandleAngle();
  const engine::SceneObject* tip = BaJian.Get();
  const float tipX = tip != nullptr ? tip->transform().position().x : sceneObject()->transform().position().x;
  // The character's side is judged from the handle's tip: with the tip at x 100 and the character
  // at 80 it is Left, which matches a handle leaning left.
  PlayerIsLR = tipX > other->transform().position().x ? KaiGuanType::Left : KaiGuanType::Right;
  isTuiDong = true;
  // Contact cancels any settling; a character who touches the handle without running just holds it
  // where it is.
  hadPromot = false;
}

void Kaiguan_Ba::OnTrigerExit(engine::Collision2D* /*collision*/) {
  isTuiDong = false;
  // The angle at release decides in Settle whether the handle springs back or falls over.
  lastEuler = HandleAngle();
  hadPromot = true;
  backRotEuler = 0;
}

void Kaiguan_Ba::FixedUpdate() {
  // Like every mechanism, the lever stands still while play is stopped.
  if (!PlayerDataManger::isPlayerCanMove) return;
  const PlayerCtrl* pusher = playCtr.Get();
  if (isTuiDong && pusher != nullptr && pusher->IsRun) Push();
  else if (hadPromot) Settle();
}

void Kaiguan_Ba::CompleteThrow() {
  laiGuanType = laiGuanType == KaiGuanType::Left ? KaiGuanType::Right : KaiGuanType::Left;
  // With no side set, neither Push nor Settle passes its first check, so the lever rests until a
  // character touches it again.
  PlayerIsLR = KaiGuanType::none;
  AddNumber();
}

void Kaiguan_Ba::Push() {
  if (PlayerIsLR != laiGuanType) return;
  const bool right = laiGuanType == KaiGuanType::Right;
  const float a = HandleAngle();
  // The end is noticed one step after the handle reaches it. At 350 degrees per second and a step
  // of 0.02 s, each step turns 7 degrees, so the 100 degrees from +50 to -50 take 15 steps and the
  // next one completes the throw.
  if (right ? a >= FirstRotion : a <= -FirstRotion) {
    isTuiDong = false;
    rotEuler = backRotEuler = 0;
    CompleteThrow();
    return;
  }
  rotEuler += engine::Time::fixedDeltaTime() * Speed;
  SetHandleAngle(right ? std::min(lastEuler + rotEuler, FirstRotion) : std::max(lastEuler - rotEuler, -FirstRotion));
}

void Kaiguan_Ba::Settle() {
  if (PlayerIsLR != laiGuanType) return;
  const bool left = laiGuanType == KaiGuanType::Left;
  const float a = HandleAngle();
  // Back at the resting angle: settling ends without a throw, and the gate is not touched.
  if (left ? a >= FirstRotion : a <= -FirstRotion) {
    SetHandleAngle(left ? FirstRotion : -FirstRotion);
    hadPromot = false;
    rotEuler = backRotEuler = 0;
    return;
  }
  backRotEuler += engine::Time::fixedDeltaTime() * BackSpeed;
  // Judged by the angle at release, not the current one, so the direction cannot change on the
  // way. For a left lean, release at 20 climbs back to 50, while release at 0 or -10 goes on to
  // -50.
  const bool beforeVertical = left ? lastEuler > 0 : lastEuler < 0;
  if (beforeVertical) {
    SetHandleAngle(left ? std::min(lastEuler + backRotEuler, FirstRotion) : std::max(lastEuler - backRotEuler, -FirstRotion));
    return;
  }
  const float fallen = left ? lastEuler - backRotEuler : lastEuler + backRotEuler;
  if (left ? fallen > -FirstRotion : fallen < FirstRotion) {
    SetHandleAngle(fallen);
    return;
  }
  SetHandleAngle(left ? -FirstRotion : FirstRotion);
  hadPromot = false;
  rotEuler = backRotEuler = 0;
  // Falling over counts as a full throw, just like pushing the handle to the end.
  CompleteThrow();
}
