// One physics step of a level-sized scene through the host's physics wrapper, against a
// bare Box2D world holding the same bodies and shapes. The scene: a floor of merged
// ground boxes and slopes, walls, eight platforms moving to and fro, two characters
// (capsules), a stone, a few trigger areas and coins. Both sides step with the same
// iterations; the wrapper's side also syncs transforms, writes poses back, counts
// contacts per collider pair and delivers the callbacks.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/frame/engine.h"
#include "engine/log/log_store.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/scene_object.h"

namespace {

using engine::Vector2;
constexpr float kStep = 0.02f;
constexpr int kFlipEvery = 100;  // platforms turn round every two seconds

// The scene as plain data, built into either world.
struct Piece {
  enum Kind { Ground, Slope, Platform, Character, Stone, Trigger } kind;
  // Distances are in hundredths of a Box2D unit and size is the full width and height. The
  // position is the centre of the shape, except for a slope, where it is the middle of the base.
  Vector2 at, size;
};

// Gives 45 pieces in a fixed order. Both scenes number the platforms as they meet them here, so
// the order also decides which way each platform starts.
std::vector<Piece> LevelPieces() {
  std::vector<Piece> p;
  // The boxes are as wide as their spacing, so they join without gaps from x = -56 to 1288, with
  // the top at y = 32, where the slopes stand.
  for (int i = 0; i < 12; ++i) p.push_back({Piece::Ground, {i * 112.0f, 0}, {112, 64}});
  for (int i = 0; i < 6; ++i) p.push_back({Piece::Ground, {200.0f + i * 160, 300.0f + (i % 2) * 120}, {128, 32}});
  p.push_back({Piece::Ground, {-40, 400}, {32, 800}});
  p.push_back({Piece::Ground, {1340, 400}, {32, 800}});
  for (int i = 0; i < 4; ++i) p.push_back({Piece::Slope, {100.0f + i * 300, 32}, {96, 48}});
  // The heights repeat through 200, 350 and 500.
  for (int i = 0; i < 8; ++i) p.push_back({Piece::Platform, {80.0f + i * 150, 200.0f + (i % 3) * 150}, {96, 16}});
  p.push_back({Piece::Character, {300, 80}, {60, 100}});
  p.push_back({Piece::Character, {700, 80}, {60, 100}});
  p.push_back({Piece::Stone, {500, 70}, {64, 64}});
  for (int i = 0; i < 10; ++i) p.push_back({Piece::Trigger, {60.0f + i * 120, 120}, {40, 40}});
  return p;
}

// Neighbouring platforms start in opposite directions. Between two turns, 100 steps of 0.02 s at
// speed 60 cover 120 units.
float PlatformSpeed(int i) { return (i % 2 ? 60.0f : -60.0f); }

// ---- the wrapper ----

struct WrapperScene {
  // Kept only to turn the platforms round; the vector does not delete them.
  std::vector<engine::Rigidbody2D*> platforms;
  int steps = 0;

