/*
 * Holds the graphics settings as separate atomics, so each read or write stands alone without a
 * lock, and a reader may see one setting changed before another. Setters bring their input into
 * range before storing it, and the anti-aliasing setter also passes a filtering hint to SDL.
 */
#include "engine/device/quality_settings.h"

#include <algorithm>
#include <atomic>

#include <SDL.h>

#include "engine/base/host_state.h"

namespace engine {

namespace {

// Index of the last entry in Names(); it has to move when presets are added or removed.
constexpr int kBestLevel = 5;

struct QualityState {
  std::atomic<int> level{kBestLevel};
  std::atomic<int> vSyncCount{1};
  std::atomic<int> skinWeights{2};
  std::atomic<int> antiAliasing{0};
};

QualityState& State() {
  return HostState::Get().Of<QualityState>();
}

}  // namespace

const std::vector<std::string>& QualitySettings::Names() {
  static const std::vector<std::string> names = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  return names;
}

int QualitySettings::QualityLevel() { return State().level.load(); }

void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
  // The upper bound comes from the list: with six names, 9 becomes 5 and -1 becomes 0.
  State().level = std::clamp(level, 0, static_cast<int>(Names().size()) - 1);
}

int QualitySettings::VSyncCount() { return State().vSyncCount.load(); }
void QualitySettings::SetVSyncCount(int count) { State().vSyncCount = std::clamp(count, 0, 4); }

int QualitySettings::AntiAliasing() { return State().antiAliasing.load(); }

void QualitySettings::SetAntiAliasing(int samples) {
  // Tested from the top down: 7 gives 4, 3 gives 2, and 1 or a negative count gives 0.
  int count = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
  State().antiAliasing = count;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, count > 0 ? "linear" : "nearest");
}

int QualitySettings::SkinWeights() { return State().skinWeights.load(); }
void QualitySettings::SetSkinWeights(int bones) { State().skinWeights = std::clamp(bones, 1, 4); }

void QualitySettings::Reset() {
  State().level = kBestLevel;
  State().vSyncCount = 1;
  State().skinWeights = 2;
  State().antiAliasing = 0;
}

}  // namespace engine
