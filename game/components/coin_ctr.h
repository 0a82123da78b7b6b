#pragma once
// CoinCtr: a coin on a "Coin" reward point. Touched by either character it adds one gold;
// while the magnet is on it is not taken by touch but glides towards the selected character
// once within range and is taken when it arrives.

#include <cstdint>

#include "engine/scene/ref.h"
#include "game/level/component_base.h"

namespace engine {
class Collider2D;
class SceneObject;
}  // namespace engine

class CoinCtr : public ComponentBase {
 public:
  static void Register();

  // Attraction range to the selected character, in world units.
  std::int32_t magDistance = 500;
  // Fraction of the remaining way covered in each physics step while attracted.
  float moveSpeed = 0.15f;
  bool GoldMove = false;
  engine::Ref<engine::SceneObject> target;

  void OnOpen() override;
  void OnClose() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  void ChackDistance();
  // Takes the coin: its sound, one gold, and the coin is gone. Only the first call counts.
  void Successe();

  bool taken() const { return taken_; }

  // Where an attracted coin heads, beside the character, and how near it must come.
  static constexpr float kAimOffsetX = -20, kAimOffsetY = 25, kArriveDistance = 50;

 private:
  // Two contacts (both characters, or two colliders of one) can arrive in one step, and
  // several physics steps can run before the object is freed at the end of the frame.
  bool taken_ = false;
};
