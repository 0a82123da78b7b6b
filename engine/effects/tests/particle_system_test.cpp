/*
 * Runs ParticleSystem components through whole engine frames and checks how many particles live,
 * where they are and what is drawn. MakeSystem creates each system with its settings in place
 * before it starts playing. Frames then advances the engine, which steps the systems in the Tweens
 * slot that the fixture fills. Nothing is emitted or aged between calls to Frames, so every
 * expected count follows from the number of 0.02 s frames run so far.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/effects/particle_system.h"
#include "engine/effects/tests/effects_support.h"
#include "engine/scene/scene_object.h"
#include "engine/template/template.h"

namespace {

using engine::ParticleSystem;
using engine::SceneObject;
using engine::Vector2;

// Keeps the set-up order in one place: settings written after Awake would come too late for a
// system that plays on awake.
class Particles : public effectstest::EffectsTest {
 protected:
  // A system that plays on awake; settings are made before its Awake.
  static ParticleSystem* MakeSystem(const std::function<void(ParticleSystem&)>& setup, const char* name = "Fx") {
    SceneObject* o = SceneObject::Create(name);
    // An inactive object holds back Awake of the components added to it, which gives setup its
    // chance to run first.
    o->SetActive(false);
    auto* p = o->AddComponent<ParticleSystem>();
    // Particles that live 100 s outlast every test here, and a zero rate leaves emission to setup.
    // A test that wants deaths or steady emission overrides these.
    p->startLifetime = {100, 100};
    p->rateOverTime = 0;
    setup(*p);
    o->SetActive(true);  // Awake runs now
    return p;
  }
};

struct CountCase {
  const char* name;
  float rate;
  std::vector<Vector2> bursts;
  bool looping;
  float duration;
  int maxParticles;
  int frames;  // of 0.02 s
  std::size_t expected;
};

TEST_F(Particles, RateAndBurstCountsAfterFixedFrames) {
  // Expected counts are rate times seconds plus bursts. 15 a second over 10 frames (0.2 s) gives
  // 3, although a single frame yields only 0.3 of a particle. With a cycle of 1 s, 75 frames (1.5
  // s) reach the burst of 4 twice, giving 8. Without looping, 10 from the rate and 4 from the
  // burst make 14, and the second half of the 2 s adds nothing.
  const CountCase cases[] = {
      {"rate for a second", 10, {}, true, 5, 1000, 50, 10},
      {"rate, fraction carried", 15, {}, true, 5, 1000, 10, 3},
      {"first burst only", 0, {{0, 5}, {0.5f, 3}}, true, 5, 1000, 20, 5},
      {"both bursts", 0, {{0, 5}, {0.5f, 3}}, true, 5, 1000, 30, 8},
      {"burst again each cycle", 0, {{0, 4}}, true, 1, 1000, 75, 8},
      {"no second cycle without looping", 10, {{0, 4}}, false, 1, 1000, 100, 14},
      {"capped by maxParticles", 100, {{0, 50}}, true, 5, 6, 50, 6},
  };
  for (const auto& c : cases) {
    // Each case starts with an empty world and a clock at zero. Reset also clears the phase
    // handlers, so the one set by SetUp must be installed again or no system would be stepped.
    engine::Engine::Instance().Reset();
    engine::Engine::Instance().SetPhaseHandler(engine::FramePhase::Tweens,
                                               std::function<void()>(&engine::StepEffects));
    auto* p = MakeSystem([&](ParticleSystem& s) {
      s.rateOverTime = c.rate;
      s.bursts = c.bursts;
      s.looping = c.looping;
      s.duration = c.duration;
      s.maxParticles = c.maxParticles;
    });
    Frames(c.frames);
    // The case name is printed on failure, since all the cases share this one line.
    EXPECT_EQ(p->particleCount(), c.expected) << c.name;
  }
}

TEST_F(Particles, ParticlesDieAtTheEndOfTheirLifetime) {
  auto* once = MakeSystem([](ParticleSystem& s) {
    s.bursts = {{0, 10}};
    // Lifetimes spread from 0.5 to 1 s: at 0.4 s all ten are alive, at 0.6 s only a part, and at
    // 1.02 s none.
    s.startLifetime = {0.5f, 1.0f};
    s.looping = false;
    s.duration = 0.1f;
  });
  auto* looping = MakeSystem([](ParticleSystem& s) {
    s.bursts = {{0, 10}};
    // A fixed lifetime of 0.3 s empties this system by 0.4 s, while its duration of 10 s keeps it
    // playing with no particles.
    s.startLifetime = {0.3f, 0.3f};
    s.duration = 10;
  });
  Frames(20);  // 0.4 s
  EXPECT_EQ(once->particleCount(), 10u);
  EXPECT_EQ(looping->particleCount(), 0u);
  EXPECT_TRUE(looping->isPlaying());
  Frames(10);  // 0.6 s: some have died
  EXPECT_GT(once->particleCount(), 0u);
  EXPECT_LT(once->particleCount(), 10u);
  // The 0.1 s duration is long over, but a system counts as playing while particles remain.
  EXPECT_TRUE(once->isPlaying());
  Frames(21);  // past 1 s: all gone, a system that does not loop is over
  EXPECT_EQ(once->particleCount(), 0u);
  EXPECT_FALSE(once->isPlaying());
}

TEST_F(Particles, ASeedGivesTheSameParticles) {
  // Speed, size and the circle shape all leave room for chance, so equal results can only come
  // from equal seeds.
  auto setup = [](int seed) {
    return [seed](ParticleSystem& s) {
      s.bursts = {{0, 20}};
      s.startSpeed = {10, 50};
      s.startSize = {1, 3};
      s.shape = engine::EmitShape::Circle;
      s.randomSeed = seed;
    };
  };
  auto* a = MakeSystem(setup(7));
  auto* b = MakeSystem(setup(7));
  auto* c = MakeSystem(setup(8));
  Frames(5);
  ASSERT_EQ(a->particleCount(), 20u);
  // Stays true only if all 20 positions match, so one differing particle is enough to tell the
  // seeds apart.
  bool sameAsC = true;
  for (std::size_t i = 0; i < 20; ++i) {
    EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
    EXPECT_EQ(a->particles()[i].size, b->particles()[i].size);
    sameAsC = sameAsC && a->particles()[i].position == c->particles()[i].position;
  }
  EXPECT_FALSE(sameAsC);
}

TEST_F(Particles, MotionGravityAndSimulationSpace) {
  auto straightUp = [](engine::SimulationSpace space, float gravity) {
    // Captures by value, because the returned function runs after the parameters of straightUp are
    // gone.
    return [=](ParticleSystem& s) {
      s.bursts = {{0, 1}};
      s.startSpeed = {100, 100};
      // With no angle and no radius the particle starts exactly at the emitter and flies along +y,
      // so its path can be worked out by hand.
      s.shapeAngle = 0;
      s.shapeRadius = 0;
      s.gravityModifier = gravity;
      s.simulationSpace = space;
    };
  };
  auto* local = MakeSystem(straightUp(engine::SimulationSpace::Local, 0));
  auto* world = MakeSystem(straightUp(engine::SimulationSpace::World, 0));
  auto* falling = MakeSystem(straightUp(engine::SimulationSpace::Local, 1));
  Frames(1);  // emitted at the emitter, not moved yet
  Frames(25);  // 0.5 s of flight
  // 100 units a second for 0.5 s is 50. Under gravity the velocity becomes 100 - 490.5 = -390.5.
  EXPECT_NEAR(local->particles()[0].position.y, 50, 1e-2);
  EXPECT_NEAR(world->particles()[0].position.y, 50, 1e-2);
  EXPECT_NEAR(falling->particles()[0].velocity.y, 100 - 981 * 0.5f, 1e-1);
  // Moving the emitters: local particles go along, world ones stay.
  local->sceneObject()->transform().SetPosition({200, 0, 0});
  // No frame runs after the move, so the bounds must follow the transform at once for local
  // particles.
  world->sceneObject()->transform().SetPosition({200, 0, 0});
  EXPECT_NEAR(local->bounds().center.x, 200, 1e-3);
  EXPECT_NEAR(world->bounds().center.x, 0, 1e-3);
}

TEST_F(Particles, PlayStopAndClearReachChildSystems) {
  auto* root = MakeSystem([](ParticleSystem& s) { s.rateOverTime = 50; });
  SceneObject* childObject = SceneObject::Create("Child", root->sceneObject());
  // The parent object is active, so Awake runs inside AddComponent and the child plays with its
  // default settings.
  auto* child = childObject->AddComponent<ParticleSystem>();
  child->startLifetime = {100, 100};
  EXPECT_TRUE(child->isPlaying());  // plays on awake
  root->Stop(true, true);
  EXPECT_FALSE(root->isPlaying());
  EXPECT_FALSE(child->isPlaying());
  Frames(10);
  EXPECT_EQ(root->particleCount(), 0u);
  // Play, Stop and Clear reach the children by default; only the first Stop says so explicitly.
  root->Play();
  EXPECT_TRUE(child->isPlaying());
  Frames(10);  // 0.2 s at 50 a second
  EXPECT_EQ(root->particleCount(), 10u);
  root->Stop();  // emission ends, the particles live on
  Frames(10);
  EXPECT_EQ(root->particleCount(), 10u);
  root->Clear();
  EXPECT_EQ(root->particleCount(), 0u);
  EXPECT_EQ(child->particleCount(), 0u);
}

TEST_F(Particles, TemplatesSetTheSettings) {
  const char* json = R"({"name": "Puff", "components": [{"type": "ParticleSystem", "duration": 1, "looping": false,
      "playOnAwake": false, "startLifetime": [0.2, 0.4], "startColors": [[1, 0, 0, 1], [0, 0, 1, 1]],
      "bursts": [[0, 6]], "shape": "Circle", "simulationSpace": "World", "maxParticles": 4, "sortingOrder": 3,
      "randomSeed": 42}]})";
  auto t = engine::Template::Parse(json, "puff.json");
  auto* p = engine::Instantiate(*t)->GetComponent<ParticleSystem>();
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_EQ(p->shape, engine::EmitShape::Circle);
  EXPECT_EQ(p->simulationSpace, engine::SimulationSpace::World);
  EXPECT_EQ(p->sortingOrder(), 3);
  ASSERT_EQ(p->startColors.size(), 2u);
  // The burst at time 0 asks for 6 particles, and maxParticles lets only 4 through.
  p->Play();
  Frames(1);
  EXPECT_EQ(p->particleCount(), 4u);
}

TEST_F(Particles, ABurstIsDrawnOverSpritesInTheSortedPass) {
  DesignCamera();
  SpriteAt(drawingtest::Solid(drawingtest::kRed, 100, 100), {300, 300, 0}, 0);
  auto* p = MakeSystem([](ParticleSystem& s) {
    // Without speed or radius the three particles lie on top of each other, as one green square
    // from 280 to 320 on both axes.
    s.bursts = {{0, 3}};
    s.startSpeed = {0, 0};
    s.shapeRadius = 0;
    s.startSize = {40, 40};
    s.startColors = {engine::Color(0, 1, 0, 1)};
  });
  p->SetSortingOrder(1);
  p->sceneObject()->transform().SetPosition({300, 300, 0});
  Frames(1);
  Draw();
  EXPECT_EQ(At(300, 300), drawingtest::kGreen);
  EXPECT_EQ(At(315, 285), drawingtest::kGreen);
  EXPECT_EQ(At(300, 330), drawingtest::kRed);   // outside the 40 unit quad, on the sprite
  EXPECT_EQ(At(500, 300), drawingtest::kBlack);
  p->SetSortingOrder(-1);  // now behind the sprite
  // Drawn again without a frame in between: the new sorting order alone moves the particles behind
  // the sprite.
  Draw();
  EXPECT_EQ(At(300, 300), drawingtest::kRed);
}

}  // namespace
