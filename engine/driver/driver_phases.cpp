/*
 * Connects the engine's frame phases to input, tweens, effects and the renderer for the length of
 * one driver run. InstallPhases and RemovePhases work as a pair on the single Engine instance and
 * the current renderer. SaveScreenshot uses the same renderer once the frames are done.
 */
#include "engine/driver/driver_phases.h"

#include "engine/device/quality_settings.h"
#include "engine/effects/effects_step.h"
#include "engine/frame/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_injector.h"
#include "engine/log/log_store.h"
#include "engine/render/renderer.h"
#include "engine/tween/tweens.h"

namespace engine::driver_detail {

// The handlers keep both raw pointers, so the injector and renderer must outlive the run until
// RemovePhases. Either may be null.
void InstallPhases(InputInjector* injector, Renderer* renderer) {
  Renderer::SetCurrent(renderer);
  auto& engine = Engine::Instance();
  engine.SetPhaseHandler(FramePhase::Input, std::function<void()>([injector] {
                           // Pumped before Update, so recorded events take effect in the same
                           // frame.
                           if (injector) injector->Pump();
                           Input::Update();
                         }));
  engine.SetPhaseHandler(FramePhase::Tweens, std::function<void()>([] {
                           Tweens::Step();
                           StepEffects();
                         }));
  engine.SetPhaseHandler(FramePhase::Draw, std::function<void()>([renderer] {
                           if (!renderer) return;
                           // Read again for each frame, so a changed quality setting applies from
                           // the next drawn frame.
                           renderer->SetVSync(QualitySettings::VSyncCount() > 0);
                           renderer->DrawFrame();
                         }));
}

void RemovePhases() {
  auto& engine = Engine::Instance();
  // An empty function replaces each handler, releasing the captured pointers.
  engine.SetPhaseHandler(FramePhase::Input, std::function<void()>());
  engine.SetPhaseHandler(FramePhase::Tweens, std::function<void()>());
  engine.SetPhaseHandler(FramePhase::Draw, std::function<void()>());
  Renderer::SetCurrent(nullptr);
}

bool SaveScreenshot(Renderer* renderer, const std::string& path) {
  if (!renderer) {
    LogStore::Instance().Add(LogSeverity::Error, "driver: no renderer, no screenshot " + path);
    return false;
  }
  if (!renderer->SaveScreenshotPng(path)) return false;
  LogStore::Instance().Add(LogSeverity::Info, "driver: screenshot saved to " + path);
  return true;
}

}  // namespace engine::driver_detail
