#pragma once
// WaterCtrl: a pool of red, blue or black water on "river_red", "river_blue" or
// "river_black" (one template for all; the point's name picks the colour, anything but the
// two coloured names is black). A character wades through water of its own colour with
// the looping water sound; any other water kills it: play freezes, and 2 s later one unit
// of strength brings it back at its nearest checkpoint, or with no strength left the
// strength top-up form opens after 1 s. The point's parameter string is "height_width".
//
// The dead characters waiting for the top-up form are kept in turn: the form gets the
// first, and once it is back the next one is revived (at the cost of one strength, or
// through the form again), so a level is never left with a dead, hidden character.

#include <string>

#include "engine/scene/math_types.h"
#include "engine/scene/ref.h"
#include "game/level/component_base.h"
#include "game/player/player_ctrl.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

class WaterCtrl : public ComponentBase {
 public:
  static void Register();

  // red 1, blue 2, none (0) for black water.
  ::playType waterType = ::playType::none;
  engine::Ref<engine::SpriteRenderer> spriteRender;
  engine::Ref<engine::SceneObject> perentPoit;
  engine::Ref<engine::BoxCollider2D> boxCollider2D;

  void OnOpen() override;
  void ToDo(bool isEnter) override { (void)isEnter; }
  void OnClose() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

  // Leaving a level: the water sound stops, pending death timers are cancelled and the
  // characters waiting for the top-up form are forgotten.
  static void StopAll();
  // The dead characters waiting for the top-up form, first the one it serves.
  static std::size_t WaitingCount();

 private:
  void Find();
  void Show();
  void ShowSprite();
  void Die(PlayerCtrl* c);
  // Characters of the pool's colour inside it now: the sound stops with the pool.
  int wading_ = 0;
};
