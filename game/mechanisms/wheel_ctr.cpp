/*
 * Places a two-board pulley from a parameter string and then drives it from the physics step.
 * OnOpen reads the string, and Layout positions the parts and derives how far each board may
 * travel; until Layout has succeeded, FixedUpdate does nothing. An active step compares the loads,
 * gives the sinking board a velocity and lets moveOther copy the distance that board really
 * covered onto the other board, the ropes and the wheels. That copying rests on the previous board
 * positions, so they are kept up to date during frozen steps too.
 */
#include "game/mechanisms/wheel_ctr.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "core/data/player_data_manger.h"
#include "core/log/game_log.h"
#include "engine/input/input.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"
#include "game/mechanisms/board_trigger_ctrl.h"
#include "game/mechanisms/mechanism_points.h"
#include "game/player/player_ctrl.h"

namespace {

using P = PlayerDataManger;

// Keeps empty pieces, and empty input gives one empty piece, so the result has at least one
// element. "1__2" split at '_' gives "1", "" and "2", so a gap shows up in the count of pieces.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const auto at = s.find(sep, start);
    out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return out;
    start = at + 1;
  }
}

// Accepts the text only if the number uses up all of it: "12" gives 12 and "-3" gives -3, while
// "", "12a", " 12" and an out-of-range value give nullopt.
std::optional<int> Whole(const std::string& s) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

void SetY(engine::SceneObject* o, float y) {
  if (o == nullptr) return;
  engine::Vector3 p = o->transform().position();
  p.y = y;
  o->transform().SetPosition(p);
}

void SetLength(const engine::Ref<engine::SpriteRenderer>& r, float length) {
  if (engine::SpriteRenderer* s = r.Get()) s->SetSize({s->size().x, length});
}

void Turn(engine::SceneObject* wheel, float degrees) {
  if (wheel == nullptr) return;
  engine::Vector3 e = wheel->transform().localEulerAngles();
  e.z += degrees;
  wheel->transform().SetLocalEulerAngles(e);
}

}  // namespace

void wheelCtr::Register() {
  using C = wheelCtr;
  engine::RegisterComponentType<wheelCtr>(
      "wheelCtr", engine::Field("centerLength", &C::centerLength), engine::Field("leftLineLength", &C::leftLineLength),
      engine::Field("rightLineLength", &C::rightLineLength), engine::Field("leftBoardLength", &C::leftBoardLength),
      engine::Field("rightBoardLength", &C::rightBoardLength), engine::Field("wheelMarginH", &C::wheelMarginH),
      engine::Field("wheelMarginV", &C::wheelMarginV), engine::Field("wheelMarginTopLine", &C::wheelMarginTopLine),
      engine::Field("topLinMarginV", &C::topLinMarginV), engine::Field("boardMarginH", &C::boardMarginH),
      engine::Field("boardMarginV", &C::boardMarginV), engine::Field("rotateDamping", &C::rotateDamping),
      engine::Field("MoveSpeed", &C::MoveSpeed));
}

// Reads all five numbers before storing the first, so a bad piece cannot leave the lengths half
// updated. "300_100_200;80_90" gives centerLength 300, ropes of 100 and 200, and board widths of
// 80 and 90.
bool wheelCtr::ReadParameter(const std::string& parameter) {
  const auto groups = Split(parameter, ';');
  if (groups.size() != 2) return false;
  const auto a = Split(groups[0], '_');
  const auto b = Split(groups[1], '_');
  if (a.size() != 3 || b.size() != 2) return false;
  std::optional<int> v[5] = {Whole(a[0]), Whole(a[1]), Whole(a[2]), Whole(b[0]), Whole(b[1])};
  for (const auto& x : v)
    if (!x) return false;
  centerLength = *v[0];
  leftLineLength = *v[1];
  rightLineLength = *v[2];
  leftBoardLength = *v[3];
  rightBoardLength = *v[4];
  return true;
}

void wheelCtr::OnOpen() {
  ComponentBase::OnOpen();
  const std::string parameter = mechanisms::PointParameter(this);
  // A malformed string is only logged: Layout still runs, with the lengths the fields already
  // hold.
  if (!ReadParameter(parameter)) Log::Error("滑轮的参数不对：\"" + parameter + "\"");
  Layout();
}

