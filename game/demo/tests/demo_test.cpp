// The demonstration components on their own objects: the keyboard-driven animation state
// machine, the camera-follow base, the chase camera and the kinematic platformer layer.

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "game/demo/base_camera_follow.h"
#include "game/demo/orc_ctrl.h"
#include "game/demo/physics_object.h"
#include "game/demo/smooth_follow.h"
#include "game/level/tests/game_test_fixture.h"

namespace {

class Demo : public gametest::GameTest {
 protected:
  Demo() : GameTest(REDBLUE_SOURCE_DIR "/assets/resources") {}
};

constexpr char kOrcController[] = R"({
 "parameters": [{"name": "StateIndex", "type": "int", "default": 0}],
 "defaultState": "Idle",
 "states": [{"name": "Idle", "clip": {"frames": ["Sprites/Level/coin"], "frameRate": 6, "loop": true}}],
 "transitions": []
})";

TEST_F(Demo, TheOrcRunsOnAAndItsAttackReturnsToIdleAfterASecond) {
  engine::SceneObject* orc = engine::SceneObject::Create("Orc");
  auto* animator = orc->AddComponent<engine::Animator>();
  animator->SetController(engine::AnimatorController::Parse(kOrcController, "orc.json"));
  auto* ctrl = orc->AddComponent<OrcCtrl>();
  Frames(3);
  ASSERT_NE(ctrl->fsm(), nullptr);
  EXPECT_EQ(ctrl->fsm()->CurrentState(), nullptr);  // no state before a key
  EXPECT_EQ(animator->GetInteger("StateIndex"), 0);

  auto press = [](engine::InputEvent e) {
    engine::Input::Queue(e);
    Frames(1);
  };
  press(engine::InputEvent::KeyDownEvent(engine::KeyCode::A));
  EXPECT_EQ(animator->GetInteger("StateIndex"), 4);
  EXPECT_EQ(ctrl->fsm()->curIndex(), 2);
  press(engine::InputEvent::KeyUpEvent(engine::KeyCode::A));
  animator->SetInteger("StateIndex", 0);
  press(engine::InputEvent::KeyDownEvent(engine::KeyCode::A));
  EXPECT_EQ(animator->GetInteger("StateIndex"), 4);  // left and entered again

  ctrl->ChangeState(4);
  EXPECT_EQ(animator->GetInteger("StateIndex"), 5);
  Frames(50);
  EXPECT_EQ(animator->GetInteger("StateIndex"), 5);
  Frames(20);
  EXPECT_EQ(animator->GetInteger("StateIndex"), 1);
  EXPECT_EQ(ctrl->fsm()->curIndex(), 0);
}

TEST_F(Demo, TheCameraFollowEasesTowardsItsTargetOnlyWhileActive) {
  camera()->transform().SetPosition({0, 0, -10});
  engine::SceneObject* target = engine::SceneObject::Create("Target");
  target->transform().SetPosition({100, 40, 0});
  auto* follow = engine::SceneObject::Create("Follow")->AddComponent<BaseCameraFollow>();
  ASSERT_EQ(follow->MainCameraTrans(), camera());
  follow->SetTarget(target);
  Frames(1);

  follow->cameraFollow();
  EXPECT_EQ(camera()->transform().position(), (engine::Vector3{0, 0, -10}));  // not active yet

  follow->SetActiveCamera(true);
  const float t = engine::Time::deltaTime() * 4;
  follow->cameraFollow();
  const engine::Vector3 want = engine::Vector3::Lerp({0, 0, -10}, engine::Vector3{100, 48, -4}, t);
  const engine::Vector3 got = camera()->transform().position();
  EXPECT_NEAR(got.x, want.x, 1e-3);
  EXPECT_NEAR(got.y, want.y, 1e-3);
  EXPECT_NEAR(got.z, want.z, 1e-3);
  EXPECT_GT(got.x, 0);
}

TEST_F(Demo, TheChaseCameraStandsBehindItsTargetAndLooksAtIt) {
  engine::SceneObject* target = engine::SceneObject::Create("Target");
  target->transform().SetPosition({0, 0, 0});
  target->transform().SetEulerAngles({0, 90, 0});
  engine::SceneObject* cam = engine::SceneObject::Create("Chase");
  auto* follow = cam->AddComponent<SmoothFollow>();
  follow->target = target;

  // Without damping it keeps its own turn and height, and stands `distance` behind.
  Frames(2);
  EXPECT_NEAR(cam->transform().position().x, 0, 1e-3);
  EXPECT_NEAR(cam->transform().position().y, 0, 1e-3);
  EXPECT_NEAR(cam->transform().position().z, -10, 1e-3);

  // Damping of a whole step per frame: the target's turn and height at once.
  follow->rotationDamping = follow->heightDamping = 60;
  Frames(1);
  const engine::Vector3 p = cam->transform().position();
  EXPECT_NEAR(p.x, -10, 0.05);
  EXPECT_NEAR(p.y, 5, 0.05);
  EXPECT_NEAR(p.z, 0, 0.05);
  const engine::Vector3 look = cam->transform().rotation() * engine::Vector3{0, 0, 1};
  const engine::Vector3 want = (engine::Vector3{0, 0, 0} - p) * (1.0f / (engine::Vector3{0, 0, 0} - p).Magnitude());
  EXPECT_NEAR(look.x, want.x, 1e-3);
  EXPECT_NEAR(look.y, want.y, 1e-3);
  EXPECT_NEAR(look.z, want.z, 1e-3);

  const std::vector<std::tuple<float, float, float, float>> angles = {
      {350, 10, 0.5f, 360}, {10, 350, 0.5f, 0}, {0, 90, 2, 90}, {90, 0, 0.25f, 67.5f}};
  for (const auto& [from, to, t, want_] : angles)
    EXPECT_NEAR(std::fmod(SmoothFollow::LerpAngle(from, to, t) + 360, 360.0f), std::fmod(want_, 360.0f), 1e-3)
        << from << " to " << to;
}

// Walks at a fixed speed: what a controller would ask of the layer.
class Walker : public PhysicsObject {
 public:
  float speed = 0;
  void ComputeVelocity() override { targetVelocity = {speed, 0}; }
};

TEST_F(Demo, APhysicsObjectLandsOnFlatGroundAndStaysOnIt) {
  engine::SceneObject* ground = engine::SceneObject::Create("Ground");
  ground->AddComponent<engine::BoxCollider2D>()->SetSize({800, 20});  // top at y 10
  engine::SceneObject* box = engine::SceneObject::Create("Box");
  box->transform().SetPosition({0, 40, 0});
  box->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
  box->AddComponent<engine::BoxCollider2D>()->SetSize({20, 20});
  auto* walker = box->AddComponent<Walker>();

  Frames(120);
  EXPECT_TRUE(walker->grounded);
  const float landed = box->transform().position().y;
  EXPECT_NEAR(landed, 20, 1.5f);  // on the ground, within the contact skin
  Frames(120);
  EXPECT_TRUE(walker->grounded);
  EXPECT_NEAR(box->transform().position().y, landed, 0.05f);  // the cast cancels the fall
  EXPECT_NEAR(walker->velocity.y, 0, 1e-3);
  EXPECT_EQ(box->transform().position().x, 0);

  walker->speed = 60;
  Frames(60);
  EXPECT_NEAR(box->transform().position().x, 60, 3);
  EXPECT_NEAR(box->transform().position().y, landed, 0.05f);
}

}  // namespace
