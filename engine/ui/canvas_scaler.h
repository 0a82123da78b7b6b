#pragma once
// CanvasScaler: sets the scale factor of the root canvas on its object. ConstantPixelSize
// uses scaleFactor as it is; ScaleWithScreenSize matches the screen to the reference
// resolution: by width (match 0), by height (match 1), or in between, interpolated in
// log space so that a half match of a twice-as-wide screen scales by the square root;
// Expand and Shrink take the smaller or the larger of the two ratios.

#include "engine/base/enum_names.h"
#include "engine/scene/math_types.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

template <>
struct EnumNames<ScaleMode> {
  static constexpr std::pair<ScaleMode, std::string_view> values[] = {
      {ScaleMode::ConstantPixelSize, "ConstantPixelSize"}, {ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}};
};
template <>
struct EnumNames<ScreenMatchMode> {
  static constexpr std::pair<ScreenMatchMode, std::string_view> values[] = {
      {ScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
      {ScreenMatchMode::Expand, "Expand"},
      {ScreenMatchMode::Shrink, "Shrink"}};
};

class CanvasScaler : public UIBehaviour {
 public:
  // "CanvasScaler": uiScaleMode, referenceResolution, screenMatchMode,
  // matchWidthOrHeight, scaleFactor, referencePixelsPerUnit.
  static void Register();

  ScaleMode uiScaleMode() const { return uiScaleMode_; }
  void SetUiScaleMode(ScaleMode m) { uiScaleMode_ = m; }
  Vector2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 r) { referenceResolution_ = r; }
  ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
  void SetScreenMatchMode(ScreenMatchMode m) { screenMatchMode_ = m; }
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m) { match_ = m < 0 ? 0 : m > 1 ? 1 : m; }
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float f) { scaleFactor_ = f; }
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }

  // The factor for a canvas of this many pixels; 1 for sizes that give none.
  float ScaleFactorFor(Vector2 screenSize) const;
  // Gives its canvas the factor for that size (the canvas update calls it every frame).
  void Handle(Vector2 screenSize);

  // Switched off, it leaves its canvas at scale 1.
  void OnDisable() override;

 private:
  ScaleMode uiScaleMode_ = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution_{1334, 750};
  ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float match_ = 0;
  float scaleFactor_ = 1;
  float referencePixelsPerUnit_ = 100;
};

}  // namespace engine
