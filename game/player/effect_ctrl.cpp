/*
 * Plays one character's particle effects, started by direct calls and by the PlayerChange message.
 * The constructor builds the lasting effects under the character and stops them, so later calls
 * only have to play them; dust puffs are instantiated anew each time from a template kept after
 * its first load. The PlayerJump handler is empty, because PlayerCtrl::ApplyMovement spawns the
 * jump puff itself. Rebirth continues on timers that can outlive this object, so they come back to
 * it through a reference to the character.
 */
#include "game/player/effect_ctrl.h"

#include "core/data/key_name.h"
#include "core/data/player_data_manger.h"
#include "core/event/event_dispatcher.h"
#include "core/log/log.h"
#include "core/timer/timer_manager.h"
#include "engine/effects/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/template/template.h"
#include "engine/time/time.h"
#include "game/level/game_mange.h"
#include "game/player/player_ctrl.h"

namespace {

using engine::ParticleSystem;
using engine::Ref;
using engine::Vector3;

void Play(const Ref<ParticleSystem>& effect) {
  if (ParticleSystem* p = effect.Get()) p->Play();
}

void Stop(const Ref<ParticleSystem>& effect) {
  if (ParticleSystem* p = effect.Get()) p->Stop();
}

std::shared_ptr<const engine::Template> LoadEffect(const std::string& path) {
  auto tpl = engine::Template::Load(path);
  if (!tpl) LOG::Error("Effect template missing: " + path, false);
  return tpl;
}

}  // namespace

EffectCtrl::EffectCtrl(PlayerCtrl* owner) : playerCtrl(owner) {
  runEffectTime = 0.4f;
  // Starts above runEffectTime, so the first running frame makes a puff at once.
  hadGoTime = 0.6f;
  engine::SceneObject* root = engine::SceneObject::Create("EffectRoot", owner->sceneObject());
  root->transform().SetLocalPosition({0, 0, 0});
  // Has to be set before the MakePersistent calls, which return an empty reference without it.
  effectRoot = root;
  ChangePlayer_Blue_Effect = MakePersistent(SpinPortalBlue, 25, 60);
  ChangePlayer_Red_Effect = MakePersistent(SpinPortalRed, 25, 60);
  Die_Blue_Effect = MakePersistent(DieBlue, 50, 50);
  Die_Red_Effect = MakePersistent(DieRed, 50, 50);
  StartLifeEffect_Blue = MakePersistent(SpinZoneBlue, 0, 50);
  StartLifeEffect_Red = MakePersistent(SpinZoneRed, 0, 50);
  LifeSuccesEffect_Blue = MakePersistent(StarBurstBlue, 35, 70);
  LifeSuccesEffect_Red = MakePersistent(StarBurstRed, 35, 70);
  EventDispatcher::AddMessageListener(KeyName::PlayerJump, EventDispatcher::Callback::Bind(this, &EffectCtrl::PlayerJump));
  EventDispatcher::AddMessageListener(KeyName::PlayerChange,
                                      EventDispatcher::Callback::Bind(this, &EffectCtrl::PlayerChange));
  listening_ = true;
}

EffectCtrl::~EffectCtrl() { Clean(); }

// PlayerCtrl::OnClose calls this and the destructor calls it again; listening_ makes the second
// call do nothing. The listeners are bound to this object's address, so they must be gone before
// it is destroyed.
void EffectCtrl::Clean() {
  if (!listening_) return;
  EventDispatcher::RemoveMessageListener(KeyName::PlayerJump,
                                         EventDispatcher::Callback::Bind(this, &EffectCtrl::PlayerJump));
  EventDispatcher::RemoveMessageListener(KeyName::PlayerChange,
                                         EventDispatcher::Callback::Bind(this, &EffectCtrl::PlayerChange));
  listening_ = false;
}

// Returns an empty reference if the template, the root or the particle system is missing. Play and
// Stop skip such a reference, so a missing effect is simply not shown.
Ref<ParticleSystem> EffectCtrl::MakePersistent(const std::string& path, float y, float scale) {
  auto tpl = LoadEffect(path);
  engine::SceneObject* root = effectRoot.Get();
  if (!tpl || root == nullptr) return {};
  engine::SceneObject* effect = engine::Instantiate(tpl, root);
  effect->transform().SetLocalPosition({0, y, 0});
  effect->transform().SetLocalScale({scale, scale, scale});
  ParticleSystem* system = effect->GetComponent<ParticleSystem>();
  if (system == nullptr) system = effect->GetComponentInChildren<ParticleSystem>(true);
  if (system != nullptr) system->Stop(true, true);
  return system;
}

// tpl is the caller's cache: the first successful load fills it, while a failed load leaves it
// null and is tried again at the next puff. A scale of 0 or less keeps the template's own scale.
// Having no parent, the puff stays behind when the character moves on.
ParticleSystem* EffectCtrl::SpawnAtRoot(std::shared_ptr<const engine::Template>& tpl, const std::string& path,
                                        Vector3 at, float scale) {
  if (!tpl) tpl = LoadEffect(path);
  if (!tpl) return nullptr;
  engine::SceneObject* effect = engine::Instantiate(tpl, nullptr);
  effect->transform().SetPosition(at);
  if (scale > 0) effect->transform().SetLocalScale({scale, scale, scale});
  ParticleSystem* system = effect->GetComponent<ParticleSystem>();
  return system != nullptr ? system : effect->GetComponentInChildren<ParticleSystem>(true);
}

