#pragma once
// BoardCtr: one board of the pulley. It senses whether the board sits on something (each
// frame) and reports it to the pulley (each physics step); its weight is the count of its
// trigger area. The board's name says its side ("Left" or "Right").

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class BoxCollider2D;
class SceneObject;
}  // namespace engine
class BoardTriggerCtrl;
class wheelCtr;

enum class BoardStatus : int { None = 0, GroundLeft = 1, GroundRight = 2 };

class BoardCtr : public engine::Behaviour {
 public:
  static void Register();

  // ---- set on the template ----
  std::int32_t whatIsStopInBottom = 0;
  engine::Ref<engine::SceneObject> bottomCheck;

  engine::Ref<engine::SceneObject> wheel;
  engine::Ref<wheelCtr> WheelCtr;
  engine::Ref<engine::SceneObject> triggerGo;
  engine::Ref<engine::BoxCollider2D> triggerBoxCollider2D;
  engine::Ref<BoardTriggerCtrl> boardTriggerCtrl;
  // The board's collider width (board width - 10); 0 until the pulley opens.
  float width = 0;
  bool isBottomStop = false;
  BoardStatus boardStatus = BoardStatus::None;

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;

  int getAboveNum() const;
  void setWidth(float w);

 private:
  void FindTrigger();
  void Report(BoardStatus status);
};
