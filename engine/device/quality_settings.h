#pragma once
// Graphics quality presets, vertical sync, anti-aliasing and the skin weight count.
// The window renderer follows VSyncCount (0 turns vertical sync off). Thread-safe.

#include <string>
#include <vector>

namespace engine {

class QualitySettings {
 public:
  // Preset names, best last: index 0 is the lowest quality.
  static const std::vector<std::string>& Names();
  static int QualityLevel();
  // Out-of-range levels are clamped to the presets. The expensive-changes flag is kept for
  // callers that pass it; every change here is applied at once.
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);

  static int VSyncCount();  // 1 by default
  static void SetVSyncCount(int count);

  // Multisample anti-aliasing: 0, 2, 4 or 8 samples (other counts round down to one of
  // those). SDL's 2D renderer has no multisampling, so any count above 0 gives textures
  // created afterwards linear filtering, and 0 gives them nearest-pixel filtering.
  static int AntiAliasing();  // 0 by default
  static void SetAntiAliasing(int samples);

  static int SkinWeights();  // bones per vertex, 2 by default
  static void SetSkinWeights(int bones);

  static void Reset();
};

}  // namespace engine
