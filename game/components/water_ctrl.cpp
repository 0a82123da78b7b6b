/*
 * Lets characters wade in water of their own colour and handles their death in any other. A
 * trigger entry either starts the water sound or goes to Die, which freezes play and sets a
 * one-shot timer. The timer leads to Revive, which spends strength, or to WaitForTopUp, which
 * queues the character for the form. Each pool's Update calls ServeWaiting to move that queue on.
 * The timer list and the queue are shared by all pools and outlive a level, so StopAll must empty
 * them on leaving.
 */
#include "game/components/water_ctrl.h"

#include <algorithm>
#include <vector>

#include "core/data/key_name.h"
#include "core/data/player_data_manger.h"
#include "core/log/game_log.h"
#include "core/framework/singleton.h"
#include "core/timer/timer_manager.h"
#include "engine/physics/colliders.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"
#include "engine/tilemap/tile_map_components.h"
#include "engine/time/time.h"
#include "game/audio/audio_manager.h"
#include "game/level/game_mange.h"
#include "game/level/point_size.h"
#include "game/player/effect_ctrl.h"
#include "game/screens/add_strength_ui_ctrl.h"
#include "ui/form/ui_form_names.h"
#include "ui/form/ui_manager.h"

namespace {

using P = PlayerDataManger;

// Death timers not yet fired, with the pool that set them.
struct Pending {
  int sequence;
  // A weak link to the pool: OnClose also collects entries whose pool no longer resolves.
  engine::Ref<WaterCtrl> pool;
};
std::vector<Pending>& PendingTimers() {
  static std::vector<Pending> list;
  return list;
}

// Dead characters waiting for the top-up form; the first is the one it serves.
std::vector<engine::Ref<PlayerCtrl>>& Waiting() {
  static std::vector<engine::Ref<PlayerCtrl>> list;
  return list;
}

CTimerManager* Timers() { return Framework::CSingleton<CTimerManager>::Instance(); }

// Drops the record and the timer together. It is called both when a timer fires and when a pool
// closes.
void ForgetTimer(int sequence) {
  auto& list = PendingTimers();
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Pending& p) { return p.sequence == sequence; }),
             list.end());
  if (CTimerManager* t = Timers()) t->RemoveTimer(sequence);
}

// False for a character that is gone, being destroyed or already revived; the queue uses this to
// discard stale entries.
bool StillDead(const engine::Ref<PlayerCtrl>& c) {
  const PlayerCtrl* p = c.Get();
  return p != nullptr && !p->IsDestroying() && p->isDie;
}

void Freeze() {
  P::isPlayerCanMove = false;
  GameMange::Instance()->stopGame();
}

void OpenTopUp(PlayerCtrl* c) {
  // The form stays over a frozen level until it revives the character or is closed.
  Freeze();
  auto* ui = UGUI::CUIManager::Instance();
  if (ui == nullptr) return;
  ui->OpenForm(UGUI::UIFormName::AddStrengthUI, false, true, false);
  if (ui->GetForm(UGUI::UIFormName::AddStrengthUI) == nullptr) {
    Log::Info("没有找到体力界面");
    return;
  }
  // The form brings this character back when the player tops up.
  if (auto* form = ui->GetForm<AddStrengthUICtrl>(UGUI::UIFormName::AddStrengthUI)) form->goPlayer = c;
}

// The character's turn with the top-up form: it queues behind any character the form
// already serves.
void WaitForTopUp(PlayerCtrl* c) {
  auto& list = Waiting();
  list.erase(std::remove_if(list.begin(), list.end(), [](const engine::Ref<PlayerCtrl>& r) { return !StillDead(r); }),
             list.end());
  // Taken after stale entries are removed and before the newcomer is added. If red is already
  // waiting when blue arrives, this is false: blue is appended, play is frozen again and the form
  // stays with red.
  const bool first = list.empty();
  if (std::none_of(list.begin(), list.end(), [&](const engine::Ref<PlayerCtrl>& r) { return r.Get() == c; }))
    list.emplace_back(c);
  if (first) OpenTopUp(c);
  else Freeze();
}

