/*
 * Takes a door from a trigger contact through to the next level. Entering with the right colour
 * and key sets that colour's open flag, runs the win check and raises the leaf; leaving clears the
 * flag, checks again and lowers it. When a leaf finishes rising on a won level, a short delay
 * leads to the PlayEnterDoor event, and a listening door answers it with its own chain of walk,
 * shrink, shut and level change. The flags are static in PlayerDataManger, so the doors act on
 * shared state.
 */
#include "game/components/door_ctrl.h"

#include <string>

#include "core/data/key_name.h"
#include "core/data/player_data_manger.h"
#include "core/event/event_dispatcher.h"
#include "core/log/game_log.h"
#include "core/timer/timer_manager.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"
#include "engine/tween/tweens.h"
#include "game/audio/audio_manager.h"
#include "game/level/component_manage.h"
#include "game/level/component_util.h"
#include "game/player/player_ctrl.h"

namespace {

using P = PlayerDataManger;

// Bumped by every win check. The victory delay only goes on to "PlayEnterDoor" when no
// check has run since its door's opening completed: a character that stepped out of a door
// in that window (or the level being placed again) has undone the win.
std::uint64_t& WinChecks() {
  static std::uint64_t n = 0;
  return n;
}

EventDispatcher::Callback EnterDoorCallback(DoorCtrl* door) {
  // Adding and removing both build the callback here from the same object and method, so the two
  // calls name the same listener.
  return EventDispatcher::Callback::Bind(door, &DoorCtrl::PlayEnterDoor);
}

CTimerManager* Timers() { return Framework::CSingleton<CTimerManager>::Instance(); }

// The character on the first point of that name, or none.
PlayerCtrl* CharacterOn(const char* pointName) {
  auto points = ComponentManage::Instance()->GetComponentPoint(pointName);
  if (!points || points->empty()) return nullptr;
  engine::SceneObject* point = points->front();
  if (point == nullptr || point->childCount() == 0) return nullptr;
  // The character must be the first child of its start point; one further down the list is not
  // found.
  return point->GetChild(0)->GetComponent<PlayerCtrl>();
}

}  // namespace

void DoorCtrl::Register() {
  engine::RegisterComponentType<DoorCtrl>("DoorCtrl", engine::Field("DoorType", &DoorCtrl::DoorType));
}

void DoorCtrl::OnOpen() {
  Log::Info("门的初始化======");
  Find();
  Show();
  AddListener();
  GetPlayer();
}

void DoorCtrl::OnClose() {
  // The flag is static and outlives the door. Left set from a finished level, it would make the
  // next doors ignore their contacts.
  P::DoorNotOpenAuto = false;
  RemoveListener();
}

void DoorCtrl::Find() {
  men = engine::Ref<engine::SceneObject>(sceneObject()->Find("menMask/men"));
  boxCollider = engine::Ref<engine::BoxCollider2D>(GetComponent<engine::BoxCollider2D>());
}

void DoorCtrl::Show() {
  if (engine::SceneObject* leaf = men.Get()) leaf->transform().SetLocalPosition({0, 0, 0});
}

void DoorCtrl::AddListener() {
  // Keeps adds and removes paired, one to one, when the door is opened or closed twice in a row.
  if (listening_) return;
  EventDispatcher::AddMessageListener(KeyName::PlayEnterDoor, EnterDoorCallback(this));
  listening_ = true;
}

void DoorCtrl::RemoveListener() {
  if (!listening_) return;
  EventDispatcher::RemoveMessageListener(KeyName::PlayEnterDoor, EnterDoorCallback(this));
  listening_ = false;
}

void DoorCtrl::GetPlayer() {
  if (PlayerCtrl* red = CharacterOn(KeyName::StartPoint_redMan)) playCtr_red = engine::Ref<PlayerCtrl>(red);
  if (PlayerCtrl* blue = CharacterOn(KeyName::StartPoint_blueMan)) playCtr_blue = engine::Ref<PlayerCtrl>(blue);
}

bool DoorCtrl::OwnKeyHeld() const { return DoorType == ::DoorType::blue ? P::BlueKeyGet : P::RedKeyGet; }

