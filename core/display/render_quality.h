#pragma once
// Quality levels: a smaller number is a better quality.

namespace Framework {

enum class enGameRenderQuality : int { eHigh = 0, eMedium = 1, eLow = 2 };

// Clamps any stored number into 0..2.
inline enGameRenderQuality ClampQuality(int value) {
  if (value < 0) value = 0;
  if (value > 2) value = 2;
  return static_cast<enGameRenderQuality>(value);
}

}  // namespace Framework