  // The scene lives in process-wide instances, which the constructor and destructor both reset, so
  // only one WrapperScene can be alive at a time. Pieces that don't move get a collider without a
  // Rigidbody2D.
  WrapperScene() {
    engine::Engine::Instance().Reset();
    engine::PhysicsWorld::Instance().SetSettings(engine::PhysicsSettings{});
    int platform = 0;
    for (const Piece& p : LevelPieces()) {
      auto* o = engine::SceneObject::Create("piece");
      o->transform().SetPosition({p.at.x, p.at.y, 0});
      switch (p.kind) {
        case Piece::Ground: o->AddComponent<engine::BoxCollider2D>()->SetSize(p.size); break;
        case Piece::Slope:
          // A right triangle that rises to the right, given relative to the middle of its base.
          o->AddComponent<engine::PolygonCollider2D>()->SetPoints(
              {{-p.size.x / 2, 0}, {p.size.x / 2, 0}, {p.size.x / 2, p.size.y}});
          break;
        case Piece::Platform: {
          auto* rb = o->AddComponent<engine::Rigidbody2D>();
          rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
          rb->SetVelocity({PlatformSpeed(platform++), 0});
          o->AddComponent<engine::BoxCollider2D>()->SetSize(p.size);
          platforms.push_back(rb);
          break;
        }
        case Piece::Character: {
          auto* rb = o->AddComponent<engine::Rigidbody2D>();
          // Keeps the capsule upright, as the fixed rotation does in the bare world.
          rb->SetFreezeRotation(true);
          rb->SetGravityScale(20);
          o->AddComponent<engine::CapsuleCollider2D>()->SetSize(p.size);
          break;
        }
        case Piece::Stone: {
          auto* rb = o->AddComponent<engine::Rigidbody2D>();
          rb->SetGravityScale(20);
          o->AddComponent<engine::BoxCollider2D>()->SetSize(p.size);
          break;
        }
        case Piece::Trigger: {
          auto* box = o->AddComponent<engine::BoxCollider2D>();
          box->SetSize(p.size);
          box->SetIsTrigger(true);
          break;
        }
      }
    }
  }
  ~WrapperScene() { engine::Engine::Instance().Reset(); }

  void Step() {
    // The count goes up before the test, so the first turn comes at step 100 and not at the start.
    if (++steps % kFlipEvery == 0)
      for (auto* rb : platforms) rb->SetVelocity(-rb->velocity());
    auto& w = engine::PhysicsWorld::Instance();
    w.Step(kStep);
    // Delivery is a call of its own after the step, and it belongs to the measured time.
    w.Deliver();
  }
};

// ---- bare Box2D ----

struct BareScene {
  // With the gravity scale of 20 on the characters and the stone, they fall at 19.62 units per
  // second squared.
  b2World world{b2Vec2(0, -0.981f)};
  std::vector<b2Body*> platforms;
  int steps = 0;

  // One hundred scene units make one Box2D unit; it serves for positions, points and velocities
  // alike.
  static b2Vec2 M(Vector2 p) { return {p.x / 100, p.y / 100}; }

  b2Body* Add(b2BodyType type, Vector2 at) {
    b2BodyDef def;
    def.type = type;
    def.position = M(at);
    return world.CreateBody(&def);
  }
  static void Box(b2Body* b, Vector2 size, bool sensor = false) {
    // CreateFixture clones the shape, so a local one is enough here and in the cases below.
    b2PolygonShape s;
    // SetAsBox wants half extents, hence 200 and not 100: a 112 by 64 box becomes 0.56 by 0.32.
    s.SetAsBox(size.x / 200, size.y / 200);
    b2FixtureDef f;
    f.shape = &s;
    f.density = 1;
    f.isSensor = sensor;
    b->CreateFixture(&f);
  }

  BareScene() {
    int platform = 0;
    for (const Piece& p : LevelPieces()) {
      switch (p.kind) {
        case Piece::Ground: Box(Add(b2_staticBody, p.at), p.size); break;
        case Piece::Slope: {
          b2Vec2 v[3] = {M({-p.size.x / 2, 0}), M({p.size.x / 2, 0}), M({p.size.x / 2, p.size.y})};
          b2PolygonShape s;
          s.Set(v, 3);
          Add(b2_staticBody, p.at)->CreateFixture(&s, 1);
          break;
        }
        case Piece::Platform: {
          b2Body* b = Add(b2_kinematicBody, p.at);
          b->SetLinearVelocity(M({PlatformSpeed(platform++), 0}));
          Box(b, p.size);
          platforms.push_back(b);
          break;
        }
        case Piece::Character: {
          b2Body* b = Add(b2_dynamicBody, p.at);
          b->SetFixedRotation(true);
          b->SetGravityScale(20);
          b2PolygonShape s;
          // Box2D has no capsule shape, so a thin upright box with a large rounding radius takes
          // its place. For 60 by 100 the half height is 0.2 and the radius 0.3, which gives a
          // total height of 1.0; the core's half width of 0.005 makes it 0.61 wide.
          s.SetAsBox(0.005f, (p.size.y - p.size.x) / 200);
          // Has to be set before CreateFixture, which copies the radius with the shape.
          s.m_radius = p.size.x / 200;
          b->CreateFixture(&s, 1);
          break;
        }
        case Piece::Stone: {
          b2Body* b = Add(b2_dynamicBody, p.at);
          b->SetGravityScale(20);
          Box(b, p.size);
          break;
        }
        case Piece::Trigger: Box(Add(b2_staticBody, p.at), p.size, true); break;
      }
    }
  }