void DoorCtrl::OnTriggerEnter2D(engine::Collider2D* other) {
  // PlayEnterDoor sets DoorNotOpenAuto; from then on contacts do not count, so the character
  // walking into the door cannot disturb the win.
  if (P::DoorNotOpenAuto || other == nullptr || other->sceneObject() == nullptr) return;
  engine::SceneObject* object = other->sceneObject();
  Log::Info("进入触发器的物体名称：" + object->name());
  PlayerCtrl* player = object->GetComponent<PlayerCtrl>();
  playerPlatformerController = engine::Ref<PlayerCtrl>(player);
  if (player == nullptr) return;
  // The two enums are separate types compared by number, so renumbering either one breaks the
  // match.
  if (static_cast<int>(player->playType) != static_cast<int>(DoorType)) return;
  if (DoorType == ::DoorType::red && P::RedKeyGet) {
    P::Door_Red_Open = true;
  } else if (DoorType == ::DoorType::blue && P::BlueKeyGet) {
    P::Door_Blue_Open = true;
  } else {
    return;  // without its key the door stays shut
  }
  isWave = true;
  isEnter = true;
  // Must come after the open flag is set, which it reads, and before PlayOpenAni, which looks at
  // isSuccess to decide on the idle pose.
  ChackGameResult();
  PlayOpenAni(true);
}

void DoorCtrl::OnTriggerExit2D(engine::Collider2D* other) {
  isWave = false;
  if (P::DoorNotOpenAuto || other == nullptr || other->sceneObject() == nullptr) return;
  engine::SceneObject* object = other->sceneObject();
  Log::Info("离开触发器的物体名称：" + object->name());
  PlayerCtrl* player = object->GetComponent<PlayerCtrl>();
  if (player == nullptr || static_cast<int>(player->playType) != static_cast<int>(DoorType)) return;
  if (DoorType == ::DoorType::blue) {
    P::Door_Blue_Open = false;
  } else {
    P::Door_Red_Open = false;
  }
  isEnter = false;
  player->PlayLeaveDoor();
  DoorIsOpening = false;
  ChackGameResult();
  PlayOpenAni(false);
}

void DoorCtrl::ChackGameResult() {
  ++WinChecks();
  // With red already open, blue entering gives true; as soon as either character leaves, its flag
  // is false and so is the result.
  P::isSuccess = P::Door_Red_Open && P::Door_Blue_Open && !P::isSuccess;
}

void DoorCtrl::PlayOpenAni(bool isOpen) {
  if (P::DoorNotOpenAuto) return;
  engine::SceneObject* leaf = men.Get();
  if (leaf == nullptr) return;
  // Ends a movement still running on the leaf. A character leaving halfway through the rise would
  // otherwise have the opening and the shutting both drive the same y.
  engine::Tweens::Kill(engine::Ref<engine::Object>(leaf));
  AudioManager* audio = AudioManager::Instance();
  if (!isOpen) {
    audio->StopTones(AudioTones::Door);
    engine::Tweens::LocalMoveAxis(leaf, engine::Axis::Y, 0, kLeafSeconds);
    return;
  }
  if (P::isSuccess) {
    Log::Info("门那播放待机");
    if (PlayerCtrl* player = playerPlatformerController.Get()) player->PlayIdel();
  }
  audio->PlayTones(AudioTones::Door, 1, false);
  // The callbacks hold a Ref and not a bare pointer, because the level can be replaced while the
  // tween or the delay is running; Get() then gives null and they stop.
  const engine::Ref<DoorCtrl> self(this);
  engine::Tweens::LocalMoveAxis(leaf, engine::Axis::Y, kLeafOpenY, kLeafSeconds)->OnComplete([self] {
    DoorCtrl* door = self.Get();
    // The state at the end of the 0.8 s rise decides. If red opens at 0 s and blue at 5 s, red's
    // callback at 0.8 s finds no win and returns, and blue's at 5.8 s goes on to the delay.
    if (door == nullptr || !door->isEnter || !P::isSuccess) return;
    AudioManager::Instance()->PlayTones(AudioTones::victory, 1, false);
    CTimerManager* timers = Timers();
    if (timers == nullptr) return;
    // isSuccess alone would miss a character that steps out and back in within the delay, since it
    // is true again by then. The changed count stops this timer, and the new opening starts its
    // own.
    const std::uint64_t checks = WinChecks();
    timers->AddTimer(kVictoryDelayMs, 1, [self, checks](int sequence) {
      if (CTimerManager* t = Timers()) t->RemoveTimer(sequence);
      if (self.Get() == nullptr) return;
      if (checks != WinChecks() || !P::isSuccess) {
        Log::Info("游戏成功前有人离开了门");
        return;
      }
      Log::Info("游戏成功");
      EventDispatcher::Dispatch(KeyName::PlayEnterDoor, {}, "");
    });
  });
}