// One unit of strength brings the character back; without one it waits for the form.
void Revive(PlayerCtrl* c) {
  P* data = P::Instance();
  // Strength is read again here because another death may have spent it during the delay. With 1
  // unit and two deaths, the first takes it and the second ends up in the queue.
  if (data->Strength() <= 0) {
    WaitForTopUp(c);
    return;
  }
  data->SetStrength(data->Strength() - 1);
  c->PlayRebirthForOther();
}

// After the form has revived the first waiting character, the next one takes its turn.
void ServeWaiting() {
  auto& list = Waiting();
  // While the head is still dead the form is serving it, so repeated calls from several pools in
  // one frame change nothing.
  if (list.empty() || StillDead(list.front())) return;
  list.erase(list.begin());
  while (!list.empty() && !StillDead(list.front())) list.erase(list.begin());
  if (list.empty()) return;
  // The pointer is fetched before the erase below, which destroys the queue's reference.
  PlayerCtrl* next = list.front().Get();
  if (P::Instance()->Strength() > 0) {
    list.erase(list.begin());
    Revive(next);
  } else {
    // Without strength the character stays at the head, so a later call can see when the form has
    // revived it.
    OpenTopUp(next);
  }
}

}  // namespace

void WaterCtrl::Register() { engine::RegisterComponentType<WaterCtrl>("WaterCtrl"); }

void WaterCtrl::StopAll() {
  if (AudioManager* a = AudioManager::Instance()) a->StopTones(AudioTones::water);
  // Works on a copy, with the shared list already empty, so removing timers can't disturb the
  // loop.
  auto timers = PendingTimers();
  PendingTimers().clear();
  if (CTimerManager* t = Timers())
    for (const Pending& p : timers) t->RemoveTimer(p.sequence);
  Waiting().clear();
}

// Counts rather than taking the list's size: a revived character stays listed until the next
// Update, when the size may be 2 but the count 1.
std::size_t WaterCtrl::WaitingCount() {
  auto& list = Waiting();
  return static_cast<std::size_t>(std::count_if(list.begin(), list.end(), StillDead));
}

void WaterCtrl::OnOpen() {
  ComponentBase::OnOpen();
  // Must come before Show, which applies the picture and size to the components found here.
  Find();
  Show();
}

void WaterCtrl::Find() {
  engine::SceneObject* sprite = sceneObject()->Find("Sprite");
  spriteRender = sprite != nullptr ? sprite->GetComponent<engine::SpriteRenderer>() : nullptr;
  boxCollider2D = GetComponent<engine::BoxCollider2D>();
}

void WaterCtrl::Show() {
  // Colour and size are both read from the parent, so the pool has to be under its point before it
  // is opened.
  perentPoit = sceneObject()->parent();
  const std::string name = perentPoit ? perentPoit->name() : std::string();
  waterType = name == KeyName::river_red ? ::playType::red
              : name == KeyName::river_blue ? ::playType::blue
                                            : ::playType::none;
  ShowSprite();
}

void WaterCtrl::ShowSprite() {
  const char* sprite = waterType == ::playType::red    ? "ComponentUI/water_red"
                       : waterType == ::playType::blue ? "ComponentUI/water_blue"
                                                       : "ComponentUI/water_black";
  // The picture is set before the size is parsed, so a pool with a bad parameter still shows its
  // colour but keeps the size it had.
  if (engine::SpriteRenderer* r = spriteRender.Get()) r->SetSprite(engine::Sprite::Load(sprite));
  engine::SceneObject* point = perentPoit.Get();
  const auto* tiled = point != nullptr ? point->GetComponent<engine::TiledObject>() : nullptr;
  const std::string parameter = tiled != nullptr ? tiled->type() : std::string();
  const auto size = level::ParsePointSize(parameter);
  if (!size) {
    Log::Error("水池的尺寸参数不对：" + (point != nullptr ? point->name() : std::string()) + " \"" + parameter + "\"");
    return;
  }
  if (engine::SpriteRenderer* r = spriteRender.Get()) r->SetSize(*size);
  // A parameter of "60_160" gives a 160 x 60 picture and a 160 x 50 collider.
  if (engine::BoxCollider2D* box = boxCollider2D.Get()) box->SetSize({size->x, size->y - 10});
}

