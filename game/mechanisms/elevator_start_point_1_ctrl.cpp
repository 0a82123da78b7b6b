#include "game/mechanisms/elevator_start_point_1_ctrl.h"

#include <string>

#include "core/data/player_data_manger.h"
#include "core/log/game_log.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/colliders.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"
#include "engine/time/time.h"
#include "game/level/component_data_manage.h"
#include "game/level/component_util.h"
#include "game/level/point_size.h"
#include "game/mechanisms/mechanism_points.h"
#include "game/player/player_ctrl.h"

void Elevator_startPoint_1_Ctrl::Register() {
  engine::RegisterComponentType<Elevator_startPoint_1_Ctrl>("Elevator_startPoint_1_Ctrl");
}

void Elevator_startPoint_1_Ctrl::OnOpen() {
  ComponentBase::OnOpen();
  engine::SceneObject* self = sceneObject();
  engine::SceneObject* sprite = self->Find("Sprite");
  SpriteImage = sprite != nullptr ? sprite->GetComponent<engine::SpriteRenderer>() : nullptr;
  // The place at opening is the reference for "away" in FixedUpdate.
  prePosition = self->transform().position();
  // Speeds per second become distances per physics step here, once: a speed of 100 with a step of
  // 0.02 s would give 2 units.
  UpMoveSpeed = ComponentDataManage::Elevator_1_Up_Speed * engine::Time::fixedDeltaTime();
  DownMoveSpeed = ComponentDataManage::Elevator_1_Down_Speed * engine::Time::fixedDeltaTime();

  perentPoit = self->parent();
  // A point named "Elevator_startPoint_2" gives "2", which leads to "Elevator_overPoint_2" as the
  // other end.
  const std::string number = mechanisms::PartnerNumber(perentPoit ? perentPoit->name() : std::string());
  StartPoint = mechanisms::FirstPoint("Elevator_startPoint_" + number);
  overPoint = mechanisms::FirstPoint("Elevator_overPoint_" + number);

  if (engine::SpriteRenderer* r = SpriteImage.Get()) {
    r->SetSprite(engine::Sprite::Load("ComponentUI/elevator_" + std::to_string(ComponentUtil::getColorIndex(this))));
  }

  const std::string parameter = mechanisms::PointParameter(this);
  if (auto size = level::ParsePointSize(parameter)) {
    // Sprite and collider get the same size, so the visible platform matches the solid one.
    if (engine::SpriteRenderer* r = SpriteImage.Get()) r->SetSize(*size);
    if (auto* box = self->GetComponent<engine::BoxCollider2D>()) box->SetSize(*size);
  } else {
    Log::Error("升降梯的尺寸参数不对：" + (perentPoit ? perentPoit->name() : std::string()) + " \"" + parameter + "\"");
  }
}

void Elevator_startPoint_1_Ctrl::ToDo(bool isEnter) {
  // Only the direction is stored. FixedUpdate starts from the current position, so a command in
  // mid-travel turns the platform round on the spot, and repeating a command changes nothing.
  isMoving = isEnter;
  Log::Error(std::string("升降梯要准备移动:") + (isEnter ? "True" : "False"));
}

void Elevator_startPoint_1_Ctrl::OnClose() { ComponentBase::OnClose(); }

void Elevator_startPoint_1_Ctrl::FixedUpdate() {
  if (!PlayerDataManger::isPlayerCanMove) return;
  engine::SceneObject* target = isMoving ? overPoint.Get() : StartPoint.Get();
  // A platform without its track points stays where it was placed.
  if (target == nullptr) return;
  engine::Transform& t = sceneObject()->transform();
  const float step = isMoving ? UpMoveSpeed : DownMoveSpeed;
  t.SetPosition(mechanisms::MoveTowards(t.position(), target->transform().position(), step));

  // Measured after the move and against the start, not against the last step, so riders keep the
  // flag while the platform is parked at its over point.
  const bool away = !mechanisms::SamePlace(t.position(), prePosition);
  for (PlayerProp* record : {&redPlayerProp, &bluePlayerProp}) {
    if (PlayerCtrl* rider = record->playCtr.Get()) rider->movePrefabIsMove = away;
  }
}

Elevator_startPoint_1_Ctrl::PlayerProp* Elevator_startPoint_1_Ctrl::RecordFor(const engine::SceneObject* other) {
  if (ComponentUtil::isBlue(other)) return &bluePlayerProp;
  if (ComponentUtil::isRed(other)) return &redPlayerProp;
  return nullptr;
}

void Elevator_startPoint_1_Ctrl::OnCollisionEnter2D(engine::Collision2D* collision) {
  engine::SceneObject* other = collision->gameObject();
  PlayerProp* record = RecordFor(other);
  // A record that already holds a character is left alone; it is freed by the exit handler.
  if (record == nullptr || record->playCtr) return;
  record->playCtr = other->GetComponent<PlayerCtrl>();
}

void Elevator_startPoint_1_Ctrl::OnCollisionExit2D(engine::Collision2D* collision) {
  if (PlayerProp* record = RecordFor(collision->gameObject())) record->playCtr.Reset();
}
