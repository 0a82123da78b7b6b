/*
 * Turns shared input and physics queries into one character's movement, animation and state.
 * Update samples vertical speed, key changes, ground and walls; FixedUpdate then checks slopes and
 * lets ApplyMovement choose one action for the step. Other objects act on the character mainly by
 * setting flags, which ApplyMovement picks up at its next run. Both steps do nothing while
 * PlayerDataManger::isPlayerCanMove is false, and only the selected character takes its direction
 * and jump from the input.
 */
#include "game/player/player_ctrl.h"

#include <cmath>
#include <numbers>

#include "core/data/key_name.h"
#include "core/data/player_data_manger.h"
#include "core/event/event_dispatcher.h"
#include "core/log/game_log.h"
#include "core/timer/timer_manager.h"
#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"
#include "engine/tilemap/tile_map_components.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "game/audio/audio_manager.h"
#include "game/level/component_data_manage.h"
#include "game/level/component_util.h"
#include "game/player/effect_ctrl.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using P = PlayerDataManger;

// One count for all characters. It only grows, so a timer can remember its value and tell later
// whether anyone has died since; EffectCtrl does so before resuming play.
std::uint64_t& Deaths() {
  static std::uint64_t n = 0;
  return n;
}

std::uint32_t Mask(std::int32_t m) { return static_cast<std::uint32_t>(m); }

Vector2 XY(Vector3 v) { return {v.x, v.y}; }

}  // namespace

void PlayerCtrl::Register() {
  using C = PlayerCtrl;
  engine::RegisterComponentType<PlayerCtrl>(
      "PlayerCtrl", engine::Field("playType", &C::playType), engine::Field("groundCheck", &C::groundCheck),
      engine::Field("groundCheckRadius", &C::groundCheckRadius), engine::Field("whatIsGround", &C::whatIsGround),
      engine::Field("whatRunCanMoveParent", &C::whatRunCanMoveParent),
      engine::Field("whatIsStone", &C::whatIsStone), engine::Field("maxSlopeAngle", &C::maxSlopeAngle),
      engine::Field("leftWallCheck", &C::leftWallCheck), engine::Field("rightWallCheck", &C::rightWallCheck),
      engine::Field("wallCheckWidth", &C::wallCheckWidth), engine::Field("wallCheckHeight", &C::wallCheckHeight),
      engine::Field("wallCheckZ", &C::wallCheckZ), engine::Field("whatIsWall", &C::whatIsWall),
      engine::Field("whatIsBlockNear", &C::whatIsBlockNear), engine::Field("downForce", &C::downForce));
}

PlayerCtrl::PlayerCtrl() = default;
// Defined where EffectCtrl is a complete type, which destroying effectCtrl needs.
PlayerCtrl::~PlayerCtrl() = default;

std::uint64_t PlayerCtrl::DeathCount() { return Deaths(); }

bool PlayerCtrl::IsSelected() const { return static_cast<int>(playType) == P::NowCtrPlayer; }

bool PlayerCtrl::FacingLeft() const {
  engine::SpriteRenderer* r = spriteRenderer.Get();
  return r != nullptr && r->flipX();
}

void PlayerCtrl::Face(bool right) {
  if (engine::SpriteRenderer* r = spriteRenderer.Get()) r->SetFlipX(!right);
}

int PlayerCtrl::PlayerAni() const {
  engine::Animator* a = animator.Get();
  return a ? a->GetInteger("PlayerAni") : -1;
}

// Gives 0 both for a stopped animator and for none at all, so callers that look for 0 also test
// animator.
float PlayerCtrl::AnimatorSpeed() const {
  engine::Animator* a = animator.Get();
  return a ? a->speed() : 0;
}

// Values used by the actions below: 0 idle, 1 run, 2 jump, 3 push, 4 wave, 5 PlayHuiShou, 6
// celebration, 7 falling.
void PlayerCtrl::SetAni(int value) {
  if (engine::Animator* a = animator.Get()) a->SetInteger("PlayerAni", value);
}

void PlayerCtrl::SetAnimatorSpeed(float speed) {
  if (engine::Animator* a = animator.Get()) a->SetSpeed(speed);
}

Vector2 PlayerCtrl::Velocity() const {
  engine::Rigidbody2D* body = rig.Get();
  return body ? body->velocity() : Vector2{};
}

