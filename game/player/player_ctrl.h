#pragma once
// PlayerCtrl: one of the two characters, red or blue. Only the selected one
// (PlayerDataManger::NowCtrPlayer) obeys the buttons. Each frame it senses ground, walls
// and moving platforms and reads the buttons; each physics step it picks one action (idle,
// run, push, jump, fly, fall, wave, wave back) and sets the body's velocity and the
// animation. Doors, water, the stone and elevators drive the rest of its life through the
// ...ForOther operations and the public fields below, which it acts on at its next step.
//
// The character's origin is at its feet: the slope rays start 2 px above it.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "core/event/notification.h"
#include "engine/base/enum_names.h"
#include "engine/scene/math_types.h"
#include "engine/scene/ref.h"
#include "game/level/level_hooks.h"

namespace engine {
class Animator;
class CapsuleCollider2D;
class Rigidbody2D;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

class EffectCtrl;

// Which character: the numbers NowCtrPlayer and the doors use.
enum class playType : int { none = 0, red = 1, blue = 2 };

template <>
struct engine::EnumNames<playType> {
  static constexpr std::pair<playType, std::string_view> values[] = {
      {playType::none, "none"}, {playType::red, "red"}, {playType::blue, "blue"}};
};

class PlayerCtrl : public LevelCharacter {
 public:
  static void Register();
  PlayerCtrl();
  ~PlayerCtrl() override;

  // ---- set on the template ----
  ::playType playType = ::playType::red;

  // Sensing tuning (template values): circles at groundCheck, boxes at the wall checks,
  // masks over physics layers.
  engine::Ref<engine::SceneObject> groundCheck;
  float groundCheckRadius = 6;
  std::int32_t whatIsGround = 0;
  std::int32_t whatRunCanMoveParent = 0;
  std::int32_t whatIsStone = 0;
  float maxSlopeAngle = 50;
  engine::Ref<engine::SceneObject> leftWallCheck;
  engine::Ref<engine::SceneObject> rightWallCheck;
  float wallCheckWidth = 4;
  float wallCheckHeight = 40;
  float wallCheckZ = 0;
  std::int32_t whatIsWall = 0;
  std::int32_t whatIsBlockNear = 0;
  float downForce = 0;

  // ---- found or made at open ----
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Rigidbody2D> rig;
  engine::Ref<engine::CapsuleCollider2D> bodyCollider;
  engine::Ref<engine::SceneObject> selectGo;
  std::unique_ptr<EffectCtrl> effectCtrl;
  engine::Ref<engine::SceneObject> rawParent;
  float WaveMaxTime = 0;
  engine::Vector3 wallSize;

  // ---- input and motion ----
  engine::Vector2 move;
  float H_moveSpeed = 0;
  bool isJumpBtnDown = false;
  bool preMoveR = false;
  bool preMoveL = false;
  float vY = 0;

  // ---- action flags ----
  bool isIdel = false;
  bool isJump = false;
  bool IsRun = false;
  bool isPromote = false;
  bool isWave = false;
  bool ishuishuo = false;
  bool isDown = false;
  bool isJumping = false;
  bool isSuccess = false;
  bool isSuccessed = false;
  bool isDie = false;
  bool isRebirth = false;
  bool isInWater = false;

  engine::Vector3 diePrePosition;
  engine::Vector3 doorPosition;
  float NowWaveTime = 0;

  // ---- sensing results ----
  bool isGrounded = false;
  bool isOnMovePrefab = false;
  bool isGroundedAll = false;
  bool isOnStone = false;
  bool canJump = false;
  bool isOnSlope = false;
  float slopeDownAngle = 0;
  float lastSlopeAngle = 0;
  float slopeCheckDistance = 0;
  bool isLeftWall = false;
  bool isRightWall = false;
  bool isDoubleSizeBlock = false;
  engine::Vector2 newForce;
  // Written by the elevator platforms each physics step: the platform moved in it.
  bool movePrefabIsMove = false;

  // ---- level component ----
  void OnOpen() override;
  void OnClose() override;
  void Update() override;
  void FixedUpdate() override;
  void stopGame(bool stopGame) override;

  // ---- messages ----
  void PlayMoveRun(Notification* notification);
  void PlayMoveStop(Notification* notification);
  void VedioSkipLevel(Notification* notification);
  void PlayerChange(Notification* notification);

  // ---- called by other components ----
  void PlayDieForOther();
  void PlayRebirthForOther();
  void PlaySuccForOther(engine::SceneObject* door);
  void PlayWaveForOther();
  void PlayLeaveDoor();
  void PlayPromoteForOther(bool isOntone);
  void PlayPromoteStop();
  bool isWallNear() const { return isRightWall || isLeftWall; }

  // ---- actions ----
  void PlayIdel();
  void PlayRun();
  void PlayPromote();
  void PlayJump();
  void PlayFly();
  void PlayDown();
  void PlayWave();
  void PlayHuiShou();

  // ---- sensing ----
  void CheckGround();
  void checkOnMovePrefab();
  void CheckWall();
  void checkDoubleWall();
  void SlopeCheck();
  void SlopeCheckHorizontal(engine::Vector2 checkPos);
  void SlopeCheckVertical(engine::Vector2 checkPos);
  bool checkvelocityYZero() const;
  bool checkVelocityYForDown() const;

  // This character is the selected one.
  bool IsSelected() const;
  // Mirrored sprite: facing left.
  bool FacingLeft() const;
  void Face(bool right);
  // "PlayerAni" now (-1 without an animator).
  int PlayerAni() const;
  float AnimatorSpeed() const;

  // Deaths of any character so far in the run: a rebirth's late resume that finds a newer
  // death must leave play frozen.
  static std::uint64_t DeathCount();

 private:
  void Find();
  void AddListener();
  void RemoveListener();
  void Show();
  void checkLRBtnChange();
  void ComputeVelocity();
  void ApplyMovement();
  void AirborneRules();
  void PlayRebirth();
  void PlaySuccess();
  void SetAni(int value);
  void SetAnimatorSpeed(float speed);
  engine::Vector2 Velocity() const;
  void SetVelocity(engine::Vector2 v);
  float StepTime() const;
  // Back under the spawn point, keeping the world position.
  void ReturnToRawParent();

  bool listening_ = false;
  int skipTimer_ = 0;
  int celebrateTimer_ = 0;
};
