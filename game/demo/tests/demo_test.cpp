// The demonstration components on their own objects: the keyboard-driven animation state
// machine, the camera-follow base, the chase camera, the kinematic platformer layer with
// its keyboard character, and the line test read back from a software-drawn frame.

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "core/data/player_data_manger.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/device/screen.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_line.h"
#include "game/demo/base_camera_follow.h"
#include "game/demo/line.h"
#include "game/demo/orc_ctrl.h"
#include "game/demo/physics_object.h"
#include "game/demo/player_platformer_controller.h"
#include "game/demo/smooth_follow.h"
#include "game/level/tests/game_test_fixture.h"

namespace {

class Demo : public gametest::GameTest {
 protected:
  // The macro and the path are adjacent string literals, joined at compile time into one resource
  // folder.
  Demo() : GameTest(REDBLUE_SOURCE_DIR "/assets/resources") {}
};

// One state and no transitions: the controller exists to declare StateIndex, so the integer
// changes only when a test or an orc state writes it.
constexpr char kOrcController[] = R"({
 "parameters": [{"name": "StateIndex", "type": "int", "default": 0}],
 "defaultState": "Idle",
 "states": [{"name": "Idle", "clip": {"frames": ["Sprites/Level/coin"], "frameRate": 6, "loop": true}}],
 "transitions": []
})";

// Follows the orc through the run and attack states, checking two numbers that differ: curIndex is
// the slot in the state machine, StateIndex the value that the state writes to the Animator.
TEST_F(Demo, TheOrcRunsOnAAndItsAttackReturnsToIdleAfterASecond) {
  engine::SceneObject* orc = engine::SceneObject::Create("Orc");
  auto* animator = orc->AddComponent<engine::Animator>();
  animator->SetController(engine::AnimatorController::Parse(kOrcController, "orc.json"));
  auto* ctrl = orc->AddComponent<OrcCtrl>();
  Frames(3);
  ASSERT_NE(ctrl->fsm(), nullptr);
  EXPECT_EQ(ctrl->fsm()->CurrentState(), nullptr);  // no state before a key
  EXPECT_EQ(animator->GetInteger("StateIndex"), 0);

  // Queues one event and runs one frame, so a key press is seen as new in exactly that frame.
  auto press = [](engine::InputEvent e) {
    engine::Input::Queue(e);
    Frames(1);
  };
  press(engine::InputEvent::KeyDownEvent(engine::KeyCode::A));
  EXPECT_EQ(animator->GetInteger("StateIndex"), 4);
  EXPECT_EQ(ctrl->fsm()->curIndex(), 2);
  press(engine::InputEvent::KeyUpEvent(engine::KeyCode::A));
  // Cleared by hand, so the 4 expected below can only come from OnEnter running a second time.
  animator->SetInteger("StateIndex", 0);
  press(engine::InputEvent::KeyDownEvent(engine::KeyCode::A));
  EXPECT_EQ(animator->GetInteger("StateIndex"), 4);  // left and entered again

  // Slot 4 is the attack, which writes 5.
  ctrl->ChangeState(4);
  EXPECT_EQ(animator->GetInteger("StateIndex"), 5);
  // Frames last a sixtieth of a second, so 50 of them come to about 0.83 seconds, short of the
  // limit the attack has to pass.
  Frames(50);
  EXPECT_EQ(animator->GetInteger("StateIndex"), 5);
  // 70 frames in total, about 1.17 seconds, take the count past one second; the callback then
  // enters slot 0, which writes 1.
  Frames(20);
  EXPECT_EQ(animator->GetInteger("StateIndex"), 1);
  EXPECT_EQ(ctrl->fsm()->curIndex(), 0);
}