void PlayerCtrl::SetVelocity(Vector2 v) {
  if (engine::Rigidbody2D* body = rig.Get()) body->SetVelocity(v);
}

float PlayerCtrl::StepTime() const { return engine::Time::deltaTime(); }

// ---------------------------------------------------------------- opening and closing

void PlayerCtrl::OnOpen() {
  ComponentBase::OnOpen();
  // Comes first because Show already uses the body, the sprite and the parent looked up here.
  Find();
  AddListener();
  Show();
}

void PlayerCtrl::Find() {
  engine::SceneObject* self = sceneObject();
  spriteRenderer = self->GetComponent<engine::SpriteRenderer>();
  animator = self->GetComponent<engine::Animator>();
  SetAnimatorSpeed(1);
  rig = self->GetComponent<engine::Rigidbody2D>();
  selectGo = self->Find("Select");
  bodyCollider = self->GetComponent<engine::CapsuleCollider2D>();
  wallSize = {wallCheckWidth, wallCheckHeight, wallCheckZ};
  // The parent at opening is the character's home: ReturnToRawParent goes back to it after a
  // platform ride, and PlayRun compares against it to tell whether a platform is carrying the
  // character.
  rawParent = self->parent();
  // Twenty frames' worth, measured by the frame time at opening: 0.02 s gives a wave of 0.4 s.
  WaveMaxTime = 20 * engine::Time::deltaTime();
}

void PlayerCtrl::AddListener() {
  if (listening_) return;
  EventDispatcher::AddMessageListener(KeyName::PlayerMove, EventDispatcher::Callback::Bind(this, &PlayerCtrl::PlayMoveRun));
  EventDispatcher::AddMessageListener(KeyName::PlayerMoveStope,
                                      EventDispatcher::Callback::Bind(this, &PlayerCtrl::PlayMoveStop));
  EventDispatcher::AddMessageListener(KeyName::VedioSkipLevel,
                                      EventDispatcher::Callback::Bind(this, &PlayerCtrl::VedioSkipLevel));
  EventDispatcher::AddMessageListener(KeyName::PlayerChange,
                                      EventDispatcher::Callback::Bind(this, &PlayerCtrl::PlayerChange));
  listening_ = true;
}

void PlayerCtrl::RemoveListener() {
  if (!listening_) return;
  EventDispatcher::RemoveMessageListener(KeyName::PlayerMove,
                                         EventDispatcher::Callback::Bind(this, &PlayerCtrl::PlayMoveRun));
  EventDispatcher::RemoveMessageListener(KeyName::PlayerMoveStope,
                                         EventDispatcher::Callback::Bind(this, &PlayerCtrl::PlayMoveStop));
  EventDispatcher::RemoveMessageListener(KeyName::VedioSkipLevel,
                                         EventDispatcher::Callback::Bind(this, &PlayerCtrl::VedioSkipLevel));
  EventDispatcher::RemoveMessageListener(KeyName::PlayerChange,
                                         EventDispatcher::Callback::Bind(this, &PlayerCtrl::PlayerChange));
  listening_ = false;
}

void PlayerCtrl::Show() {
  effectCtrl = std::make_unique<EffectCtrl>(this);
  H_moveSpeed = ComponentDataManage::PlayMoveSpeed;
  if (engine::Rigidbody2D* body = rig.Get())
    body->SetGravityScale(static_cast<float>(ComponentDataManage::Player_Gravity_Scale));
  PlayIdel();
  std::string facing;
  if (engine::SceneObject* point = rawParent.Get())
    if (auto* tiled = point->GetComponent<engine::TiledObject>()) facing = tiled->type();
  Log::Info("人物朝向：" + facing);
  // Only the type "R" faces right; any other type, or a parent without a TiledObject, faces left.
  Face(facing == "R");
  PlayerChange(nullptr);
}

void PlayerCtrl::OnClose() {
  if (effectCtrl) effectCtrl->Clean();
  RemoveListener();
  // At quit the timer manager goes before the level's objects.
  if (Framework::CSingleton<CTimerManager>::HasInstance()) {
    CTimerManager* timers = Framework::CSingleton<CTimerManager>::Instance();
    timers->RemoveTimerSafely(skipTimer_);
    timers->RemoveTimerSafely(celebrateTimer_);
  }
}

// ---------------------------------------------------------------- messages

void PlayerCtrl::PlayMoveRun(Notification*) {
  // Lifts the clock above the 0.4 interval, so a new run starts with a puff instead of waiting for
  // one.
  if (IsSelected() && effectCtrl) effectCtrl->hadGoTime = 0.6f;
}

