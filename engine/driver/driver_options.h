#pragma once
// What a driver run is asked to do.

#include <cstdint>
#include <string>

#include "engine/render/renderer.h"

namespace engine {

class InputInjector;

struct DriverOptions {
  // Frames to run before quitting through the quit hooks; negative: until the application
  // quits (or the window closes).
  std::int64_t frameLimit = -1;
  // Where to save the last drawn frame as PNG when the run ends; empty for none. Headless,
  // a software renderer is made only when this is set.
  std::string screenshotPath;
  int windowWidth = Renderer::kDesignWidth;
  int windowHeight = Renderer::kDesignHeight;
  std::string title = "Red and Blue";
  // Recorded input fed before each frame's input phase (tests, replays); not owned.
  InputInjector* injector = nullptr;
};

}  // namespace engine
