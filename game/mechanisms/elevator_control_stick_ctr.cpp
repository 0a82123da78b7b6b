#include "game/mechanisms/elevator_control_stick_ctr.h"

#include <algorithm>
#include <string>

#include "core/timer/timer_manager.h"
#include "engine/physics/collision2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"
#include "engine/tween/tweens.h"
#include "game/audio/audio_manager.h"
#include "game/level/component_manage.h"
#include "game/level/component_util.h"
#include "game/mechanisms/mechanism_points.h"

namespace {

// How far the top plate sinks, and how long it takes.
constexpr float kPressDepth = 7;
constexpr float kPressSeconds = 0.3f;
// The delay before a switch looks up its elevator.
constexpr int kFindElevatorMs = 300;

}  // namespace

void Elevator_controlStickCtr::Register() {
  engine::RegisterComponentType<Elevator_controlStickCtr>("Elevator_controlStickCtr");
}

void Elevator_controlStickCtr::OnOpen() {
  engine::SceneObject* self = sceneObject();
  ba = self->Find("ba");
  elevatorTop = self->Find("tai/ElevatorSwitchTop");
  if (engine::SceneObject* top = elevatorTop.Get()) {
    taiTop = top->GetComponent<engine::SpriteRenderer>();
    rawPosition = top->transform().position();
  }

  engine::SceneObject* point = self->parent();
  const std::string pointName = point != nullptr ? point->name() : std::string();
  // Twin switches share one point name, so the list holds this switch's own point too. The first
  // spawned switch standing at another place is taken as the twin; points with nothing spawned on
  // them are passed over.
  if (auto twins = ComponentManage::Instance()->GetComponentPoint(pointName)) {
    for (engine::SceneObject* p : *twins) {
      if (p->childCount() == 0) continue;
      engine::SceneObject* sw = p->GetChild(0);
      if (!mechanisms::SamePlace(sw->transform().position(), self->transform().position())) {
        otherSw = sw;
        break;
      }
    }
  }

  if (engine::SpriteRenderer* r = taiTop.Get()) {
    r->SetSprite(engine::Sprite::Load("ComponentUI/Elevator_controlStick_" +
                                      std::to_string(ComponentUtil::getColorIndex(this))));
  }

  CTimerManager* timers = Framework::CSingleton<CTimerManager>::Instance();
  if (timers == nullptr) return;
  const std::string elevatorName = "Elevator_startPoint_" + mechanisms::PartnerNumber(pointName);
  // The callback captures a Ref, not the bare pointer, because the switch may be gone before the
  // delay ends.
  engine::Ref<Elevator_controlStickCtr> me(this);
  findTimer_ = timers->AddTimer(kFindElevatorMs, 1, [me, elevatorName](int sequence) {
    if (CTimerManager* t = Framework::CSingleton<CTimerManager>::Instance()) t->RemoveTimer(sequence);
    Elevator_controlStickCtr* sw = me.Get();
    if (sw == nullptr || sw->IsDestroying()) return;
    // The timer has been used up, so its id is dropped and OnClose does not hand it in again.
    sw->findTimer_ = 0;
    sw->selfCtrGo = mechanisms::FirstSpawned(elevatorName);
  });
}

void Elevator_controlStickCtr::OnClose() {
  // At quit the timer manager goes before the level's objects.
  if (Framework::CSingleton<CTimerManager>::HasInstance()) {
    Framework::CSingleton<CTimerManager>::Instance()->RemoveTimerSafely(findTimer_);
  }
}

bool Elevator_controlStickCtr::checkOtherSwOff() const {
  engine::SceneObject* twin = otherSw.Get();
  // Without a twin the answer is false, which is what keeps a lone switch from sending the
  // elevator back.
  if (twin == nullptr) return false;
  const auto* other = twin->GetComponent<Elevator_controlStickCtr>();
  return other != nullptr && !other->isTriggerStay;
}

void Elevator_controlStickCtr::SendToElevator(bool isEnter) {
  engine::SceneObject* elevator = selfCtrGo.Get();
  if (elevator == nullptr) return;
  if (auto* driven = elevator->GetComponent<ComponentBase>()) driven->ToDo(isEnter);
}

void Elevator_controlStickCtr::MoveTop(float y) {
  if (engine::SceneObject* top = elevatorTop.Get()) engine::Tweens::MoveAxis(top, engine::Axis::Y, y, kPressSeconds);
}

void Elevator_controlStickCtr::OnCollisionEnter2D(engine::Collision2D* collision) {
  isTriggerStay = true;
  // Recorded before the link check, so the exit handler finds its entry even for a body that
  // landed early.
  EnterGo.emplace_back(collision->gameObject());
  if (!selfCtrGo) return;  // not yet linked to its elevator
  SendToElevator(true);
  // The target is counted from the rest position, not the current one, so a second body does not
  // push the plate 7 units deeper.
  MoveTop(rawPosition.y - kPressDepth);
  AudioManager::Instance()->PlayTones(AudioTones::switch_mp3, 1, false);
}

void Elevator_controlStickCtr::OnCollisionExit2D(engine::Collision2D* collision) {
  const engine::Ref<engine::SceneObject> body(collision->gameObject());
  auto it = std::find(EnterGo.begin(), EnterGo.end(), body);
  // Removes one entry only: a body with two open contacts stays listed until both have ended.
  if (it != EnterGo.end()) EnterGo.erase(it);
  if (!EnterGo.empty()) return;
  isTriggerStay = false;
  MoveTop(rawPosition.y);
  // The plate rises in either case, but the elevator is called back only if the twin is free as
  // well.
  if (checkOtherSwOff()) SendToElevator(false);
}
