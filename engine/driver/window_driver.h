#pragma once
// Runs the engine in an SDL2 window: a resizable window of the asked size, the accelerated
// renderer with vertical sync where the quality settings want it, frames paced at
// Application::EffectiveFrameRate() with the real frame time.
//
// Window events become engine calls: closing the window runs the quit hooks and ends the
// loop; minimising and restoring run the pause hooks (true, false); losing and gaining
// focus run the focus hooks (false, true). Application::Quit() and the frame limit end the
// loop through the quit hooks too. Screen::SetResolution requests are applied before each
// frame. While minimised, or unfocused with RunInBackground off, no frames run.

#include <cstdint>

#include "engine/driver/driver_options.h"

namespace engine {

class WindowDriver {
 public:
  // Whether a window can be opened here (a display is reachable).
  static bool DisplayAvailable();

  // 0 on success; 1 when no window or renderer can be made or the screenshot cannot be
  // saved.
  int Run(const DriverOptions& options);
  std::int64_t FramesRun() const { return framesRun_; }

 private:
  std::int64_t framesRun_ = 0;
};

}  // namespace engine