// Calls cameraFollow by hand, first inactive and then active, so each call's effect on the camera
// can be read on its own.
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
  // About 0.067 with frames of a sixtieth. The camera should therefore reach roughly (6.7, 3.2,
  // -9.6) on its way to (100, 48, -4), the target's position shifted by 8 up and 4 back.
  const float t = engine::Time::deltaTime() * 4;
  follow->cameraFollow();
  const engine::Vector3 want = engine::Vector3::Lerp({0, 0, -10}, engine::Vector3{100, 48, -4}, t);
  const engine::Vector3 got = camera()->transform().position();
  EXPECT_NEAR(got.x, want.x, 1e-3);
  EXPECT_NEAR(got.y, want.y, 1e-3);
  EXPECT_NEAR(got.z, want.z, 1e-3);
  // Guards against a step of zero, which the comparisons with want would accept if deltaTime were
  // zero.
  EXPECT_GT(got.x, 0);
}

TEST_F(Demo, TheChaseCameraStandsBehindItsTargetAndLooksAtIt) {
  engine::SceneObject* target = engine::SceneObject::Create("Target");
  target->transform().SetPosition({0, 0, 0});
  // A yaw of 90 degrees makes the target face +x, so behind it is -x; a camera that ignored the
  // target's turn would end up on the z axis instead.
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
  // Ten behind a target facing +x is x -10, and the default height of 5 gives y 5.
  EXPECT_NEAR(p.x, -10, 0.05);
  EXPECT_NEAR(p.y, 5, 0.05);
  EXPECT_NEAR(p.z, 0, 0.05);
  const engine::Vector3 look = cam->transform().rotation() * engine::Vector3{0, 0, 1};
  // The unit vector from the camera to the target at the origin, about (0.894, -0.447, 0), to
  // compare with the camera's own forward direction.
  const engine::Vector3 want = (engine::Vector3{0, 0, 0} - p) * (1.0f / (engine::Vector3{0, 0, 0} - p).Magnitude());
  EXPECT_NEAR(look.x, want.x, 1e-3);
  EXPECT_NEAR(look.y, want.y, 1e-3);
  EXPECT_NEAR(look.z, want.z, 1e-3);

  // Each row is from, to, t and the expected angle. The first two cross zero in either direction,
  // the third has a t above 1 that must be held at 1, and the last is a plain quarter of the way.
  const std::vector<std::tuple<float, float, float, float>> angles = {
      {350, 10, 0.5f, 360}, {10, 350, 0.5f, 0}, {0, 90, 2, 90}, {90, 0, 0.25f, 67.5f}};
  // Both sides are reduced modulo 360, since LerpAngle may return 360 where 0 means the same
  // direction; adding 360 first keeps slightly negative results out of fmod.
  for (const auto& [from, to, t, want_] : angles)
    EXPECT_NEAR(std::fmod(SmoothFollow::LerpAngle(from, to, t) + 360, 360.0f), std::fmod(want_, 360.0f), 1e-3)
        << from << " to " << to;
}

// Walks at a fixed speed: what a controller would ask of the layer.
class Walker : public PhysicsObject {
 public:
  // Zero until a test sets it, so the body first falls straight down.
  float speed = 0;
  void ComputeVelocity() override { targetVelocity = {speed, 0}; }
};

// Checks the fall, the rest and the walk in turn on one body, since each stage starts from where
// the last one left it.
TEST_F(Demo, APhysicsObjectLandsOnFlatGroundAndStaysOnIt) {
  engine::SceneObject* ground = engine::SceneObject::Create("Ground");
  ground->AddComponent<engine::BoxCollider2D>()->SetSize({800, 20});  // top at y 10
  engine::SceneObject* box = engine::SceneObject::Create("Box");
  box->transform().SetPosition({0, 40, 0});
  // Kinematic, so the solver applies no gravity of its own and PhysicsObject alone moves the body.
  box->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
  box->AddComponent<engine::BoxCollider2D>()->SetSize({20, 20});
  auto* walker = box->AddComponent<Walker>();

  Frames(120);
  EXPECT_TRUE(walker->grounded);
  const float landed = box->transform().position().y;
  // The floor's top at 10 plus half the box's height of 20 puts the resting centre at 20.
  EXPECT_NEAR(landed, 20, 1.5f);  // on the ground, within the contact skin
  // Two more seconds at rest would reveal a body that slowly sinks or climbs, or a fall speed that
  // builds up while it stands.
  Frames(120);
  EXPECT_TRUE(walker->grounded);
  EXPECT_NEAR(box->transform().position().y, landed, 0.05f);  // the cast cancels the fall
  EXPECT_NEAR(walker->velocity.y, 0, 1e-3);
  EXPECT_EQ(box->transform().position().x, 0);

  walker->speed = 60;
  Frames(60);
  // 60 units a second for 60 frames of a sixtieth is 60 units; the height must stay as it was
  // while walking.
  EXPECT_NEAR(box->transform().position().x, 60, 3);
  EXPECT_NEAR(box->transform().position().y, landed, 0.05f);
}

