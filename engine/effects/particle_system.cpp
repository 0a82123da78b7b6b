/*
 * Emits, ages, moves and draws the particles of one emitter. Play resets the cycle, and each
 * Simulate step then moves the live particles, removes the dead ones and emits new ones from the
 * bursts and the rate. Particles are stored in the simulation space, so emission, gravity, bounds
 * and drawing all depend on that setting. Random values come from one seeded generator, so adding,
 * removing or reordering draws in EmitOne changes what a given seed looks like.
 */
#include "engine/effects/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/effects/effect_drawing.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {
constexpr float kDegToRad = 0.0174532925f;

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

void ParticleSystem::Register() {
  using P = ParticleSystem;
  // The strings are the names templates use, so renaming one breaks the link to existing data.
  // Running state such as the particles and the cycle time is not registered.
  RegisterComponentType<ParticleSystem>(
      "ParticleSystem", EnabledField<P>(), Field("sortingLayerName", &P::sortingLayerName_),
      Field("sortingOrder", &P::sortingOrder_), Field("duration", &P::duration), Field("looping", &P::looping),
      Field("playOnAwake", &P::playOnAwake), Field("startLifetime", &P::startLifetime),
      Field("startSpeed", &P::startSpeed), Field("startSize", &P::startSize), Field("startColors", &P::startColors),
      Field("gravityModifier", &P::gravityModifier), Field("simulationSpace", &P::simulationSpace),
      Field("maxParticles", &P::maxParticles), Field("rateOverTime", &P::rateOverTime), Field("bursts", &P::bursts),
      Field("shape", &P::shape), Field("shapeAngle", &P::shapeAngle), Field("shapeRadius", &P::shapeRadius),
      Field("shapeBoxSize", &P::shapeBoxSize), Field("colorOverLifetimeStart", &P::colorOverLifetimeStart),
      Field("colorOverLifetimeEnd", &P::colorOverLifetimeEnd),
      Field("sizeOverLifetimeStart", &P::sizeOverLifetimeStart),
      Field("sizeOverLifetimeEnd", &P::sizeOverLifetimeEnd), Field("sprite", &P::sprite),
      Field("randomSeed", &P::randomSeed));
}

void ParticleSystem::Awake() {
  random_.Seed(static_cast<std::uint32_t>(randomSeed));
  // Seeded first, so the first particles already follow randomSeed. Children are left out, which
  // leaves their own playOnAwake to decide for them.
  if (playOnAwake) Play(false);
}

// Leaves live particles and the cycle time alone. For an exact replay, stop with clear, set the
// seed, then play.
void ParticleSystem::SetRandomSeed(int seed) {
  randomSeed = seed;
  random_.Seed(static_cast<std::uint32_t>(seed));
}

template <class Fn>
static void ForTree(ParticleSystem& root, bool withChildren, Fn fn) {
  // A system without a scene object can still be played, stopped and cleared on its own.
  if (!withChildren || !root.sceneObject()) {
    fn(root);
    return;
  }
  for (ParticleSystem* p : root.sceneObject()->GetComponentsInChildren<ParticleSystem>(true)) fn(*p);
}