void PlayerCtrl::PlayMoveStop(Notification*) {
  if (IsSelected()) return;
  Log::Info("角色应该停止");
  move.x = 0;
}

void PlayerCtrl::PlayerChange(Notification*) {
  if (engine::SceneObject* marker = selectGo.Get()) marker->SetActive(IsSelected());
}

// Both characters celebrate, but only blue starts the timer, so the next level is asked for once.
// isSuccessed makes ApplyMovement return early, which keeps other animations from replacing the
// celebration.
void PlayerCtrl::VedioSkipLevel(Notification*) {
  isSuccessed = true;
  SetAnimatorSpeed(2.5f);
  SetAni(6);
  if (playType != ::playType::blue) return;
  CTimerManager* timers = Framework::CSingleton<CTimerManager>::Instance();
  if (timers == nullptr) return;
  engine::Ref<PlayerCtrl> self(this);
  skipTimer_ = timers->AddTimer(800, 1, [self](int sequence) {
    if (CTimerManager* t = Framework::CSingleton<CTimerManager>::Instance()) t->RemoveTimer(sequence);
    PlayerCtrl* me = self.Get();
    if (me == nullptr || me->IsDestroying()) return;
    me->skipTimer_ = 0;
    ComponentUtil::GoNextLevel();
  });
}

// ---------------------------------------------------------------- operations of others

void PlayerCtrl::PlayDieForOther() {
  ++Deaths();
  // Kept for PlayRebirthForOther, which derives the place of return from where the character died.
  diePrePosition = sceneObject()->transform().position();
  isDie = true;
}

void PlayerCtrl::PlayRebirthForOther() {
  isDie = false;
  // ApplyMovement acts on this at the next physics step in which play is allowed, so the reset in
  // PlayRebirth waits for a freeze to end.
  isRebirth = true;
  const Vector3 p = ComponentUtil::getRebornPosition(diePrePosition);
  ReturnToRawParent();
  sceneObject()->transform().SetPosition(p);
  if (effectCtrl) effectCtrl->PlayStartLifeEffect();
}

void PlayerCtrl::PlaySuccForOther(engine::SceneObject* door) {
  isSuccess = true;
  if (door != nullptr) doorPosition = door->transform().position();
}

// Ignored during a wave and the stage after it, so repeated calls do not restart the clock.
void PlayerCtrl::PlayWaveForOther() {
  if (isWave || ishuishuo) return;
  NowWaveTime = 0;
  isWave = true;
}

void PlayerCtrl::PlayLeaveDoor() {
  NowWaveTime = 0;
  isWave = false;
  ishuishuo = false;
}

// isPromote lasts until the push is stopped, the direction changes or another action clears it;
// isOnStone holds only until CheckGround works it out again.
void PlayerCtrl::PlayPromoteForOther(bool /*isOntone*/) {
  if (!IsSelected()) return;
  isOnStone = true;
  isPromote = true;
}

void PlayerCtrl::PlayPromoteStop() {
  if (IsSelected()) isPromote = false;
}

// Resuming restores gravity but not the speed: a character frozen in mid-jump goes on by falling
// from rest.
void PlayerCtrl::stopGame(bool stop) {
  engine::Rigidbody2D* body = rig.Get();
  if (body == nullptr) return;
  if (stop) {
    body->SetGravityScale(0);
    body->SetVelocity({0, 0});
  } else {
    body->SetGravityScale(static_cast<float>(ComponentDataManage::Player_Gravity_Scale));
  }
}

void PlayerCtrl::ReturnToRawParent() {
  engine::SceneObject* self = sceneObject();
  engine::SceneObject* home = rawParent.Get();
  if (home == nullptr || self->parent() == home) return;
  self->transform().SetParent(&home->transform(), true);
}

// ---------------------------------------------------------------- frame step

void PlayerCtrl::Update() {
  if (!P::isPlayerCanMove) return;
  if (effectCtrl) effectCtrl->Update();
  // Sampled once per frame: checkvelocityYZero and ApplyMovement use this value in the physics
  // step, not the live velocity.
  vY = Velocity().y;
  checkLRBtnChange();
  CheckGround();
  ComputeVelocity();
  // Runs after ComputeVelocity because it depends on the facing chosen there.
  CheckWall();
}

