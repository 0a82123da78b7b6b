#pragma once
// Time as the frame loop sees it. Scaled values follow timeScale; unscaled ones do not.
// Inside FixedUpdate, deltaTime() is the physics step and time() the physics time.
// Nothing reads the wall clock except the real-time source, which a driver may set;
// by default real time is the sum of the unscaled frame deltas, so that headless runs
// are the same every time.

#include <cstdint>
#include <functional>

namespace engine {

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static double timeAsDouble();
  static float unscaledTime();
  static double unscaledTimeAsDouble();
  static float fixedDeltaTime() { return 0.02f; }
  static float fixedTime();
  static float realtimeSinceStartup();
  static double realtimeSinceStartupAsDouble();
  static std::uint64_t frameCount();  // frames begun so far; 1 during the first frame
  static float timeScale();
  static void SetTimeScale(float scale);  // negative values are taken as 0
  // A frame's delta is capped at this much for the scaled clocks and the physics steps,
  // so a long stall does not turn into a burst of steps.
  static float maximumDeltaTime() { return 1.0f / 3.0f; }

  static void SetRealtimeSource(std::function<double()> source);  // null: the default

  // The frame loop's side.
  static void BeginFrame(double dt);
  static void BeginFixedStep();
  static void EndFixedStep();
  static void Reset();
};

}  // namespace engine
