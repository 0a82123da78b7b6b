#include "game/mechanisms/mechanisms_types.h"

#include "game/mechanisms/elevator_control_stick_ctr.h"
#include "game/mechanisms/elevator_start_point_1_ctrl.h"

namespace game {

void RegisterMechanismsTypes() {
  Elevator_startPoint_1_Ctrl::Register();
  Elevator_controlStickCtr::Register();
}

}  // namespace game