  void Step() {
    if (++steps % kFlipEvery == 0)
      for (b2Body* b : platforms) b->SetLinearVelocity(-b->GetLinearVelocity());
    // Eight velocity and three position iterations, the numbers that main prints for both sides.
    world.Step(kStep, 8, 3);
  }
};

void BM_WrapperStep(benchmark::State& state) {
  WrapperScene scene;
  for (int i = 0; i < 200; ++i) scene.Step();  // settle into steady contact
  for (auto _ : state) scene.Step();
  // The counters are read after the timed loop, so they describe the scene as the last step left
  // it.
  state.counters["bodies"] = static_cast<double>(engine::PhysicsWorld::Instance().world().GetBodyCount());
  state.counters["touching pairs"] = static_cast<double>(engine::PhysicsWorld::Instance().touchingPairs());
}
BENCHMARK(BM_WrapperStep);

void BM_BareBox2DStep(benchmark::State& state) {
  BareScene scene;
  // The same 200 untimed steps as for the wrapper, so both worlds are timed from the same step
  // count and platform phase.
  for (int i = 0; i < 200; ++i) scene.Step();
  for (auto _ : state) scene.Step();
  state.counters["bodies"] = static_cast<double>(scene.world.GetBodyCount());
  // Box2D also counts contacts whose bounding boxes overlap while the shapes don't touch, so this
  // number need not equal the wrapper's touching pairs.
  state.counters["contacts"] = static_cast<double>(scene.world.GetContactCount());
}
BENCHMARK(BM_BareBox2DStep);

// The queries a character makes per physics step: two boxes, three rays.
void BM_WrapperCharacterQueries(benchmark::State& state) {
  // The world is stepped only here, before the loop; each iteration then asks the same questions
  // of an unchanged scene.
  WrapperScene scene;
  for (int i = 0; i < 200; ++i) scene.Step();
  namespace P = engine::Physics2D;
  std::size_t found = 0;
  for (auto _ : state) {
    // The two boxes lie over the left and right edges of the first character's starting place, 30
    // units to either side of x = 300. The rays start at floor height below it.
    found += P::OverlapBox({330, 60}, {10, 80}, 0) != nullptr;
    found += P::OverlapBox({270, 60}, {10, 80}, 0) != nullptr;
    found += static_cast<bool>(P::Raycast({300, 32}, {1, 0}, 25));
    found += static_cast<bool>(P::Raycast({300, 32}, {-1, 0}, 25));
    found += static_cast<bool>(P::Raycast({300, 32}, {0, -1}, 25));
  }
  // Using the sum once after the loop keeps the queries from being dropped as unused.
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_WrapperCharacterQueries);

}  // namespace

int main(int argc, char** argv) {
  engine::LogStore::Instance().SetEchoToStderr(false);
  benchmark::Initialize(&argc, argv);
  // Initialize has taken out the flags it knows, so whatever is left is a mistyped option and ends
  // the run before anything is measured.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::printf("Both sides: Box2D 2.4 (Debian), 8 velocity and 3 position iterations, steps of %.2f s.\n", kStep);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
