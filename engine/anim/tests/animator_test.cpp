/*
 * Drives an Animator through simulated frames of 0.05 s with the "player" controller and checks
 * which state and sprite frame result. The fixture class builds one object with a renderer and an
 * animator, and its helpers reduce the outcome to short names. The expected values rest on the
 * clip lengths and speeds in the fixture files, so changing those can break the tests. The last
 * test hands malformed texts straight to Parse.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/frame/tests/test_support.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/template/template.h"

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::SceneObject;

class AnimatorTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Resources::SetRoot(REDBLUE_FIXTURES);
    object = SceneObject::Create("Player");
    sprite = object->AddComponent<engine::SpriteRenderer>();
    animator = object->AddComponent<Animator>();
    animator->SetController(AnimatorController::Load("player"));
    // A fatal failure here keeps the test body from running, so the tests can rely on a controller
    // being set.
    ASSERT_NE(animator->controller(), nullptr);
  }
  // The fixture frames are named f0..f3.
  std::string Shown() const {
    if (!sprite->sprite()) return "none";
    const std::string& p = sprite->sprite()->resourcePath();
    // The last two characters of the path: "frames/f0" gives "f0".
    return p.substr(p.size() - 2);
  }
  std::string State() const { return animator->GetCurrentState().name; }
  SceneObject* object = nullptr;
  engine::SpriteRenderer* sprite = nullptr;
  Animator* animator = nullptr;
};

// Idle loops two frames at 10 a second, so one round takes 0.2 s. State time carries on from one
// check to the next; nothing resets it in between.
TEST_F(AnimatorTest, ClipFramesFollowFrameRateSpeedAndLoop) {
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(Shown(), "f0");
  Frames(1, 0.05);
  EXPECT_EQ(Shown(), "f0");
  Frames(1, 0.05);  // 0.1 s: the second frame at 10 frames a second
  EXPECT_EQ(Shown(), "f1");
  Frames(2, 0.05);  // 0.2 s: looped back
  EXPECT_EQ(Shown(), "f0");
  animator->SetSpeed(0);  // frozen
  Frames(4, 0.05);
  EXPECT_EQ(Shown(), "f0");
  // At speed 2 a 0.05 s frame adds 0.1 s to the 0.2 s already run. The resulting 0.3 s divided by
  // the 0.2 s clip is 1.5, halfway through the second round, where f1 begins.
  animator->SetSpeed(2);
  Frames(1, 0.05);
  EXPECT_EQ(Shown(), "f1");
  EXPECT_NEAR(animator->GetCurrentState().normalizedTime, 1.5f, 1e-4);  // 0.3 s into a 0.2 s clip
}

TEST_F(AnimatorTest, TransitionsOnParameters) {
  animator->SetInteger("PlayerAni", 1);
  Frames(1, 0.05);
  EXPECT_EQ(State(), "Run");
  EXPECT_EQ(Shown(), "f2");
  // Both conditions must hold to leave Run.
  animator->SetInteger("PlayerAni", 0);
  // PlayerAni is back at 0, so only velocityX still blocks the way to Idle: 0.8 keeps Run, 0.2
  // releases it.
  animator->SetFloat("velocityX", 0.8f);
  Frames(1, 0.05);
  EXPECT_EQ(State(), "Run");
  animator->SetFloat("velocityX", 0.2f);
  Frames(1, 0.05);
  EXPECT_EQ(State(), "Idle");
  animator->SetBool("Promote", true);
  Frames(1, 0.05);
  EXPECT_TRUE(animator->IsInState("Push"));
  animator->SetBool("Promote", false);
  Frames(1, 0.05);
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(animator->GetInteger("PlayerAni"), 0);
  EXPECT_FALSE(animator->GetBool("Promote"));
}

TEST_F(AnimatorTest, TriggerFromAnyStateIsUsedOnceThenExitTimesChain) {
  animator->SetInteger("PlayerAni", 1);
  Frames(1, 0.05);
  animator->SetTrigger("Jump");
  Frames(1, 0.05);
  EXPECT_EQ(State(), "Jump");  // from Run, through the any-state transition
  // Jump runs at speed 2: its 0.3 s clip ends after 0.15 s, then Land (0.2 s), then Idle.
  Frames(2, 0.05);
  // Two frames at speed 2 make 0.05 * 2 * 2 = 0.2 s of state time, short of the 0.3 s clip; the
  // third frame reaches its end.
  EXPECT_EQ(State(), "Jump");
  EXPECT_EQ(Shown(), "f2");
  Frames(1, 0.05);
  EXPECT_EQ(State(), "Land");  // the trigger was used: no second jump
  EXPECT_EQ(Shown(), "f3");
  animator->SetInteger("PlayerAni", 0);
  // Land began at time 0 in the frame before, so three frames make 0.15 s of its 0.2 s and the
  // fourth completes it.
  Frames(3, 0.05);
  EXPECT_EQ(State(), "Land");
  EXPECT_EQ(Shown(), "f2");  // a clip that does not loop holds its last frame
  Frames(1, 0.05);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, PlayJumpsAndBadNamesAreLogged) {
  // No frame runs after Play, so the state and the sprite have to change within the call itself.
  animator->Play("Land");
  EXPECT_EQ(State(), "Land");
  EXPECT_EQ(Shown(), "f3");
  animator->Play("Nowhere");
  animator->SetInteger("Missing", 3);
  animator->SetBool("PlayerAni", true);  // an int, not a bool
  EXPECT_EQ(State(), "Land");
  EXPECT_EQ(animator->GetInteger("PlayerAni"), 0);
  EXPECT_TRUE(ErrorContains("no state \"Nowhere\""));
  EXPECT_TRUE(ErrorContains("parameter \"Missing\" does not exist"));
  EXPECT_TRUE(ErrorContains("\"PlayerAni\" is a int, not a bool"));
}

TEST_F(AnimatorTest, TemplatesCreateAnimatorsWithTheirController) {
  const char* json = R"({"name": "Hero", "components": [
      {"type": "SpriteRenderer"}, {"type": "Animator", "controller": "player", "speed": 2}]})";
  auto t = engine::Template::Parse(json, "hero.json");
  ASSERT_NE(t, nullptr);
  // No frame runs before the checks, so creating the object must itself load the controller, enter
  // the default state and show a sprite.
  SceneObject* hero = engine::Instantiate(*t);
  auto* a = hero->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->speed(), 2);
  EXPECT_EQ(a->GetCurrentState().name, "Idle");
  ASSERT_NE(hero->GetComponent<engine::SpriteRenderer>()->sprite(), nullptr);
}

TEST_F(AnimatorTest, ABrokenControllerResourceIsLoggedWithItsFile) {
  EXPECT_EQ(AnimatorController::Load("broken"), nullptr);
  EXPECT_TRUE(ErrorContains("broken.json: state \"Idle\": the frame rate must be above 0"));
  // Comparing shared pointers tests for the same object, not an equal copy. The fixture's animator
  // holds the controller, which keeps the weak cache entry usable.
  EXPECT_EQ(AnimatorController::Load("player"), animator->controller());  // cached while held
  auto* lost = SceneObject::Create("Lost")->AddComponent<Animator>();
  lost->SetController(AnimatorController::Load("broken"));
  lost->SetInteger("PlayerAni", 1);  // without a controller: nothing, no crash
  lost->Step(0.1f);
  EXPECT_EQ(lost->GetCurrentState().name, "");
  EXPECT_EQ(lost->currentFrame(), -1);
}

struct BadController {
  std::string text;
  const char* error;
};

// Runs without the fixture class and so sets the resource root itself; otherwise the cases using
// frames/f0 could stop at a missing sprite instead of the fault they test.
TEST(AnimatorControllerParse, MalformedControllersNameTheFileAndTheFault) {
  engine::Resources::SetRoot(REDBLUE_FIXTURES);
  const char* clip = R"("clip": {"frames": ["frames/f0"]})";
  const std::string okState = std::string(R"({"name": "A", )") + clip + "}";
  // Where a text has two faults, the order of checks decides the message: the unknown parameter
  // type is reported before the empty state list, and 1e999 stops the JSON parser before the
  // missing clip is noticed.
  const BadController cases[] = {
      {"{", "not valid JSON"},
      {R"({"states": [{"name": "A", "speed": 1e999}]})", "not valid JSON"},
      {"[]", "must be a JSON object"},
      {R"({"states": []})", "no states"},
      {R"({"states": [{"name": "A"}]})", "state \"A\" has no \"clip\""},
      {R"({"states": [{"name": "A", "clip": {"frames": []}}]})", "the clip has no frames"},
      {R"({"states": [{"name": "A", "clip": {"frames": ["frames/none"]}}]})", "no sprite \"frames/none\""},
      {R"({"states": [{"name": "A", "clip": {"frames": ["frames/f0"], "frameRate": 0}}]})", "frame rate must be above 0"},
      {R"({"parameters": [{"name": "p", "type": "string"}], "states": []})", "unknown type \"string\""},
      {(R"({"defaultState": "B", "states": [)" + okState + "]}"), "default state \"B\""},
      {(R"({"states": [)" + okState + R"(], "transitions": [{"from": "A", "to": "C", "exitTime": 1}]})"),
       "no state \"C\""},
      {(R"({"states": [)" + okState + R"(], "transitions": [{"from": "A", "to": "A"}]})"),
       "neither conditions nor an exit time"},
      {(R"({"parameters": [{"name": "b", "type": "bool"}], "states": [)" + okState +
        R"(], "transitions": [{"from": "any", "to": "A", "conditions": [{"parameter": "b", "mode": "greater", "value": 1}]}]})")
           ,
       "does not fit the parameter \"b\""},
      {(R"({"states": [)" + okState +
        R"(], "transitions": [{"from": "any", "to": "A", "conditions": [{"parameter": "x", "mode": "if"}]}]})")
           ,
       "no parameter \"x\""},
  };
  for (const auto& c : cases) {
    try {
      AnimatorController::Parse(c.text, "anim/broken.json");
      // Reached only if Parse returns. An exception of another type is not caught here and fails
      // the test.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const engine::ControllerError& e) {
      EXPECT_THAT(e.what(), testing::StartsWith("anim/broken.json: ")) << c.text;
      EXPECT_THAT(e.what(), testing::HasSubstr(c.error)) << c.text;
    }
  }
}

}  // namespace
