#pragma once
// VLine: a point and a direction, in thousandths.

#include "fixedmath/integer/vint2.h"

namespace GameLogic {

struct VLine {
  VInt2 point;
  VInt2 direction;
};

}  // namespace GameLogic
