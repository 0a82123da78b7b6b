/*
 * Turns an overlap probe under a board into a ground status and hands it to the pulley's wheel
 * component. Update refreshes isBottomStop, FixedUpdate compares it with the last status, and
 * Report writes the board's and the wheel's copy together. The weight is not kept here but read
 * from the trigger area's counter on request.
 */
#include "game/mechanisms/board_ctr.h"

#include <string>

#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"
#include "game/mechanisms/board_trigger_ctrl.h"
#include "game/mechanisms/wheel_ctr.h"

void BoardCtr::Register() {
  using C = BoardCtr;
  engine::RegisterComponentType<BoardCtr>("BoardCtr", engine::Field("whatIsStopInBottom", &C::whatIsStopInBottom),
                                          engine::Field("bottomCheck", &C::bottomCheck));
}

void BoardCtr::FindTrigger() {
  engine::SceneObject* go = sceneObject()->Find("TriggerColl");
  triggerGo = go;
  triggerBoxCollider2D = go != nullptr ? go->GetComponent<engine::BoxCollider2D>() : nullptr;
  boardTriggerCtrl = go != nullptr ? go->GetComponent<BoardTriggerCtrl>() : nullptr;
}

void BoardCtr::Awake() {
  FindTrigger();
  // Zero means no width was given yet, so the collider keeps its own size.
  if (width != 0) setWidth(width);
  // The wheel component sits two levels up: board, side, pulley.
  engine::SceneObject* side = sceneObject()->parent();
  engine::SceneObject* pulley = side != nullptr ? side->parent() : nullptr;
  wheel = pulley;
  WheelCtr = pulley != nullptr ? pulley->GetComponent<wheelCtr>() : nullptr;
}

int BoardCtr::getAboveNum() const {
  const BoardTriggerCtrl* t = boardTriggerCtrl.Get();
  return t != nullptr ? t->aboveNum : 0;
}

void BoardCtr::setWidth(float w) {
  width = w;
  // A call may come before Awake has run, so the trigger is looked up on demand.
  if (!triggerBoxCollider2D) FindTrigger();
  if (engine::BoxCollider2D* box = triggerBoxCollider2D.Get()) box->SetSize({w, 8});
}

void BoardCtr::Update() {
  const engine::SceneObject* probe = bottomCheck.Get();
  if (probe == nullptr) {
    isBottomStop = false;
    return;
  }
  const engine::Vector3 at = probe->transform().position();
  // whatIsStopInBottom is passed as the layer mask; the box is centred on the probe and as wide as
  // the board.
  isBottomStop = engine::Physics2D::OverlapBox({at.x, at.y}, {width, 10}, 0,
                                               static_cast<std::uint32_t>(whatIsStopInBottom)) != nullptr;
}

void BoardCtr::Report(BoardStatus status) {
  boardStatus = status;
  if (wheelCtr* w = WheelCtr.Get()) w->boardStatus = status;
}

void BoardCtr::FixedUpdate() {
  const std::string& name = sceneObject()->name();
  const bool left = name.find("Left") != std::string::npos;
  const bool right = name.find("Right") != std::string::npos;
  // Each branch needs a status that differs, so a landing is reported once, not every step. A name
  // with neither word reports nothing.
  if (left && !isBottomStop && boardStatus != BoardStatus::None) Report(BoardStatus::None);
  else if (right && !isBottomStop && boardStatus != BoardStatus::None) Report(BoardStatus::None);
  else if (left && isBottomStop && boardStatus != BoardStatus::GroundLeft) Report(BoardStatus::GroundLeft);
  else if (right && isBottomStop && boardStatus != BoardStatus::GroundRight) Report(BoardStatus::GroundRight);
}
