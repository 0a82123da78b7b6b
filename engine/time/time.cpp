/*
 * Turns the frame loop's calls into the clock readings the engine asks for, all held in a single
 * Clock fetched through HostState. BeginFrame advances the scaled, unscaled and real-time sums
 * together. BeginFixedStep and EndFixedStep bracket a physics step: between them the delta
 * readings and time() switch to physics values, while unscaledTime() keeps the frame's value.
 */
#include "engine/time/time.h"

#include <algorithm>

#include "engine/base/host_state.h"

namespace engine {

namespace {
struct Clock {
  double delta = 0, unscaledDelta = 0;
  double time = 0, unscaledTime = 0, fixedTime = 0;
  double realtimeSum = 0;
  std::uint64_t frames = 0;
  double scale = 1;
  bool inFixed = false;
  std::function<double()> realtime;
};
Clock& C() {
  return HostState::Get().Of<Clock>();
}
}  // namespace

float Time::deltaTime() { return C().inFixed ? fixedDeltaTime() : static_cast<float>(C().delta); }
float Time::unscaledDeltaTime() { return C().inFixed ? fixedDeltaTime() : static_cast<float>(C().unscaledDelta); }
float Time::time() { return static_cast<float>(timeAsDouble()); }
double Time::timeAsDouble() { return C().inFixed ? C().fixedTime : C().time; }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
double Time::unscaledTimeAsDouble() { return C().unscaledTime; }
float Time::fixedTime() { return static_cast<float>(C().fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
double Time::realtimeSinceStartupAsDouble() { return C().realtime ? C().realtime() : C().realtimeSum; }
std::uint64_t Time::frameCount() { return C().frames; }
float Time::timeScale() { return static_cast<float>(C().scale); }
// NaN fails the comparison too, so it also becomes 0.
void Time::SetTimeScale(float scale) { C().scale = scale > 0 ? scale : 0; }
void Time::SetRealtimeSource(std::function<double()> source) { C().realtime = std::move(source); }

void Time::BeginFrame(double dt) {
  Clock& c = C();
  if (!(dt >= 0)) dt = 0;  // negative or NaN
  ++c.frames;
  c.unscaledDelta = dt;
  // The cap comes before the scale: a 1 s stall at scale 0.5 gives 1/3 * 0.5, about 0.167 s, while
  // unscaledDelta keeps the full 1 s.
  c.delta = std::min(dt, static_cast<double>(maximumDeltaTime())) * c.scale;
  c.time += c.delta;
  c.unscaledTime += dt;
  c.realtimeSum += dt;
}

void Time::BeginFixedStep() {
  C().fixedTime += fixedDeltaTime();
  C().inFixed = true;
}

void Time::EndFixedStep() { C().inFixed = false; }

void Time::Reset() {
  // This also drops a real-time source that was set.
  C() = Clock{};
}

}  // namespace engine
