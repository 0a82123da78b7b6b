#pragma once
// wheelCtr: the pulley on "PullyPoint". Two wheels hang under a bar, a rope runs down from
// each, a board hangs on each rope. The heavier board (more characters and stones on it)
// sinks at MoveSpeed and the other rises by as much, one physics step behind; the ropes
// lengthen and shorten and the wheels turn with the motion. A board stops where its
// travel ends (its own rope used up rising, the other's sinking) or when it sits on
// something. Everything is laid out from the point's parameter string
// "centre_leftRope_rightRope;leftBoard_rightBoard".
//
// The boards are moving platforms: the characters on them are told each physics step
// whether the pulley moves, so that they ride it. Nothing moves while play is frozen, and
// the lighter board never sinks.

#include "engine/scene/math_types.h"
#include "engine/scene/ref.h"
#include "game/level/component_base.h"
#include "game/mechanisms/board_ctr.h"

namespace engine {
class Rigidbody2D;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

enum class WheelMoveStatus : int {
  MoveLeft = 0,
  MoveRight = 1,
  Idle = 2,
  StopLeft = 3,
  StopRight = 4,
  LeftTopStop = 5,
  LeftBottomStop = 6,
  RightTopStop = 7,
  RightBottomStop = 8,
};

class wheelCtr : public ComponentBase {
 public:
  static void Register();

  int centerLength = 0;
  int leftLineLength = 0;
  int rightLineLength = 0;
  int leftBoardLength = 0;
  int rightBoardLength = 0;
  float wheelMarginH = 0;
  float wheelMarginV = 8;
  int wheelMarginTopLine = 10;
  float topLinMarginV = 0;
  float boardMarginH = 0;
  float boardMarginV = 8;
  int rotateDamping = 2;
  int MoveSpeed = 100;

  engine::Vector3 leftStartVector, leftStopVector, rightStartVector, rightStopVector;
  WheelMoveStatus moveStatus = WheelMoveStatus::Idle;
  // MoveLeft here means no travel end reached yet.
  WheelMoveStatus preWheelMoveStatus = WheelMoveStatus::MoveLeft;
  WheelMoveStatus preMoveStatus = WheelMoveStatus::Idle;
  BoardStatus boardStatus = BoardStatus::None;
  engine::Vector3 currLeftBoardPos, currRightBoardPos;
  engine::Vector3 preLeftBoardPos, preRightBoardPos;

  engine::Ref<engine::SceneObject> wheelLeft, wheelRight, topLine;
  engine::Ref<engine::SceneObject> leftLine, rightLine, leftHeadLine, rightHeadLine;
  engine::Ref<engine::SceneObject> leftBoard, rightBoard;
  engine::Ref<engine::Rigidbody2D> rigidbodyLeft, rigidbodyRight;
  engine::Ref<BoardCtr> leftBoardCtr, rightBoardCtr;
  engine::Ref<engine::SpriteRenderer> leftLineRender, rightLineRender;
  bool isInitucc = false;

  void OnOpen() override;
  void FixedUpdate() override;

  // 0: the left board is heavier, 1: the right one, 2: equal (or a board is missing).
  int getBoardWeight() const;
  bool getLeftBoardCanDownMove() const;
  bool getRightBoardCanDownMove() const;
  void setBoardWidth(engine::SceneObject* board, int width);
  void moveOther(WheelMoveStatus status);

  // "a_b_c;d_e" read into the five lengths; false (lengths untouched) when malformed.
  bool ReadParameter(const std::string& parameter);

 private:
  void Layout();
  void StopBoards();
  // The characters on the boards ride while the pulley moves.
  void TellRiders(bool moving);
  bool frozen_ = false;
  // Red and blue were on a board at the last step.
  bool riders_[2] = {false, false};
};