// Runs the line component once for each choice of carrier and reads the result back as pixels, so
// both the parent chosen in Start and the drawn shape are checked.
TEST_F(Demo, TheLineTestDrawsItsThreePointsTwoPixelsWideOnItsCanvasAtItsFirstFrame) {
  // Sized like the screen, so one captured pixel matches one screen unit and the points can be
  // looked up directly.
  auto renderer = engine::Renderer::CreateSoftware(engine::Screen::Width(), engine::Screen::Height());
  ASSERT_NE(renderer, nullptr);
  engine::Renderer::SetCurrent(renderer.get());
  engine::SceneObject* canvasObject = engine::SceneObject::Create("Canvas");
  canvasObject->AddComponent<engine::RectTransform>();
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvasObject->AddComponent<engine::CanvasScaler>();
  engine::SceneObject* inside = engine::SceneObject::Create("Inside", canvasObject);
  auto* insideRect = inside->AddComponent<engine::RectTransform>();
  // Created without a parent, so its RectTransform is not below the canvas and must be refused as
  // a carrier.
  engine::SceneObject* outside = engine::SceneObject::Create("Outside");
  auto* outsideRect = outside->AddComponent<engine::RectTransform>();

  // The line is carried by lineTrans when that lies on the canvas, else by the canvas.
  struct Case {
    const char* name;
    engine::RectTransform* lineTrans;
    engine::SceneObject* carrier;
  } cases[] = {{"inside", insideRect, inside}, {"none", nullptr, canvasObject}, {"outside", outsideRect, canvasObject}};
  const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
  for (const Case& k : cases) {
    engine::SceneObject* tester = engine::SceneObject::Create("LineTester");
    auto* test = tester->AddComponent<Line>();
    // Both references are set before the first frame runs, because Start reads them only then.
    test->canvas = canvas;
    test->lineTrans = k.lineTrans;
    Frames(1);
    ASSERT_NE(test->line(), nullptr) << k.name;
    EXPECT_EQ(test->line()->name(), "LineTest");
    EXPECT_EQ(test->line()->sceneObject()->parent(), k.carrier) << k.name;

    renderer->DrawFrame();
    const engine::FrameCapture frame = renderer->CaptureFrame();
    auto at = [&](float x, float y) {
      // Screen y counts up from the bottom while captured rows count down from the top: with a
      // height of 750, y 0 is row 749.
      return frame.PixelRgba(static_cast<int>(x), static_cast<int>(h) - 1 - static_cast<int>(y));
    };
    // Colours are packed with red in the highest byte and alpha in the lowest, so both values are
    // opaque.
    constexpr std::uint32_t kWhite = 0xFFFFFFFF, kBlack = 0x000000FF;
    // Up from the centre by 100, then down to 500 left of the centre; the centre and the
    // last point are not joined.
    for (auto [x, y] : {std::pair{w / 2, h / 2 + 50}, {w / 2, h / 2 + 98}, {w / 2 - 250, h / 2 + 50},
                        {w / 2 - 490, h / 2 + 2}})
      EXPECT_EQ(at(x, y), kWhite) << k.name << " at " << x << "," << y;
    // Points just off the line: beside the first stroke, above its tip, and above and below the
    // second stroke, which passes 50 over the centre at 250 to the left. The last one lies where a
    // closing stroke would run.
    for (auto [x, y] : {std::pair{w / 2 + 3, h / 2 + 50}, {w / 2, h / 2 + 104}, {w / 2 - 250, h / 2 + 54},
                        {w / 2 - 250, h / 2 + 45}, {w / 2 - 250, h / 2}})
      EXPECT_EQ(at(x, y), kBlack) << k.name << " at " << x << "," << y;
    // Removed at once, so the next case's picture cannot show this line and pass on its pixels.
    engine::DestroyImmediate(test->line()->sceneObject());
    engine::DestroyImmediate(tester);
  }
  // Cleared while the renderer still exists; the local pointer destroys it at the end of the test,
  // and the current renderer must not outlive it.
  engine::Renderer::SetCurrent(nullptr);
}

