/*
 * Gathers the Register calls of the elevator, lever, gate and pulley components in one function,
 * so a further mechanism type needs its include and one more call here.
 */
#include "game/mechanisms/mechanisms_types.h"

#include "game/mechanisms/block_start_point_ctr.h"
#include "game/mechanisms/board_ctr.h"
#include "game/mechanisms/board_trigger_ctrl.h"
#include "game/mechanisms/elevator_control_stick_ctr.h"
#include "game/mechanisms/elevator_start_point_1_ctrl.h"
#include "game/mechanisms/kaiguan_ba.h"
#include "game/mechanisms/wheel_ctr.h"

namespace game {

void RegisterMechanismsTypes() {
  Elevator_startPoint_1_Ctrl::Register();
  Elevator_controlStickCtr::Register();
  Bazi::Register();
  Kaiguan_Ba::Register();
  Block_startPointCtr::Register();
  wheelCtr::Register();
  BoardCtr::Register();
  BoardTriggerCtrl::Register();
}

}  // namespace game
