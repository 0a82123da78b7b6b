#pragma once
// ParticleSystem: a small data-driven particle effect, drawn in the sorted sprite pass.
//
// While it plays, it emits `rateOverTime` particles a second and the `bursts` at their
// times (x: seconds into the cycle, y: count) for `duration` seconds, again and again when
// `looping`. Each particle gets a lifetime, speed, size and colour from its ranges (x..y;
// colours: one of startColors, or a random mix of the first two), leaves the shape (a cone
// opening along the object's up axis, a circle shooting outward, or a box shooting up), falls
// with gravityModifier times the host's gravity, and is tinted and sized over its life by
// lerping from the *OverLifetime start to end values. The object's scale applies to
// positions, speeds and sizes. In World space particles stay where they were emitted when
// the object moves; in Local space they move with it. A seeded generator makes every run the
// same. Stopping ends emission and lets the live particles finish; Clear removes them.
//
// Simulation steps come from StepEffects (the frame loop's tween slot), on scaled time.

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/effects/effect_random.h"
#include "engine/render/renderer_component.h"
#include "engine/render/sprite.h"

namespace engine {

enum class SimulationSpace { Local = 0, World = 1 };
enum class EmitShape { Cone = 0, Circle = 1, Box = 2 };

template <>
struct EnumNames<SimulationSpace> {
  static constexpr std::pair<SimulationSpace, std::string_view> values[] = {{SimulationSpace::Local, "Local"},
                                                                           {SimulationSpace::World, "World"}};
};
template <>
struct EnumNames<EmitShape> {
  static constexpr std::pair<EmitShape, std::string_view> values[] = {
      {EmitShape::Cone, "Cone"}, {EmitShape::Circle, "Circle"}, {EmitShape::Box, "Box"}};
};

class ParticleSystem : public RendererComponent {
 public:
  // World units are level pixels: 9.81 m/s² at 100 px a metre, downwards.
  static constexpr float kGravity = -981.0f;

  // Registers "ParticleSystem" with the fields below and enabled, sortingLayerName,
  // sortingOrder.
  static void Register();

  struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color;
  };

  // The settings, as templates write them.
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  Vector2 startLifetime{5, 5};
  Vector2 startSpeed{5, 5};
  Vector2 startSize{1, 1};
  std::vector<Color> startColors;  // empty: white
  float gravityModifier = 0;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int maxParticles = 1000;
  float rateOverTime = 10;
  std::vector<Vector2> bursts;
  EmitShape shape = EmitShape::Cone;
  float shapeAngle = 25;   // cone: half the opening, degrees
  float shapeRadius = 1;   // cone and circle
  Vector2 shapeBoxSize{1, 1};
  Color colorOverLifetimeStart = Color::White();
  Color colorOverLifetimeEnd = Color::White();
  float sizeOverLifetimeStart = 1;
  float sizeOverLifetimeEnd = 1;
  std::shared_ptr<Sprite> sprite;  // null: flat quads
  int randomSeed = 1;

  // Starts from the beginning of the cycle unless it is playing. With children, the
  // particle systems below it do the same (and for Stop and Clear).
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  // Emits n particles at once (within maxParticles), playing or not.
  void Emit(int n);
  // Playing: started and not stopped; a system that does not loop stops being played once
  // its cycle is over and its last particle has died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && (looping || time_ < duration); }
  float time() const { return time_; }
  std::size_t particleCount() const { return particles_.size(); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Restarts the generator (a fresh play of the same seed gives the same particles).
  void SetRandomSeed(int seed);

  void Simulate(float dt) override;
  void Awake() override;
  Bounds bounds() const override;
  void Draw(const Camera& camera, Renderer& renderer) const override;

 private:
  void EmitOne();
  void FireBursts(float from, float to, bool inclusiveStart);
  float ObjectScale() const;
  EffectRandom random_;
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool started_ = false;  // no step yet since Play: bursts at 0 are due
  float time_ = 0;
  float emitDebt_ = 0;
};

}  // namespace engine