// Works in world positions, wheels first, since the bar, ropes and boards are measured from them.
// Returning early on a missing part leaves isInitucc false, which keeps FixedUpdate away from an
// incomplete pulley.
void wheelCtr::Layout() {
  engine::SceneObject* self = sceneObject();
  wheelLeft = self->Find("wheelLeft");
  wheelRight = self->Find("wheelRight");
  topLine = self->Find("topLine");
  leftLine = self->Find("left/leftLine");
  rightLine = self->Find("right/rightLine");
  leftHeadLine = self->Find("left/leftHeadLine");
  rightHeadLine = self->Find("right/rightHeadLine");
  leftBoard = self->Find("left/LeftBoard");
  rightBoard = self->Find("right/RightBoard");
  if (!wheelLeft || !wheelRight || !topLine || !leftLine || !rightLine || !leftHeadLine || !rightHeadLine ||
      !leftBoard || !rightBoard) {
    Log::Error("滑轮的模板缺少部件");
    return;
  }
  auto place = [](engine::SceneObject* o, float x, float y) {
    const float z = o->transform().position().z;
    o->transform().SetPosition({x, y, z});
  };
  const engine::Vector3 p = self->transform().position();
  const float wheelY = p.y + wheelMarginV + static_cast<float>(wheelMarginTopLine);
  // centerLength is half the span: with the object at x 0, centerLength 300 and wheelMarginH 0,
  // the wheels stand at -300 and 300 and the bar becomes 600 long.
  const float lx = p.x + wheelMarginH - static_cast<float>(centerLength);
  const float rx = p.x + static_cast<float>(centerLength) - wheelMarginH;
  place(wheelLeft.Get(), lx, wheelY);
  place(wheelRight.Get(), rx, wheelY);

  place(topLine.Get(), lx, wheelY + topLinMarginV);
  if (auto* bar = topLine->GetComponent<engine::SpriteRenderer>()) bar->SetSize({bar->size().x, rx - lx});

  leftLineRender = leftLine->GetComponent<engine::SpriteRenderer>();
  const float leftTop = wheelY + boardMarginV;
  place(leftLine.Get(), lx + boardMarginH, leftTop);
  SetLength(leftLineRender, static_cast<float>(leftLineLength));
  place(leftHeadLine.Get(), lx + boardMarginH, leftTop - static_cast<float>(leftLineLength));
  place(leftBoard.Get(), lx + boardMarginH, leftTop - static_cast<float>(leftLineLength));

  setBoardWidth(rightBoard.Get(), rightBoardLength);
  rightLineRender = rightLine->GetComponent<engine::SpriteRenderer>();
  const float rightTop = wheelY + boardMarginV;
  place(rightLine.Get(), rx - boardMarginH, rightTop);
  SetLength(rightLineRender, static_cast<float>(rightLineLength));
  place(rightHeadLine.Get(), rx - boardMarginH, rightTop - static_cast<float>(rightLineLength));
  place(rightBoard.Get(), rx - boardMarginH, rightTop - static_cast<float>(rightLineLength));
  setBoardWidth(leftBoard.Get(), leftBoardLength);

  rigidbodyLeft = leftBoard->GetComponent<engine::Rigidbody2D>();
  rigidbodyRight = rightBoard->GetComponent<engine::Rigidbody2D>();
  // Taken after the boards are placed: moveOther measures motion against these, so earlier values
  // would look like a jump on the first step.
  preLeftBoardPos = leftBoard->transform().position();
  preRightBoardPos = rightBoard->transform().position();
  leftBoardCtr = leftBoard->GetComponent<BoardCtr>();
  rightBoardCtr = rightBoard->GetComponent<BoardCtr>();
  isInitucc = true;

  const float ly = preLeftBoardPos.y, ry = preRightBoardPos.y;
  // A board can rise by its own rope's length and sink by the other's. With rope tops at y 600 and
  // ropes of 100 and 200, the boards start at 500 and 400, and both travel between 600 and 300.
  leftStartVector = {preLeftBoardPos.x, ly + static_cast<float>(leftLineLength), 0};
  leftStopVector = {preLeftBoardPos.x, ly - static_cast<float>(rightLineLength), 0};
  rightStartVector = {preRightBoardPos.x, ry + static_cast<float>(rightLineLength), 0};
  rightStopVector = {preRightBoardPos.x, ry - static_cast<float>(leftLineLength), 0};
}

int wheelCtr::getBoardWeight() const {
  const BoardCtr* l = leftBoardCtr.Get();
  const BoardCtr* r = rightBoardCtr.Get();
  if (l == nullptr || r == nullptr) return 2;
  const int a = l->getAboveNum(), b = r->getAboveNum();
  return a > b ? 0 : b > a ? 1 : 2;
}