void ParticleSystem::Play(bool withChildren) {
  ForTree(*this, withChildren, [](ParticleSystem& p) {
    // This includes a one-shot that has finished emitting but still has live particles. Particles
    // left from an earlier play are kept when a new one starts.
    if (p.playing_) return;
    p.playing_ = true;
    p.started_ = false;
    p.time_ = 0;
    p.emitDebt_ = 0;
  });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForTree(*this, withChildren, [clear](ParticleSystem& p) {
    p.playing_ = false;
    if (clear) p.particles_.clear();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForTree(*this, withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

float ParticleSystem::ObjectScale() const {
  const Transform* t = transform();
  // Takes x as the scale for all directions; the absolute value keeps sizes positive on a mirrored
  // object.
  return t ? std::fabs(t->lossyScale().x) : 1.0f;
}

void ParticleSystem::EmitOne() {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Particle p;
  // The lower limit keeps Draw from dividing the age by zero.
  p.lifetime = std::max(1e-4f, random_.Range(startLifetime.x, startLifetime.y));
  const float speed = random_.Range(startSpeed.x, startSpeed.y);
  p.size = random_.Range(startSize.x, startSize.y);
  // Only the first two colours are read. The random draw happens just with two or more, so adding
  // a second colour shifts the values that follow it.
  if (startColors.empty()) p.color = Color::White();
  else if (startColors.size() == 1) p.color = startColors[0];
  else p.color = Color::Lerp(startColors[0], startColors[1], random_.Value());
  // Shape, in the object's local space (2D: the xy plane, up is +y).
  Vector3 pos, dir{0, 1, 0};
  switch (shape) {
    case EmitShape::Cone: {
      pos = {random_.Range(-shapeRadius, shapeRadius), 0, 0};
      const float a = random_.Range(-shapeAngle, shapeAngle) * kDegToRad;
      // An angle of 0 points straight up and a positive one leans towards -x: 25 degrees gives
      // about (-0.42, 0.91).
      dir = {-std::sin(a), std::cos(a), 0};
      break;
    }
    case EmitShape::Circle: {
      const float a = random_.Range(0, 360) * kDegToRad;
      // The square root spreads particles evenly over the area. A draw of 0.25 gives half the
      // radius, and that inner disc is a quarter of the whole.
      const float r = shapeRadius * std::sqrt(random_.Value());
      dir = {std::cos(a), std::sin(a), 0};
      pos = dir * r;
      break;
    }
    case EmitShape::Box:
      pos = {random_.Range(-0.5f, 0.5f) * shapeBoxSize.x, random_.Range(-0.5f, 0.5f) * shapeBoxSize.y, 0};
      break;
  }
  p.position = pos;
  p.velocity = dir * speed;
  const Transform* t = transform();
  // Converted once, at birth, so later movement of the object does not carry the particle along.
  // The velocity goes through as a vector, which leaves the object's position out.
  if (simulationSpace == SimulationSpace::World && t) {
    p.position = t->TransformPoint(pos);
    p.velocity = t->localToWorldMatrix().MultiplyVector(p.velocity);
  }
  particles_.push_back(p);
}

void ParticleSystem::Emit(int n) {
  // The result can be negative when maxParticles was lowered below the live count; the loop then
  // does nothing.
  n = std::min(n, maxParticles - static_cast<int>(particles_.size()));
  for (int i = 0; i < n; ++i) EmitOne();
}

void ParticleSystem::FireBursts(float from, float to, bool inclusiveStart) {
  for (const Vector2& b : bursts) {
    // The start is normally left out and the end included, so a burst at 0.5 fires in the step
    // that ends at 0.5 and not again in the next.
    const bool due = inclusiveStart ? (b.x >= from && b.x <= to) : (b.x > from && b.x <= to);
    // Rounded and limited while still a float, so a huge count cannot overflow the cast; 2.6 gives
    // 3.
    if (due) Emit(static_cast<int>(std::clamp(std::round(b.y), 0.0f, static_cast<float>(std::max(maxParticles, 0)))));
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0) dt = 0;
  // Age and move what lives (particles emitted this step start at age 0).
  const float gravity = kGravity * gravityModifier;
  Vector3 g{0, gravity, 0};
  if (simulationSpace == SimulationSpace::Local) {
    const float s = ObjectScale();
    // Drawing scales local positions up again, so gravity is divided first: at scale 2, -981
    // becomes -490.5 locally and looks the same in the world. A scale of 0 means no gravity
    // instead of a division by zero.
    g = s > 0 ? g / s : Vector3{};
  }
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position; swapping the two would alter the paths.
    p.velocity += g * dt;
    p.position += p.velocity * dt;
  }
  // Done before emission, so the dead make room for new particles, and the survivors keep their
  // order.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());

  // Placed after the movement, so the particles of a stopped system still finish their lives.
  if (!playing_) return;
  const bool first = !started_;  // bursts at 0 are due in the first step
  started_ = true;
  // The minimum makes sure each pass of the cycle loop below uses up some time.
  const float d = std::max(duration, 1e-3f);
  if (looping) {
    emitDebt_ += rateOverTime * dt;
    float t = time_, left = dt;
    bool inclusive = first;
    // With d = 5, time 4.9 and dt 0.3, bursts up to 5 fire, 0.2 is left over, and the new cycle
    // fires those from 0 to 0.2.
    while (t + left >= d) {  // a cycle ends in this step; the next one starts at once
      FireBursts(t, d, inclusive);
      left -= d - t;
      t = 0;
      inclusive = true;
    }
    FireBursts(t, t + left, inclusive);
    time_ = t + left;
  } else {
    // Emission stops at the end of the cycle: with d = 1, time 0.9 and dt 0.3, the rate counts for
    // 0.1 seconds.
    const float to = std::min(time_ + dt, d);
    emitDebt_ += rateOverTime * std::max(0.0f, to - time_);
    FireBursts(time_, to, first);
    time_ += dt;
  }
  // The rate: whole particles from the running fraction.
  // Capped, so that a huge rate neither loops long nor overflows.
  const float room = static_cast<float>(std::max(0, maxParticles - static_cast<int>(particles_.size())));
  // The small addition lets a sum such as 0.99995 count as one particle. A debt of 2.5 emits 2 and
  // carries 0.5.
  const float whole = std::floor(emitDebt_ + 1e-4f);
  const int n = static_cast<int>(std::clamp(whole, 0.0f, room));
  // Subtracts whole and not n, so particles that found no room are dropped and do not pour out
  // later.
  emitDebt_ = std::clamp(emitDebt_ - whole, 0.0f, 1.0f);
  Emit(n);
  if (!looping && time_ >= d && particles_.empty()) playing_ = false;
}

Bounds ParticleSystem::bounds() const {
  Bounds b;
  const Transform* t = transform();
  if (!t) return b;
  b.center = t->position();
  bool firstPoint = true;
  const float scale = simulationSpace == SimulationSpace::Local ? ObjectScale() : 1.0f;
  for (const Particle& p : particles_) {
    const Vector3 w = simulationSpace == SimulationSpace::World ? p.position : t->TransformPoint(p.position);
    const float h = p.size * scale * 0.5f;
    // The first particle replaces the default box, so the object's own position does not stretch
    // the result.
    if (firstPoint) b.SetMinMax(w - Vector3{h, h, 0}, w + Vector3{h, h, 0});
    else {
      b.Encapsulate(w - Vector3{h, h, 0});
      b.Encapsulate(w + Vector3{h, h, 0});
    }
    firstPoint = false;
  }
  return b;
}

void ParticleSystem::Draw(const Camera& camera, Renderer& renderer) const {
  const Transform* t = transform();
  if (!t) return;
  const float scale = ObjectScale();
  for (const Particle& p : particles_) {
    const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    const Color c = Multiply(p.color, Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, life));
    // Size 10 at scale 2, shrinking from 1 to 0, is drawn at 15 after a quarter of its life.
    const float size = p.size * scale *
                       (sizeOverLifetimeStart + (sizeOverLifetimeEnd - sizeOverLifetimeStart) * life);
    const Vector3 w = simulationSpace == SimulationSpace::World ? p.position : t->TransformPoint(p.position);
    effects_detail::DrawWorldQuad(camera, renderer, w, size, size, 0, c, sprite.get());
  }
}

}  // namespace engine