bool EffectCtrl::OwnerIsBlue() const {
  const PlayerCtrl* owner = playerCtrl.Get();
  return owner != nullptr && owner->playType == playType::blue;
}

bool EffectCtrl::OwnerIsSelected() const {
  const PlayerCtrl* owner = playerCtrl.Get();
  return owner != nullptr && owner->IsSelected();
}

// ---------------------------------------------------------------- run and jump dust

void EffectCtrl::Update() { PlayRunEffect(); }

// The clock advances only while the selected character runs outside water. A puff resets it to 0
// and drops the excess: with frames of 0.15 s it reaches 0.45 on the third frame and puffs then.
void EffectCtrl::PlayRunEffect() {
  PlayerCtrl* owner = playerCtrl.Get();
  if (owner == nullptr || !owner->IsSelected()) return;
  if (!(PlayerDataManger::PlayMoveR || PlayerDataManger::PlayMoveL) || !owner->IsRun || owner->isInWater) return;
  hadGoTime += engine::Time::deltaTime();
  if (hadGoTime >= runEffectTime) {
    hadGoTime = 0;
    SpwanRunEffect();
  }
}

void EffectCtrl::SpwanRunEffect() {
  PlayerCtrl* owner = playerCtrl.Get();
  if (owner == nullptr) return;
  const Vector3 p = owner->sceneObject()->transform().position();
  const bool left = owner->FacingLeft();
  // Behind the character.
  const float offset = left ? 20.0f : -20.0f;
  // A character at x 100 leaves the puff at 120 when facing left and at 80 when facing right.
  ParticleSystem* puff =
      left ? SpawnAtRoot(EffectGo_L, RunDustLeft, {p.x + offset, p.y + 13, p.z}, 33)
           : SpawnAtRoot(EffectGo_R, RunDustRight, {p.x + offset, p.y + 13, p.z}, 33);
  RunEffect = puff;
  if (puff != nullptr) puff->Play();
}

void EffectCtrl::SpwanJumpEffect() {
  PlayerCtrl* owner = playerCtrl.Get();
  if (owner == nullptr) return;
  const Vector3 p = owner->sceneObject()->transform().position();
  ParticleSystem* puff = SpawnAtRoot(JumpEffectGo, JumpDust, {p.x, p.y + 25, p.z}, 0);
  JumpEffect = puff;
  if (puff != nullptr) puff->Play();
}

// ---------------------------------------------------------------- messages

void EffectCtrl::PlayerJump(Notification*) {}

// The selection is read here, not from the message, so it must have changed before the message is
// sent for the right portal to play.
void EffectCtrl::PlayerChange(Notification*) {
  if (!OwnerIsSelected()) return;
  Play(OwnerIsBlue() ? ChangePlayer_Blue_Effect : ChangePlayer_Red_Effect);
}

// ---------------------------------------------------------------- death and rebirth

void EffectCtrl::PlayDieEffect() {
  if (!OwnerIsSelected()) return;
  Play(OwnerIsBlue() ? Die_Blue_Effect : Die_Red_Effect);
}

void EffectCtrl::PlayStartLifeEffect() {
  Play(OwnerIsBlue() ? StartLifeEffect_Blue : StartLifeEffect_Red);
  CTimerManager* timers = Framework::CSingleton<CTimerManager>::Instance();
  if (timers == nullptr) return;
  // The timers hold the character, not this object, and check it when they fire, because
  // PlayerCtrl::OnClose does not remove them.
  const Ref<PlayerCtrl> owner = playerCtrl;
  // A newer death freezes play again; its own rebirth resumes it, not this one.
  const std::uint64_t deaths = PlayerCtrl::DeathCount();
  timers->AddTimer(700, 1, [owner, deaths](int sequence) {
    if (CTimerManager* t = Framework::CSingleton<CTimerManager>::Instance()) t->RemoveTimer(sequence);
    PlayerCtrl* c = owner.Get();
    if (c == nullptr || c->IsDestroying() || !c->effectCtrl) return;
    EffectCtrl& self = *c->effectCtrl;
    Play(self.OwnerIsBlue() ? self.LifeSuccesEffect_Blue : self.LifeSuccesEffect_Red);
    if (engine::SpriteRenderer* r = c->spriteRenderer.Get()) r->SetEnabled(true);
    // The count is shared by both characters: if it was 3 at this rebirth and either one dies
    // before the timer fires, 4 is not equal to 3 and play stays frozen.
    if (PlayerCtrl::DeathCount() == deaths) GameMange::Instance()->resumeGame();
  });
  timers->AddTimer(2000, 1, [owner, deaths](int sequence) {
    if (CTimerManager* t = Framework::CSingleton<CTimerManager>::Instance()) t->RemoveTimer(sequence);
    PlayerCtrl* c = owner.Get();
    if (c == nullptr || c->IsDestroying() || !c->effectCtrl) return;
    EffectCtrl& self = *c->effectCtrl;
    Stop(self.StartLifeEffect_Blue);
    Stop(self.StartLifeEffect_Red);
    if (PlayerCtrl::DeathCount() == deaths) GameMange::Instance()->resumeGame();
  });
}
