#pragma once
// RectMask2D: what lies below its object is drawn only inside its rect (as seen in the
// canvas's plane) and can be hit only there.

#include "engine/ui/ui_behaviour.h"

namespace engine {

class RectMask2D : public UIBehaviour {
 public:
  // "RectMask2D".
  static void Register();
};

}  // namespace engine
