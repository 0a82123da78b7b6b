/*
 * Runs the engine's frame loop on a simulated clock, with a software renderer only when a
 * screenshot is wanted. Set-up fixes the clock and screen size before the phases are installed;
 * the loop then steps time and the engine together, and the tear-down mirrors the set-up.
 */
#include "engine/driver/headless_driver.h"

#include "engine/base/host_clock.h"
#include "engine/device/application.h"
#include "engine/device/screen.h"
#include "engine/driver/driver_phases.h"
#include "engine/driver/quit_signals.h"
#include "engine/frame/engine.h"
#include "engine/log/log_store.h"

namespace engine {

int HeadlessDriver::Run(const DriverOptions& options) {
  Application::ClearQuitRequest();
  framesRun_ = 0;
  const bool pinnedHere = !HostClock::Pinned();
  if (pinnedHere) HostClock::Pin(kStartUtcMs);
  // A guard object, so the clock is also released on the early return when no renderer can be
  // made.
  struct Unpin {
    bool active;
    ~Unpin() {
      if (active) HostClock::Unpin();
    }
  } unpin{pinnedHere};
  const int width = options.windowWidth > 0 ? options.windowWidth : Renderer::kDesignWidth;
  const int height = options.windowHeight > 0 ? options.windowHeight : Renderer::kDesignHeight;
  Screen::SetSize(width, height, false);
  Screen::SetDisplayResolution({width, height, Application::kDefaultFrameRate});

  std::unique_ptr<Renderer> renderer;
  if (!options.screenshotPath.empty()) {
    renderer = Renderer::CreateSoftware(width, height);
    if (!renderer) return 1;
  }
  driver_detail::InstallPhases(options.injector, renderer.get());

  auto& engine = Engine::Instance();
  const QuitSignals signals;
  // All three conditions are tested between frames, so a frame that has begun is finished. A limit
  // of 0 runs none.
  while ((options.frameLimit < 0 || framesRun_ < options.frameLimit) && !Application::QuitRequested() &&
         !signals.Received()) {
    if (auto request = Screen::TakeResolutionRequest()) {
      Screen::SetSize(request->width, request->height, request->fullScreen);
      if (renderer) renderer->SetOutputSize(request->width, request->height);
    }
    HostClock::Advance(kFrameTime);
    engine.Frame(kFrameTime);
    ++framesRun_;
  }

  signals.LogReceived();
  int code = 0;
  // A failed save only changes the exit code; the quit hooks still run.
  if (renderer && !driver_detail::SaveScreenshot(renderer.get(), options.screenshotPath)) code = 1;
  engine.SendApplicationQuit();
  // Must come before the local renderer is destroyed, as the draw handler points to it.
  driver_detail::RemovePhases();
  return code;
}

}  // namespace engine
