#pragma once
// Plain records of the data layer.

#include "engine/scene/math_types.h"

// Reward fly-in data; nothing reads or writes it yet.
struct RewardShowData {
  engine::Vector3 StartPos;
  engine::Vector3 TargetPos;
  bool IsInputPos = true;
  int KeyNum = 0;
  int DiamondNum = 0;
  int TicketNum = 0;
  int Type = 0;
};

// Stands for the user data a server would supply.
struct SimulationUserData {};
