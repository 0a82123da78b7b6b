#pragma once
// MagnetCtrl: the magnet on a "MagnetPoint". A character touching it is offered a rewarded
// advertisement; a watched one switches coin attraction on for the countdown's minute and
// the magnet is gone. A declined one leaves the magnet to be touched again.

#include "engine/scene/math_types.h"
#include "game/level/component_base.h"

namespace engine {
class Collider2D;
}

class MagnetCtrl : public ComponentBase {
 public:
  static void Register();

  // World position at opening: the payload of "GetMagnet".
  engine::Vector3 position;

  void OnOpen() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  // Attraction on, the in-level form told, the magnet gone, the countdown (re)started.
  // Only the first call counts.
  void getMagnetRewardSucc();

  bool adPending() const { return adPending_; }

 private:
  // One advertisement at a time: contacts while it shows (the other character, a second
  // collider) ask for no second one, so a late second reward cannot grant twice.
  bool adPending_ = false;
  bool granted_ = false;
};
