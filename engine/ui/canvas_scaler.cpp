/*
 * Turns a screen size into one scale factor and passes it to the canvas on the same object.
 * ScaleFactorFor computes from the component's fields alone and changes nothing; Handle decides
 * whether the canvas may take the result, and OnDisable undoes it.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/template/component_registry.h"
#include "engine/ui/canvas.h"

namespace engine {

void CanvasScaler::Register() {
  RegisterComponentType<CanvasScaler>(
      "CanvasScaler", Field("uiScaleMode", &CanvasScaler::uiScaleMode_),
      Field("referenceResolution", &CanvasScaler::referenceResolution_),
      Field("screenMatchMode", &CanvasScaler::screenMatchMode_), Field("matchWidthOrHeight", &CanvasScaler::match_),
      Field("scaleFactor", &CanvasScaler::scaleFactor_),
      Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit_));
}

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
  float f = 1;
  if (uiScaleMode_ == ScaleMode::ConstantPixelSize) {
    f = scaleFactor_;
  } else {
    const Vector2 ref = referenceResolution_;
    // Written as a negated test so that NaN sizes are turned away too, before the divisions and
    // log2 below.
    if (!(screen.x > 0 && screen.y > 0 && ref.x > 0 && ref.y > 0)) return 1;
    const float wr = screen.x / ref.x, hr = screen.y / ref.y;
    switch (screenMatchMode_) {
      case ScreenMatchMode::MatchWidthOrHeight: {
        const float m = std::clamp(match_, 0.0f, 1.0f);
        // With wr 4, hr 1 and m 0.25 the logs are 2 and 0, so f is 2^1.5, about 2.83.
        f = std::exp2(std::log2(wr) * (1 - m) + std::log2(hr) * m);
        break;
      }
      case ScreenMatchMode::Expand: f = std::min(wr, hr); break;
      case ScreenMatchMode::Shrink: f = std::max(wr, hr); break;
    }
  }
  // Also catches a fixed scaleFactor that is 0, negative or NaN, which comes back as 1.
  return std::isfinite(f) && f > 1e-6f ? f : 1;
}

void CanvasScaler::Handle(Vector2 screenSize) {
  Canvas* canvas = GetComponent<Canvas>();
  if (!canvas || !canvas->isRootCanvas()) return;
  if (canvas->renderMode() == RenderMode::WorldSpace) return;
  canvas->SetScaleFactor(ScaleFactorFor(screenSize));
  canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit_);
}

void CanvasScaler::OnDisable() {
  if (Canvas* canvas = GetComponent<Canvas>()) canvas->SetScaleFactor(1);
}

}  // namespace engine