bool wheelCtr::getLeftBoardCanDownMove() const { return leftBoardCtr && leftBoardCtr->getAboveNum() >= 1; }
bool wheelCtr::getRightBoardCanDownMove() const { return rightBoardCtr && rightBoardCtr->getAboveNum() >= 1; }

// The colliders and the width given to BoardCtr are 10 less than the sprite: a width of 80 is
// drawn 80 wide and collides over 70. Heights stay as they are.
void wheelCtr::setBoardWidth(engine::SceneObject* board, int width) {
  if (board == nullptr) return;
  const float w = static_cast<float>(width);
  if (auto* sprite = board->GetComponent<engine::SpriteRenderer>()) sprite->SetSize({w, sprite->size().y});
  for (engine::BoxCollider2D* box : board->GetComponents<engine::BoxCollider2D>())
    box->SetSize({w - 10, box->size().y});
  if (auto* ctr = board->GetComponent<BoardCtr>()) ctr->setWidth(w - 10);
}

void wheelCtr::StopBoards() {
  if (engine::Rigidbody2D* b = rigidbodyLeft.Get()) b->SetVelocity({0, 0});
  if (engine::Rigidbody2D* b = rigidbodyRight.Get()) b->SetVelocity({0, 0});
}

// Writes a character's movePrefabIsMove only if it is on a board now or was at the previous step.
// After stepping off it gets one last false, and from then on this pulley leaves the flag alone.
// PlayerCtrl::checkOnMovePrefab reads the flag to decide whether the character becomes the
// platform's child.
void wheelCtr::TellRiders(bool moving) {
  for (const auto* ref : {&P::Instance()->redPlayer, &P::Instance()->bluePlayer}) {
    engine::SceneObject* o = ref->Get();
    PlayerCtrl* c = o != nullptr ? o->GetComponent<PlayerCtrl>() : nullptr;
    if (c == nullptr) continue;
    bool riding = false;
    for (const auto* board : {&leftBoardCtr, &rightBoardCtr}) {
      const BoardCtr* b = board->Get();
      const BoardTriggerCtrl* t = b != nullptr ? b->boardTriggerCtrl.Get() : nullptr;
      if (t != nullptr && t->IsAbove(o->name())) riding = true;
    }
    if (riding || riders_[c->playType == ::playType::red ? 0 : 1]) c->movePrefabIsMove = riding && moving;
    riders_[c->playType == ::playType::red ? 0 : 1] = riding;
  }
}

