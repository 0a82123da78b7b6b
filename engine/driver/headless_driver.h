#pragma once
// Runs the engine without a window or an audio device: a fixed frame time of 1/60 s, as
// fast as the machine allows, so two runs of the same input give the same frames.
//
// Run: frames until the frame limit or Application::Quit(), then the quit hooks. With a
// screenshot path it draws every frame with the software renderer at the window size and
// saves the last one as PNG; without one nothing is drawn.
//
// The host clock is pinned for the run (unless the caller pinned it already, as start-up
// does to cover what happens before the first frame): it starts at kStartUtcMs and moves
// on by the frame time before each frame, so every run reads the same wall-clock times.

#include <cstdint>

#include "engine/driver/driver_options.h"

namespace engine {

class HeadlessDriver {
 public:
  static constexpr double kFrameTime = 1.0 / 60.0;
  // 2024-01-01 00:00:00 UTC.
  static constexpr std::int64_t kStartUtcMs = 1704067200000;

  // 0 on success; 1 when the renderer cannot be made or the screenshot cannot be saved.
  int Run(const DriverOptions& options);
  std::int64_t FramesRun() const { return framesRun_; }

 private:
  std::int64_t framesRun_ = 0;
};

}  // namespace engine