// A platformer character of each colour standing on a long floor, with the animation
// parameters it feeds.
class Platformer : public Demo {
 protected:
  // Declares just the two parameters that ComputeVelocity writes, so the tests can read them back
  // from the Animator.
  static constexpr char kController[] = R"({
 "parameters": [{"name": "grounded", "type": "bool"}, {"name": "velocityX", "type": "float"}],
 "defaultState": "Idle",
 "states": [{"name": "Idle", "clip": {"frames": ["Sprites/Level/coin"], "frameRate": 6, "loop": true}}],
 "transitions": []
})";
  // Leaves both characters standing on the floor. They start 200 apart and walk about 7 units a
  // second, so they do not meet during the tests.
  void SetUp() override {
    Demo::SetUp();
    engine::Input::Reset();  // no key held over from an earlier test
    engine::SceneObject* ground = engine::SceneObject::Create("Ground");
    ground->AddComponent<engine::BoxCollider2D>()->SetSize({4000, 20});  // top at y 10
    red = Make("Red", playType::red, -100);
    blue = Make("Blue", playType::blue, 100);
    Frames(120);  // both have landed
  }
  static PlayerPlatformerController* Make(const char* name, playType colour, float x) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    o->transform().SetPosition({x, 40, 0});
    o->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    o->AddComponent<engine::BoxCollider2D>()->SetSize({20, 20});
    o->AddComponent<engine::SpriteRenderer>();
    o->AddComponent<engine::Animator>()->SetController(engine::AnimatorController::Parse(kController, "platformer.json"));
    // Added after the renderer and the animator, which its Awake looks up on the same object.
    auto* c = o->AddComponent<PlayerPlatformerController>();
    c->playType = colour;
    return c;
  }
  static void Key(engine::KeyCode key, bool down) {
    engine::Input::Queue(down ? engine::InputEvent::KeyDownEvent(key) : engine::InputEvent::KeyUpEvent(key));
  }
  static float X(const PlayerPlatformerController* c) { return c->transform()->position().x; }
  static engine::Animator* Anim(const PlayerPlatformerController* c) { return c->GetComponent<engine::Animator>(); }

  PlayerPlatformerController* red = nullptr;
  PlayerPlatformerController* blue = nullptr;
};

