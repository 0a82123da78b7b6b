#pragma once
// KeyCtrl: the key of one colour, on "RedKeyPoint" or "BlueKeyPoint" (one template for
// both; the point's name picks the colour). Only the character of its colour takes it:
// the level's flag for that key is set, "GetKey" carries the key's position to the
// in-level form, and the key is gone.

#include "engine/scene/math_types.h"
#include "engine/scene/ref.h"
#include "game/level/component_base.h"

namespace engine {
class Collider2D;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

class KeyCtrl : public ComponentBase {
 public:
  static void Register();

  bool isBlue = false;
  engine::Ref<engine::SpriteRenderer> keySprite;
  engine::Ref<engine::SceneObject> perentPoit;
  // World position at opening: the payload of "GetKey".
  engine::Vector3 position;

  void OnOpen() override;
  void OnClose() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  bool taken() const { return taken_; }

 private:
  void Find();
  void ShowSprite();

  // Two contacts of one character can arrive in the same step, before the key's object is
  // gone at the end of the frame: the key is taken by the first.
  bool taken_ = false;
};