// Drops isPromote when a direction is newly pressed or none is held. The empty branch is a
// direction still being held: it must change nothing, or the push would be cancelled every frame.
void PlayerCtrl::checkLRBtnChange() {
  if (P::PlayMoveL && !preMoveL) {
    isPromote = false;
    preMoveR = false;
    preMoveL = true;
  } else if (P::PlayMoveR && !preMoveR) {
    isPromote = false;
    preMoveR = true;
    preMoveL = false;
  } else if (P::PlayMoveL || P::PlayMoveR) {
  } else {
    isPromote = false;
    preMoveR = preMoveL = false;
  }
}

void PlayerCtrl::ComputeVelocity() {
  if (!IsSelected()) {
    isJumpBtnDown = false;
    move.x = 0;
    return;
  }
  // Developer keys.
  if (engine::Input::GetKeyDown(engine::KeyCode::R)) P::NowCtrPlayer = 1;
  if (engine::Input::GetKeyDown(engine::KeyCode::B)) P::NowCtrPlayer = 2;
  if (engine::Input::GetKeyDown(engine::KeyCode::T)) SetVelocity({0, 0});
  if (engine::Input::GetKeyDown(engine::KeyCode::Q))
    if (engine::Animator* a = animator.Get()) a->SetBool("Promote", true);

  move.x = P::PlayMoveR ? 1.0f : (P::PlayMoveL ? -1.0f : 0.0f);
  // Zero changes nothing, so a standing character keeps the side it last faced.
  if (move.x > 0.01f) Face(true);
  else if (move.x < -0.01f) Face(false);
  isJumpBtnDown = P::JumpBtnDwon;
}

// ---------------------------------------------------------------- sensing

void PlayerCtrl::CheckGround() {
  const Vector2 at = groundCheck ? XY(groundCheck->transform().position()) : XY(sceneObject()->transform().position());
  isGrounded = engine::Physics2D::OverlapCircle(at, groundCheckRadius, Mask(whatIsGround)) != nullptr;
  // Needs the isGrounded just computed, because solid ground takes precedence over a platform.
  checkOnMovePrefab();
  isGroundedAll = isGrounded || isOnMovePrefab;
  // isJump covers only the rise, while isJumping lasts until landing. Just after take-off the
  // circle may still touch the ground, and isJump keeps that from counting as a landing.
  if (Velocity().y <= 0) {
    isJump = false;
    isDown = true;
  } else {
    isDown = false;
  }
  if (isGroundedAll && !isJump && slopeDownAngle <= maxSlopeAngle) {
    Log::PlayInfo("This is CheckGround 可以跳");
    canJump = true;
    isJumping = false;
    if (AnimatorSpeed() == 0 && animator) {
      SetAnimatorSpeed(1);
      SetAni(0);
    }
  } else {
    canJump = false;
  }
  isOnStone = isGroundedAll && engine::Physics2D::OverlapCircle(at, groundCheckRadius, Mask(whatIsStone)) != nullptr;
}

// Standing on a platform and riding it are separate. Contact sets isOnMovePrefab, but the
// character becomes the platform's child only while movePrefabIsMove is set and no jump is under
// way. A jump, or a platform coming to a halt, puts it back under its home parent.
void PlayerCtrl::checkOnMovePrefab() {
  const Vector2 at = groundCheck ? XY(groundCheck->transform().position()) : XY(sceneObject()->transform().position());
  engine::Collider2D* c = engine::Physics2D::OverlapCircle(at, groundCheckRadius, Mask(whatRunCanMoveParent));
  engine::SceneObject* self = sceneObject();
  if (c != nullptr && !isGrounded) {
    isOnMovePrefab = true;
    if (movePrefabIsMove && !isJumping) {
      engine::SceneObject* platform = c->sceneObject();
      if (self->parent() != platform) self->transform().SetParent(&platform->transform(), true);
    } else {
      ReturnToRawParent();
    }
  } else {
    isOnMovePrefab = false;
    ReturnToRawParent();
  }
}

void PlayerCtrl::CheckWall() {
  const Vector2 size{wallCheckWidth, wallCheckHeight};
  if (!FacingLeft() && P::PlayMoveR) {
    isRightWall = rightWallCheck &&
                  engine::Physics2D::OverlapBox(XY(rightWallCheck->transform().position()), size, 0,
                                                Mask(whatIsWall)) != nullptr;
  } else if (FacingLeft() && P::PlayMoveL) {
    isLeftWall = leftWallCheck &&
                 engine::Physics2D::OverlapBox(XY(leftWallCheck->transform().position()), size, 0,
                                               Mask(whatIsWall)) != nullptr;
  } else {
    isLeftWall = isRightWall = false;
  }
}

