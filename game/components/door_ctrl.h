#pragma once
// DoorCtrl: the exit door of one colour, on "Door_redMan" or "Door_blueMan". It opens for
// the character of its colour holding its key and shuts when that character leaves. When
// both doors stand open the level is won and each door runs the success sequence: the
// victory sound, "PlayEnterDoor", "LevelSucc", the walk of its character into it, the
// character shrinking into the door, the leaf coming down, and the next level.
//
// The leaf is the child "menMask/men": local y 0 shut, 125 open.

#include <cstdint>
#include <string_view>
#include <utility>

#include "core/event/notification.h"
#include "engine/base/enum_names.h"
#include "engine/scene/ref.h"
#include "game/level/component_base.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
class SceneObject;
}  // namespace engine
class PlayerCtrl;

// The door's colour, numbered as the characters are.
enum class DoorType : int { red = 1, blue = 2 };

template <>
struct engine::EnumNames<DoorType> {
  static constexpr std::pair<DoorType, std::string_view> values[] = {{DoorType::red, "red"}, {DoorType::blue, "blue"}};
};

class DoorCtrl : public ComponentBase {
 public:
  static void Register();

  // Leaf heights and times of the sequence.
  static constexpr float kLeafOpenY = 125;
  static constexpr float kLeafSeconds = 0.8f;
  static constexpr int kVictoryDelayMs = 300;
  static constexpr int kShrinkDelayMs = 1370;
  static constexpr int kShutDelayMs = 600;

  ::DoorType DoorType = ::DoorType::red;  // set on the template

  engine::Ref<engine::SceneObject> men;
  // The character that last entered the trigger area (none after a non-character).
  engine::Ref<PlayerCtrl> playerPlatformerController;
  bool isEnter = false;
  bool isWave = false;
  engine::Ref<PlayerCtrl> playCtr_red;
  engine::Ref<PlayerCtrl> playCtr_blue;
  engine::Ref<engine::BoxCollider2D> boxCollider;
  bool DoorIsOpening = false;

  void OnOpen() override;
  void OnClose() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

  // The win check: won when both doors are open and the level was not won yet.
  void ChackGameResult();
  void PlayOpenAni(bool isOpen);
  void PlayEnterDoor(Notification* notification);
  // Kept for the level designers; nothing in the game calls them.
  void ChackPlayerEnterCenter();
  void ChangeBoxSize();

 private:
  void Find();
  void Show();
  void AddListener();
  void RemoveListener();
  void GetPlayer();
  bool OwnKeyHeld() const;
  void Shrink(PlayerCtrl* player);
  void ShutAfterWin();

  bool listening_ = false;
};
