#pragma once
// StoneCtrl: the pushable stone on "StonePoint". The selected character pushes it
// sideways by walking into it, or from on top by pressing against a wall (facing left
// against a wall on its left moves the stone right; a wall on its right moves it left).
// It rides moving platforms by becoming the child of the platform under its probe, and is
// then pushed through its local position instead of its body.
//
// The probes look for the characters on their physics layer (12); the stone's own layer
// is 9, which the characters stand on.

#include <cstdint>

#include "core/event/notification.h"
#include "engine/scene/math_types.h"
#include "engine/scene/ref.h"
#include "game/level/component_base.h"

namespace engine {
class Collision2D;
class Rigidbody2D;
class SceneObject;
class SpriteRenderer;
}  // namespace engine
class PlayerCtrl;

class StoneCtrl : public ComponentBase {
 public:
  static void Register();

  // What the stone knows of one character.
  struct PlayerProp {
    engine::Ref<PlayerCtrl> playCtr;
    engine::Ref<engine::SpriteRenderer> playerSprite;
    bool isCanTui = false;  // in contact with the stone
    bool isTop = false;     // standing on it
  };

  // ---- set on the template ----
  engine::Ref<engine::SceneObject> CheckMove;
  std::int32_t whatRunCanMoveParent = 0;

  engine::Ref<engine::Rigidbody2D> rig;
  engine::Ref<engine::SpriteRenderer> slfRender;
  engine::Vector2 boxSize;
  engine::Vector2 RLboxSize;
  PlayerProp redPlayerProp;
  PlayerProp bluePlayerProp;
  PlayerProp* nowPlayerProp = nullptr;
  bool needRMove = false;
  bool needLMove = false;
  engine::Ref<engine::SceneObject> rawParent;

  void OnOpen() override;
  void OnClose() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(engine::Collision2D* collision) override;
  void OnCollisionExit2D(engine::Collision2D* collision) override;

  void PlayerChange(Notification* notification);
  void IsTop();
  bool IsRTrigger() const;
  bool IsLTrigger() const;
  void playMove(int moveDir);

  // The stone rides a platform (its parent is not its spawn point).
  bool Riding() const;

 private:
  void Find();
  void Show();
  void checkMoveObject();
  // The character's side probe: +1 right of the stone, -1 left.
  bool SideTrigger(int side) const;
  bool listening_ = false;
};