// Each case holds one key for about a second and compares the selected character with the other.
// The four cases cover both characters, both directions, and the arrow keys as well as the
// letters.
TEST_F(Platformer, OnlyTheSelectedCharacterWalksAtItsMaxSpeedAndTheOtherOnlyFalls) {
  // The selection follows NowCtrPlayer; R and B, read by the selected one, change it.
  struct Case {
    int selected;
    engine::KeyCode key;
    float direction;
  } cases[] = {{2, engine::KeyCode::RightArrow, 1}, {2, engine::KeyCode::A, -1}, {1, engine::KeyCode::D, 1},
               {1, engine::KeyCode::LeftArrow, -1}};
  for (const Case& k : cases) {
    PlayerDataManger::NowCtrPlayer = k.selected;
    PlayerPlatformerController* walker = k.selected == 1 ? red : blue;
    PlayerPlatformerController* other = k.selected == 1 ? blue : red;
    // Ten units above its resting height of 20, so the fall needs gravity to work on a character
    // that reads no keys.
    other->transform()->SetPosition({X(other), 30, 0});  // lifted: it falls back, straight down
    const float walkerX = X(walker), otherX = X(other);
    Key(k.key, true);
    Frames(60);
    EXPECT_NEAR(walker->velocity.x, k.direction * walker->maxSpeed, 1e-3) << k.selected;
    // At full speed a second covers about 7 units; asking for more than half of that leaves room
    // for the axis to build up.
    EXPECT_GT(k.direction * (X(walker) - walkerX), 0.5f * walker->maxSpeed) << k.selected;  // about a second
    EXPECT_NEAR(Anim(walker)->GetFloat("velocityX"), 1, 1e-3);
    EXPECT_EQ(walker->GetComponent<engine::SpriteRenderer>()->flipX(), k.direction < 0);
    EXPECT_EQ(other->velocity.x, 0) << k.selected;
    // Compared exactly: a character that is not selected gets a target speed of zero, so even a
    // tiny sideways drift is an error.
    EXPECT_EQ(X(other), otherX) << k.selected;
    EXPECT_TRUE(other->grounded) << k.selected;  // it fell back to the floor
    EXPECT_FLOAT_EQ(Anim(other)->GetFloat("velocityX"), 0);
    Key(k.key, false);
    // Lets the release reach ComputeVelocity and then a physics step, which copies the zero target
    // speed into velocity.x.
    Frames(2);
    EXPECT_EQ(walker->velocity.x, 0);
  }

  PlayerDataManger::NowCtrPlayer = 2;
  Key(engine::KeyCode::R, true);
  Frames(1);
  EXPECT_EQ(PlayerDataManger::NowCtrPlayer, 1);
  Key(engine::KeyCode::R, false);
  // Queued together with the release of R. Red holds the selection by now, so it is red that reads
  // B and hands control back to blue.
  Key(engine::KeyCode::B, true);
  Frames(1);
  EXPECT_EQ(PlayerDataManger::NowCtrPlayer, 2);
  // Released and processed, so no key stays down when the test ends.
  Key(engine::KeyCode::B, false);
  Frames(1);
}

TEST_F(Platformer, JumpTakesOffFromTheGroundOnlyAndLettingGoWhileRisingCutsTheRise) {
  PlayerDataManger::NowCtrPlayer = 2;
  // Raised from the default of 7 so that the rise outlasts the five frames below; the two asserts
  // on rising confirm it.
  blue->jumpTakeOffSpeed = 120;
  ASSERT_TRUE(blue->grounded);
  // One frame's reading, seen before its physics steps.
  auto read = [](engine::KeyCode key, bool down, PlayerPlatformerController* c) {
    // Feeding the input and calling Update directly skips the physics steps of a whole frame, so
    // gravity has not yet changed velocity.y when it is compared.
    Key(key, down);
    engine::Input::Update();
    c->Update();
  };
  read(engine::KeyCode::Space, true, blue);
  // Exactly the take-off speed, since no step has run since the press.
  EXPECT_EQ(blue->velocity.y, 120);
  Frames(5);
  EXPECT_FALSE(blue->grounded);
  const float rising = blue->velocity.y;
  ASSERT_GT(rising, 0);
  ASSERT_LT(rising, 120);
  read(engine::KeyCode::Space, false, blue);
  // Letting go keeps nine tenths of the speed, so a rise of 100 would become 90; it does not stop
  // the character.
  EXPECT_FLOAT_EQ(blue->velocity.y, rising * 0.9f);
  // In the air a new press does nothing; let go while falling changes nothing either.
  read(engine::KeyCode::Space, true, blue);
  EXPECT_FLOAT_EQ(blue->velocity.y, rising * 0.9f);
  // Waits for the top of the jump, with a limit of 200 frames so that a character that never comes
  // down fails the assert below instead of hanging the test.
  for (int i = 0; i < 200 && blue->velocity.y > 0; ++i) Frames(1);
  ASSERT_LE(blue->velocity.y, 0);
  const float falling = blue->velocity.y;
  read(engine::KeyCode::Space, false, blue);
  // The release branch requires an upward speed, so here the value must stay exactly the same.
  EXPECT_EQ(blue->velocity.y, falling);
  Frames(120);
  EXPECT_TRUE(blue->grounded);
  // The character that is not selected never takes off.
  read(engine::KeyCode::Space, true, red);
  // Blue is still selected, so red skips the whole keyboard block and the press leaves its
  // vertical speed at rest.
  EXPECT_NEAR(red->velocity.y, 0, 1e-3);
  EXPECT_TRUE(red->grounded);
}

}  // namespace
