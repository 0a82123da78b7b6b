#pragma once
// DoorLeafMask: on a door's "menMask", it cuts the leaf (its child "men") off at the top of
// the door's opening, so that a rising leaf seems to slide into the frame. The leaf's
// sprite has its pivot at the bottom; it is drawn tiled at the height that still lies
// below the top of the opening, which shows its lower part only.

#include "engine/scene/component.h"

class DoorLeafMask : public engine::Behaviour {
 public:
  static void Register();

  // The opening's height above the leaf's shut position.
  float height = 104;

  void LateUpdate() override;
};
