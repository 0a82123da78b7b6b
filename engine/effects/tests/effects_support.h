#pragma once
// Shared by the effect tests: the drawing fixture with the effects stepped in the frame
// loop's tween slot, as the drivers do.

#include "engine/effects/effects_step.h"
#include "engine/frame/engine.h"
#include "engine/render/tests/drawing_support.h"

namespace effectstest {

class EffectsTest : public drawingtest::DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    engine::Engine::Instance().SetPhaseHandler(engine::FramePhase::Tweens, std::function<void()>(&engine::StepEffects));
  }
  static void Frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) engine::Engine::Instance().Frame(dt);
  }
};

}  // namespace effectstest
