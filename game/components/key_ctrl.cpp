/*
 * Picks the key's colour and sprite from its parent point on opening, then waits for a character
 * whose object name fits that colour. Taking it sets the static key flag that the doors read,
 * plays a sound, announces the pick-up and destroys the object.
 */
#include "game/components/key_ctrl.h"

#include <string>

#include "core/data/key_name.h"
#include "core/data/player_data_manger.h"
#include "core/event/event_dispatcher.h"
#include "engine/physics/colliders.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"
#include "game/audio/audio_manager.h"
#include "game/level/component_util.h"

void KeyCtrl::Register() { engine::RegisterComponentType<KeyCtrl>("KeyCtrl"); }

void KeyCtrl::OnOpen() {
  ComponentBase::OnOpen();
  Find();
  ShowSprite();
}

void KeyCtrl::OnClose() { ComponentBase::OnClose(); }

void KeyCtrl::Find() {
  keySprite = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
  engine::Transform* parent = transform()->parent();
  perentPoit = engine::Ref<engine::SceneObject>(parent != nullptr ? parent->sceneObject() : nullptr);
}

void KeyCtrl::ShowSprite() {
  isBlue = ComponentUtil::isParentBlue(this);
  if (engine::SpriteRenderer* r = keySprite.Get()) {
    r->SetSprite(engine::Sprite::Load(isBlue ? "ComponentUI/key_blue" : "ComponentUI/key_red"));
  }
  // Stored after the key is placed; a later move of the key does not change what is announced.
  position = transform()->position();
}

void KeyCtrl::OnTriggerEnter2D(engine::Collider2D* other) {
  if (taken_ || other == nullptr || other->sceneObject() == nullptr) return;
  const std::string& n = other->sceneObject()->name();
  std::string colour;
  // The name may contain more text around the character's name and still match. The other
  // character falls through to the return and leaves the key in place.
  if (n.find(KeyName::PlayerRed) != std::string::npos && !isBlue) {
    colour = "red";
    PlayerDataManger::RedKeyGet = true;
  } else if (n.find(KeyName::PlayerBlue) != std::string::npos && isBlue) {
    colour = "blue";
    PlayerDataManger::BlueKeyGet = true;
  } else {
    return;
  }
  taken_ = true;
  AudioManager::Instance()->PlayTones(AudioTones::Key_01, 1, false);
  // Sent after the key flag is set, so a listener that reads the flag already finds the key held.
  EventDispatcher::Dispatch(KeyName::GetKey, position, colour);
  engine::Destroy(sceneObject());
}
