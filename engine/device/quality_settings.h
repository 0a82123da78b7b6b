#pragma once
// Graphics quality presets, vertical sync and the skin weight count.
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

  static int SkinWeights();  // bones per vertex, 2 by default
  static void SetSkinWeights(int bones);

  static void Reset();
};

}  // namespace engine