// True for a character hanging still in the air between blocks on both sides with no direction
// held; AirborneRules then applies downForce to it. The overlap queries come last, so they are
// skipped once a cheaper test fails.
void PlayerCtrl::checkDoubleWall() {
  const Vector2 size{wallCheckWidth, wallCheckHeight};
  isDoubleSizeBlock = !P::PlayMoveR && !P::PlayMoveL && checkvelocityYZero() && !isGroundedAll && rightWallCheck &&
                      leftWallCheck &&
                      engine::Physics2D::OverlapBox(XY(rightWallCheck->transform().position()), size, 0,
                                                    Mask(whatIsBlockNear)) != nullptr &&
                      engine::Physics2D::OverlapBox(XY(leftWallCheck->transform().position()), size, 0,
                                                    Mask(whatIsBlockNear)) != nullptr;
}

void PlayerCtrl::SlopeCheck() {
  const Vector2 checkPos = XY(sceneObject()->transform().position()) + Vector2{0, 2};
  const engine::CapsuleCollider2D* capsule = bodyCollider.Get();
  // A capsule 40 wide gives rays of 15. Without a capsule the result is -5, and both checks take 0
  // or less to mean there is nothing to measure.
  slopeCheckDistance = (capsule ? capsule->size().x : 0) * 0.5f - 5;
  Log::PlayInfo("checkPos:" + std::to_string(checkPos.x) + "," + std::to_string(checkPos.y));
  // The horizontal check goes first: it sets isOnSlope either way, while the vertical one can only
  // raise it.
  SlopeCheckHorizontal(checkPos);
  SlopeCheckVertical(checkPos);
}

void PlayerCtrl::SlopeCheckHorizontal(Vector2 checkPos) {
  if (slopeCheckDistance <= 0) {
    isOnSlope = false;
    return;
  }
  const Vector3 r3 = sceneObject()->transform().TransformDirection({1, 0, 0});
  const Vector2 right{r3.x, r3.y};
  const bool front = static_cast<bool>(engine::Physics2D::Raycast(checkPos, right, slopeCheckDistance, Mask(whatIsGround)));
  const bool back = static_cast<bool>(engine::Physics2D::Raycast(checkPos, -right, slopeCheckDistance, Mask(whatIsGround)));
  isOnSlope = front || back;
}

void PlayerCtrl::SlopeCheckVertical(Vector2 checkPos) {
  if (slopeCheckDistance <= 0) return;
  const engine::RaycastHit2D hit = engine::Physics2D::Raycast(checkPos, {0, -1}, slopeCheckDistance, Mask(whatIsGround));
  if (!hit) return;
  // The surface normal gives the slope: (0, 1) is flat, 0 degrees, and (0.6, 0.8) has cosine 0.8,
  // about 36.9 degrees. The clamp keeps rounding from handing acos a value outside its range,
  // which would give NaN, and the 1e-6 floor avoids dividing by zero.
  const float cosine = std::clamp(hit.normal.y / std::max(hit.normal.Magnitude(), 1e-6f), -1.0f, 1.0f);
  slopeDownAngle = std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
  // A changed angle counts as a slope for this step; with a steady angle the horizontal result
  // stands. When the ray hits nothing, both angles keep their old values.
  if (slopeDownAngle != lastSlopeAngle) isOnSlope = true;
  lastSlopeAngle = slopeDownAngle;
}

bool PlayerCtrl::checkvelocityYZero() const { return std::fabs(vY) <= 0.01f; }

bool PlayerCtrl::checkVelocityYForDown() const { return std::fabs(Velocity().y) >= 0.0001f; }

// ---------------------------------------------------------------- physics step

void PlayerCtrl::FixedUpdate() {
  if (!P::isPlayerCanMove) return;
  checkDoubleWall();
  SlopeCheck();
  ApplyMovement();
}

