#pragma once
// EFPSCounter: frames per second over a measuring period of real time.

namespace Framework {

class EFPSCounter {
 public:
  static EFPSCounter Create(float period) { return EFPSCounter(period); }
  // The first period ends one period after creation.
  explicit EFPSCounter(float period);
  EFPSCounter(float period, float realtimeNow);

  // Once per frame, with the engine's real time since start-up.
  void Update();
  void Update(float realtimeSinceStartup);

  int FPSAccumulator = 0;
  float FPSNextPeriod = 0;
  float FPSMeasurePeriod = 1;
  int currentFPS = 60;
  float deltaTime = 0;  // ms between the last two updates
  float lastUpdateTime = 0;
};

}  // namespace Framework