void wheelCtr::FixedUpdate() {
  if (!isInitucc) return;
  if (!P::isPlayerCanMove) {
    // The boards' bodies keep no velocity of their own while play is frozen.
    if (!frozen_) {
      StopBoards();
      TellRiders(false);
      frozen_ = true;
    }
    // Followed while frozen as well, so that a shift made in the meantime is not mirrored to the
    // other board as pulley motion when play resumes.
    preLeftBoardPos = leftBoard ? leftBoard->transform().position() : preLeftBoardPos;
    preRightBoardPos = rightBoard ? rightBoard->transform().position() : preRightBoardPos;
    return;
  }
  frozen_ = false;
  engine::SceneObject* lb = leftBoard.Get();
  engine::SceneObject* rb = rightBoard.Get();
  if (lb == nullptr || rb == nullptr) return;
  currLeftBoardPos = lb->transform().position();
  currRightBoardPos = rb->transform().position();
  const float ly = currLeftBoardPos.y, ry = currRightBoardPos.y;

  using S = WheelMoveStatus;
  // Records a newly reached end in both statuses. preWheelMoveStatus goes on naming that end after
  // moveStatus has changed, until another end is reached.
  auto reach = [this](S s) { preWheelMoveStatus = moveStatus = s; };
  // The left board's bottom matches the right board's top, so with LeftBottomStop already recorded
  // the chain can fall through to RightTopStop. That is why the atEnd tests further down accept
  // either of the pair.
  if (ly <= leftStopVector.y && preWheelMoveStatus != S::LeftBottomStop) reach(S::LeftBottomStop);
  else if (ly >= leftStartVector.y && preWheelMoveStatus != S::LeftTopStop) reach(S::LeftTopStop);
  else if (ry <= rightStopVector.y && preWheelMoveStatus != S::RightBottomStop) reach(S::RightBottomStop);
  else if (ry >= rightStartVector.y && preWheelMoveStatus != S::RightTopStop) reach(S::RightTopStop);

  const int w = getBoardWeight();
  // The test keys sink a board only while the weights are equal: never the lighter one.
  const bool keyN = w == 2 && engine::Input::GetKeyDown(engine::KeyCode::N);
  const bool keyM = w == 2 && engine::Input::GetKeyDown(engine::KeyCode::M);
  if ((w == 0 || keyN) && boardStatus != BoardStatus::GroundLeft && getLeftBoardCanDownMove()) {
    // At the end of its travel the board waits; a status left from an earlier end (the
    // board has risen since) does not keep the other board sinking.
    const bool atEnd = preWheelMoveStatus == S::LeftBottomStop || preWheelMoveStatus == S::RightTopStop;
    if (!atEnd || ly > leftStopVector.y) moveStatus = S::MoveLeft;
    else if (moveStatus == S::MoveRight) moveStatus = S::Idle;
  } else if (keyM || (w == 1 && boardStatus != BoardStatus::GroundRight && getRightBoardCanDownMove())) {
    const bool atEnd = preWheelMoveStatus == S::LeftTopStop || preWheelMoveStatus == S::RightBottomStop;
    if (!atEnd || ry > rightStopVector.y) moveStatus = S::MoveRight;
    else if (moveStatus == S::MoveLeft) moveStatus = S::Idle;
  } else {
    moveStatus = S::Idle;
  }

  const float speed = static_cast<float>(MoveSpeed);
  if (moveStatus == S::MoveLeft) {
    // Only the sinking board gets a velocity; moveOther places the other one from measured motion.
    // If something holds the sinking board up, the other board therefore stays put too.
    if (engine::Rigidbody2D* b = rigidbodyLeft.Get()) b->SetVelocity({0, -speed});
    if (engine::Rigidbody2D* b = rigidbodyRight.Get()) b->SetVelocity({0, 0});
    preMoveStatus = S::MoveLeft;
    moveOther(S::MoveLeft);
  } else if (moveStatus == S::MoveRight) {
    if (engine::Rigidbody2D* b = rigidbodyRight.Get()) b->SetVelocity({0, -speed});
    if (engine::Rigidbody2D* b = rigidbodyLeft.Get()) b->SetVelocity({0, 0});
    preMoveStatus = S::MoveRight;
    moveOther(S::MoveRight);
  } else {
    StopBoards();
    // The velocity from the previous step has moved the sinking board since then, and this call
    // passes that remaining distance on to the other side. Before the first move preMoveStatus is
    // Idle, so nothing is carried over.
    moveOther(preMoveStatus);
  }
  TellRiders(moveStatus == S::MoveLeft || moveStatus == S::MoveRight);
}

// d is the left board's change in height, whichever board sank. If the left one sinks by 2, dy and
// d are -2: the right board rises by 2, the left rope grows by 2, the right rope shrinks by 2, and
// with rotateDamping 2 each wheel turns by -4 degrees. If the right one sinks by 2, d is 2 and
// everything reverses.
void wheelCtr::moveOther(WheelMoveStatus status) {
  engine::SceneObject* lb = leftBoard.Get();
  engine::SceneObject* rb = rightBoard.Get();
  if (lb == nullptr || rb == nullptr) return;
  float d = 0;
  if (status == WheelMoveStatus::MoveLeft) {
    const float dy = lb->transform().position().y - preLeftBoardPos.y;
    SetY(rb, rb->transform().position().y - dy);
    d = dy;
  } else if (status == WheelMoveStatus::MoveRight) {
    const float dy = rb->transform().position().y - preRightBoardPos.y;
    SetY(lb, lb->transform().position().y - dy);
    d = -dy;
  }
  if (d != 0) {
    SetLength(leftLineRender, (leftLineRender ? leftLineRender->size().y : 0) - d);
    SetY(leftHeadLine.Get(), leftHeadLine->transform().position().y + d);
    SetLength(rightLineRender, (rightLineRender ? rightLineRender->size().y : 0) + d);
    SetY(rightHeadLine.Get(), rightHeadLine->transform().position().y - d);
    Turn(wheelLeft.Get(), d * static_cast<float>(rotateDamping));
    Turn(wheelRight.Get(), d * static_cast<float>(rotateDamping));
  }
  // Read again after SetY, so that the height just given to the mirrored board is not taken for
  // motion of its own if the direction changes at the next step.
  preLeftBoardPos = lb->transform().position();
  preRightBoardPos = rb->transform().position();
}