void PlayerCtrl::ApplyMovement() {
  Log::PlayInfo(std::string("ApplyMovement grounded=") + (isGroundedAll ? "1" : "0") + " jump=" + (isJump ? "1" : "0") +
                " idle=" + (isIdel ? "1" : "0") + " run=" + (IsRun ? "1" : "0") + " push=" + (isPromote ? "1" : "0"));
  // The early returns form a ranking: a finished level comes before death, death before rebirth,
  // and rebirth before reaching the door. The movement rules below run only when none of them
  // applies.
  if (isSuccessed) return;
  if (isDie) {
    Log::PlayInfo("播放死亡动画");
    return;
  }
  if (isRebirth) {
    PlayRebirth();
    return;
  }
  if (isSuccess) {
    isSuccessed = true;
    PlaySuccess();
    return;
  }
  const bool won = P::isSuccess;
  if (!isGroundedAll) {
    // Until the speed sampled in Update has dropped to 0, a jump goes through AirborneRules, which
    // keeps steering it; after that PlayFly takes over.
    if (isJumping && vY <= 0 && !won) {
      Log::PlayInfo("isGroundedAll false ApplyMovement PlayFly");
      PlayFly();
    } else {
      AirborneRules();
    }
    return;
  }
  if (!isJump && !won && isJumpBtnDown && canJump) {
    Log::PlayInfo("isGroundedAll one ApplyMovement PlayJump");
    PlayJump();
    if (effectCtrl) effectCtrl->SpwanJumpEffect();
  } else if (isIdel && !won && isWave && move.x == 0) {
    // isIdel must already be true: PlayIdel and PlayRun clear isWave, so a wave requested while
    // running is dropped unless it is asked for again.
    Log::PlayInfo("isGroundedAll one ApplyMovement PlayWave");
    PlayWave();
  } else if (isIdel && !won && ishuishuo && move.x == 0) {
    Log::PlayInfo("isGroundedAll one ApplyMovement PlayHuiShou");
    PlayHuiShou();
  } else if (isJump) {
    // Nothing is done here because the circle can still touch the ground just after take-off;
    // idling or running now would clear isJump and replace the jump animation.
    Log::PlayInfo("isGroundedAll one ApplyMovement rising");
  } else if (isOnSlope) {
    Log::PlayInfo("isGroundedAll one ApplyMovement slope");
    // On a slope a push also needs isOnStone; on the flat isPromote is enough.
    if (move.x == 0) PlayIdel();
    else if (isPromote && isOnStone) PlayPromote();
    else PlayRun();
  } else {
    Log::PlayInfo("isGroundedAll one ApplyMovement flat");
    if (move.x == 0) PlayIdel();
    else if (isPromote) PlayPromote();
    else PlayRun();
  }
}

void PlayerCtrl::AirborneRules() {
  const float v = Velocity().y;
  if (v < 0 && checkVelocityYForDown()) {
    PlayDown();
  } else if (checkvelocityYZero() && isOnSlope && !isJump) {
    PlayIdel();
  } else if (checkvelocityYZero() && isDoubleSizeBlock && !isJump) {
    newForce = {0, downForce};
    if (engine::Rigidbody2D* body = rig.Get()) body->AddForce(newForce, engine::ForceMode2D::Impulse);
  } else if (v == 0) {
    PlayIdel();
  }
  // Follows every branch, so the character can be steered in the air. The vertical speed is read
  // afresh, since v was taken before the impulse.
  SetVelocity({move.x * H_moveSpeed, Velocity().y});
}

void PlayerCtrl::PlayRebirth() {
  Log::PlayInfo("isGround:CleanAniType");
  // Clearing isSuccess also forgets a door reached around the time of death. isRebirth is cleared
  // at the end, so this runs for one step per rebirth.
  isSuccess = isWave = ishuishuo = isIdel = isJump = IsRun = isPromote = false;
  H_moveSpeed = ComponentDataManage::PlayMoveSpeed;
  Log::PlayInfo("播放重生动画");
  if (engine::Animator* a = animator.Get()) a->SetInteger("PlayIdle", 7);
  isRebirth = false;
}