void WaterCtrl::Update() {
  // The texture flows sideways by half its width a second.
  if (engine::SpriteRenderer* r = spriteRender.Get()) r->SetMainTextureOffset({engine::Time::time() * 0.5f, 1});
  ServeWaiting();
}

void WaterCtrl::OnClose() {
  ComponentBase::OnClose();
  // The numbers are collected first because ForgetTimer erases from the list being walked.
  std::vector<int> mine;
  for (const Pending& p : PendingTimers())
    if (p.pool.Get() == this || !p.pool) mine.push_back(p.sequence);
  for (int s : mine) ForgetTimer(s);
  // Only a pool with a wader stops the sound, so closing an empty one doesn't silence another.
  if (wading_ > 0) {
    wading_ = 0;
    if (AudioManager* a = AudioManager::Instance()) a->StopTones(AudioTones::water);
  }
}

void WaterCtrl::OnTriggerEnter2D(engine::Collider2D* other) {
  engine::SceneObject* o = other != nullptr ? other->sceneObject() : nullptr;
  if (o == nullptr || o->tag() != "Player") return;
  PlayerCtrl* c = o->GetComponent<PlayerCtrl>();
  if (c == nullptr) return;
  // Black water has the type none, so it matches neither a red nor a blue character.
  if (waterType == c->playType) {
    ++wading_;
    AudioManager::Instance()->PlayTones(AudioTones::water, 1, true);
    c->isInWater = true;
    return;
  }
  // A character already dead (a second pool, a second collider) dies once.
  if (c->isDie) return;
  Die(c);
}

void WaterCtrl::Die(PlayerCtrl* c) {
  P::isPlayerCanMove = false;
  c->PlayDieForOther();
  GameMange::Instance()->stopGame();
  if (engine::SpriteRenderer* r = c->spriteRenderer.Get()) r->SetEnabled(false);
  if (c->effectCtrl) c->effectCtrl->PlayDieEffect();
  AudioManager::Instance()->PlayTones(AudioTones::Dead, 1, false);

  CTimerManager* timers = Timers();
  if (timers == nullptr) return;
  // Strength at the moment of death picks the delay and the path; the unit itself is spent later,
  // in Revive.
  const bool noStrength = P::Instance()->Strength() <= 0;
  // The timer holds a reference instead of a raw pointer, since the character may be destroyed
  // before it fires.
  engine::Ref<PlayerCtrl> who(c);
  const int sequence = timers->AddTimer(noStrength ? 1000 : 2000, 1, [who, noStrength](int seq) {
    ForgetTimer(seq);
    PlayerCtrl* dead = who.Get();
    // A character revived by other means during the delay is neither charged nor queued.
    if (dead == nullptr || dead->IsDestroying() || !dead->isDie) return;
    if (noStrength) WaitForTopUp(dead);
    else Revive(dead);
  });
  // Recorded so that OnClose or StopAll can cancel the death before it fires.
  PendingTimers().push_back({sequence, engine::Ref<WaterCtrl>(this)});
}

void WaterCtrl::OnTriggerExit2D(engine::Collider2D* other) {
  engine::SceneObject* o = other != nullptr ? other->sceneObject() : nullptr;
  if (o == nullptr || o->tag() != "Player") return;
  PlayerCtrl* c = o->GetComponent<PlayerCtrl>();
  if (c == nullptr || waterType != c->playType) return;
  // OnClose may already have reset the count, so a late exit must not take it below zero.
  if (wading_ > 0) --wading_;
  c->isInWater = false;
  AudioManager::Instance()->StopTones(AudioTones::water);
}
