/*
 * Turns keyboard input into the speeds that the physics layer moves by. ComputeVelocity runs once
 * a frame from PhysicsObject::Update: it sets targetVelocity for walking and writes velocity.y
 * directly for a jump, and later physics steps use both. The selected character is shared through
 * PlayerDataManger::NowCtrPlayer.
 */
#include "game/demo/player_platformer_controller.h"

#include <cmath>

#include "core/data/player_data_manger.h"
#include "core/log/game_log.h"
#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/template/component_registry.h"

void PlayerPlatformerController::Register() {
  using C = PlayerPlatformerController;
  engine::RegisterComponentType<C>("PlayerPlatformerController", engine::Field("playType", &C::playType),
                                   engine::Field("maxSpeed", &C::maxSpeed),
                                   engine::Field("jumpTakeOffSpeed", &C::jumpTakeOffSpeed));
}

void PlayerPlatformerController::Awake() {
  spriteRenderer = GetComponent<engine::SpriteRenderer>();
  animator = GetComponent<engine::Animator>();
}

void PlayerPlatformerController::ComputeVelocity() {
  engine::Vector2 move{0, 0};
  // Tested once per call, so the character that gives up the selection with R or B still reads the
  // axis and the jump in this call.
  if (PlayerDataManger::NowCtrPlayer == static_cast<int>(playType)) {
    if (engine::Input::GetKeyDown(engine::KeyCode::R)) {
      Log::Info("切换角色红色");
      PlayerDataManger::NowCtrPlayer = 1;
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::B)) {
      Log::Info("切换角色蓝色");
      PlayerDataManger::NowCtrPlayer = 2;
    }
    move.x = engine::Input::GetAxis("Horizontal");
    if (engine::Input::GetButtonDown("Jump") && grounded) {
      velocity.y = jumpTakeOffSpeed;
    } else if (engine::Input::GetButtonUp("Jump") && velocity.y > 0) {
      velocity.y *= 0.9f;
    }
  }
  if (engine::SpriteRenderer* r = spriteRenderer.Get()) {
    // Between -0.01 and 0.01 neither branch runs, so a character that stops keeps its last facing.
    if (move.x > 0.01f) r->SetFlipX(false);
    else if (move.x < -0.01f) r->SetFlipX(true);
  }
  if (engine::Animator* a = animator.Get()) {
    a->SetBool("grounded", grounded);
    a->SetFloat("velocityX", maxSpeed != 0 ? std::fabs(velocity.x) / maxSpeed : 0.0f);
  }
  targetVelocity = move * maxSpeed;
}