void DoorCtrl::PlayEnterDoor(Notification* /*notification*/) {
  P::DoorNotOpenAuto = true;
  if (!OwnKeyHeld()) return;
  EventDispatcher::Dispatch(KeyName::LevelSucc, {}, "");
  const bool blue = DoorType == ::DoorType::blue;
  if (PlayerCtrl* walker = (blue ? playCtr_blue : playCtr_red).Get()) walker->PlaySuccForOther(sceneObject());
  // Looked up afresh at the start point, unlike the walker above, which was cached in OnOpen. The
  // Ref lets the delayed callback notice that the character has gone.
  const engine::Ref<PlayerCtrl> shrinking(CharacterOn(blue ? KeyName::StartPoint_blueMan : KeyName::StartPoint_redMan));
  const engine::Ref<DoorCtrl> self(this);
  if (CTimerManager* timers = Timers()) {
    // Counted from the event, shrinking starts at 1370 ms and runs to about 2170 ms. The leaf
    // starts down at 1970 ms, while the last of the shrinking still shows, and lands at about 2770
    // ms.
    timers->AddTimer(kShrinkDelayMs, 1, [self, shrinking](int sequence) {
      if (CTimerManager* t = Timers()) t->RemoveTimer(sequence);
      DoorCtrl* door = self.Get();
      PlayerCtrl* player = shrinking.Get();
      if (door != nullptr && player != nullptr) door->Shrink(player);
    });
  }
}

void DoorCtrl::Shrink(PlayerCtrl* player) {
  // With simulation off, gravity and contacts no longer move the body, so the tweens alone place
  // the character.
  if (engine::Rigidbody2D* body = player->rig.Get()) body->SetSimulated(false);
  if (engine::SpriteRenderer* sprite = player->spriteRenderer.Get()) sprite->SetSortingOrder(5);
  player->PlayRun();
  engine::SceneObject* object = player->sceneObject();
  engine::Tweens::Scale(object, 0.3f, kLeafSeconds)->SetEase(engine::Ease::Linear);
  // The goal is relative to where the character stands now: from local y 10 it rises to 74.
  engine::Tweens::LocalMoveAxis(object, engine::Axis::Y, object->transform().localPosition().y + 64, kLeafSeconds)
      ->SetEase(engine::Ease::Linear);
  const engine::Ref<DoorCtrl> self(this);
  if (CTimerManager* timers = Timers()) {
    timers->AddTimer(kShutDelayMs, 1, [self](int sequence) {
      if (CTimerManager* t = Timers()) t->RemoveTimer(sequence);
      if (DoorCtrl* door = self.Get()) door->ShutAfterWin();
    });
  }
}

void DoorCtrl::ShutAfterWin() {
  engine::SceneObject* leaf = men.Get();
  if (leaf == nullptr) return;
  const engine::Ref<DoorCtrl> self(this);
  engine::Tweens::LocalMoveAxis(leaf, engine::Axis::Y, 0, kLeafSeconds)->OnComplete([self] {
    // The other door may have passed the level already.
    if (self.Get() == nullptr || !P::isSuccess) return;
    // Cleared before moving on, so that the tween of the other door returns at the test above and
    // the level advances once.
    P::isSuccess = false;
    Log::Info("GameLevelPass:" + std::to_string(P::Instance()->GameLevel()));
    ComponentUtil::GoNextLevel();
  });
}

void DoorCtrl::FixedUpdate() {
  // Once the level is won the waving stops, so it does not replace the idle pose or the walk into
  // the door.
  if (!isWave || !isEnter || P::isSuccess) return;
  PlayerCtrl* player = playerPlatformerController.Get();
  if (player != nullptr && player->isIdel) player->PlayWaveForOther();
}

void DoorCtrl::ChackPlayerEnterCenter() {
  PlayerCtrl* player = playerPlatformerController.Get();
  if (!isEnter || player == nullptr || DoorIsOpening) return;
  const float dx = player->transform()->position().x - transform()->position().x;
  if (dx > 10 || dx < -10) return;
  Log::Info("主角进入门的中心");
  ChackGameResult();
  DoorIsOpening = true;
  PlayOpenAni(true);
}

void DoorCtrl::ChangeBoxSize() {
  engine::BoxCollider2D* box = boxCollider.Get();
  if (box == nullptr) return;
  const bool red = DoorType == ::DoorType::red;
  if (P::Door_Red_Open) {
    if (red) box->SetSize({70, 160});
    else box->SetOffset({42, 0});
  }
  if (P::Door_Blue_Open) {
    if (red) box->SetOffset({42, 0});
    else box->SetSize({70, 160});
  }
  if (!P::Door_Red_Open && !P::Door_Blue_Open) {
    box->SetOffset({26, 0});
    box->SetSize({30, 160});
  }
}