void PlayerCtrl::PlaySuccess() {
  engine::SceneObject* self = sceneObject();
  const float x = self->transform().position().x;
  Face(doorPosition.x > x);
  // Within 10 units of the door the run animation is skipped, but the tween still centres the
  // character: with the door at 100, it runs from 85 and just glides from 92.
  if (std::fabs(x - doorPosition.x) <= 10) Log::Info("主角进入门的中心");
  else SetAni(1);
  // The tween and the timer may finish after the character is gone, so both hold a reference and
  // check it.
  engine::Ref<PlayerCtrl> me(this);
  engine::Tweens::MoveAxis(self, engine::Axis::X, doorPosition.x, 0.3f)->OnComplete([me] {
    PlayerCtrl* c = me.Get();
    if (c == nullptr || c->IsDestroying()) return;
    c->SetAnimatorSpeed(2.5f);
    Log::Info("播放庆祝动画");
    c->SetAni(6);
    CTimerManager* timers = Framework::CSingleton<CTimerManager>::Instance();
    if (timers == nullptr) return;
    c->celebrateTimer_ = timers->AddTimer(700, 1, [me](int sequence) {
      if (CTimerManager* t = Framework::CSingleton<CTimerManager>::Instance()) t->RemoveTimer(sequence);
      PlayerCtrl* again = me.Get();
      if (again == nullptr || again->IsDestroying()) return;
      again->celebrateTimer_ = 0;
      again->SetAnimatorSpeed(1);
    });
  });
}

// ---------------------------------------------------------------- actions

void PlayerCtrl::PlayIdel() {
  ishuishuo = isSuccess = isJump = IsRun = isPromote = isWave = false;
  isIdel = true;
  Log::PlayInfo("播放待机");
  SetAni(0);
  SetVelocity({move.x * H_moveSpeed, Velocity().y});
}

void PlayerCtrl::PlayRun() {
  IsRun = true;
  isIdel = isJump = isPromote = isWave = ishuishuo = isSuccess = false;
  Log::PlayInfo("播放跑动画");
  SetAni(1);
  engine::SceneObject* self = sceneObject();
  if (self->parent() != rawParent.Get()) {
    // Riding a platform: walk along it in its own frame.
    Vector3 local = self->transform().localPosition();
    // With H_moveSpeed 100 and a step of 0.02 s this adds 2 units. Working on the local position
    // leaves the platform's own motion to the parent.
    local.x += move.x * H_moveSpeed * StepTime();
    self->transform().SetLocalPosition(local);
  } else {
    SetVelocity({move.x * H_moveSpeed, Velocity().y});
  }
}

void PlayerCtrl::PlayPromote() {
  Log::PlayInfo("播放推动画");
  isIdel = isJump = IsRun = false;
  isPromote = true;
  isWave = ishuishuo = isSuccess = false;
  SetAni(3);
  SetVelocity({move.x * H_moveSpeed, Velocity().y});
}

void PlayerCtrl::PlayJump() {
  if (AnimatorSpeed() == 0 && animator) SetAnimatorSpeed(1);
  // CheckGround gives this back after a landing, which is what prevents a second jump in mid-air.
  canJump = false;
  isIdel = false;
  isJump = true;
  isSuccess = IsRun = isPromote = isWave = ishuishuo = false;
  isJumping = true;
  H_moveSpeed = ComponentDataManage::Play_Jump_H_MoveSpeed;
  Log::PlayInfo("播放跳动画");
  SetAni(2);
  SetVelocity({move.x * H_moveSpeed, ComponentDataManage::PlayJumSpeed});
  AudioManager::Instance()->PlayTones(playType == ::playType::red ? AudioTones::default_jump_02 : AudioTones::default_jump_01,
                                      1, false);
}

void PlayerCtrl::PlayFly() {
  Log::PlayInfo("播放跳飞动画");
  // Holds the jump animation on its current frame for the way down; CheckGround sets the speed
  // back to 1 on landing.
  SetAnimatorSpeed(0);
  SetVelocity({move.x * H_moveSpeed, Velocity().y});
}

void PlayerCtrl::PlayDown() {
  Log::PlayInfo("播放落下动画");
  isPromote = false;
  isDown = true;
  SetAni(7);
}

void PlayerCtrl::PlayWave() {
  Log::PlayInfo("CleanWhenWave");
  isSuccess = false;
  isIdel = true;
  isJump = IsRun = isPromote = false;
  SetAni(4);
  NowWaveTime += StepTime();
  // With WaveMaxTime 0.4 and steps of 0.02 s the wave lasts about twenty steps; then ishuishuo is
  // set and ApplyMovement turns to PlayHuiShou.
  if (NowWaveTime > WaveMaxTime) {
    isWave = false;
    ishuishuo = true;
  }
}

// Changes no flags, so it repeats each step until another action or PlayLeaveDoor clears
// ishuishuo.
void PlayerCtrl::PlayHuiShou() { SetAni(5); }
