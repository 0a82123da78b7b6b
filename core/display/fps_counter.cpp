/*
 * Counts updates and, once the clock passes the period's end, turns the count into a whole frame
 * rate; the frame time is refreshed on each update.
 */
#include "core/display/fps_counter.h"

#include "engine/time/time.h"

namespace Framework {

EFPSCounter::EFPSCounter(float period)
    : EFPSCounter(period, static_cast<float>(engine::Time::realtimeSinceStartup())) {}

EFPSCounter::EFPSCounter(float period, float realtimeNow)
    : FPSNextPeriod(realtimeNow + period), FPSMeasurePeriod(period), lastUpdateTime(realtimeNow) {}

void EFPSCounter::Update() { Update(static_cast<float>(engine::Time::realtimeSinceStartup())); }

void EFPSCounter::Update(float now) {
  ++FPSAccumulator;
  deltaTime = (now - lastUpdateTime) * 1000.0f;
  lastUpdateTime = now;
  if (now > FPSNextPeriod) {
    // Divides by the nominal period, not the time really elapsed: 30 updates with a period of 0.5
    // give 60.
    currentFPS = static_cast<int>(static_cast<float>(FPSAccumulator) / FPSMeasurePeriod);
    FPSAccumulator = 0;
    // Steps from the old end rather than from now, so a late update does not shift later periods.
    FPSNextPeriod += FPSMeasurePeriod;
  }
}

}  // namespace Framework
