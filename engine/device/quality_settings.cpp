#include "engine/device/quality_settings.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {

constexpr int kBestLevel = 5;

struct QualityState {
  std::atomic<int> level{kBestLevel};
  std::atomic<int> vSyncCount{1};
  std::atomic<int> skinWeights{2};
};

QualityState& State() {
  static QualityState s;
  return s;
}

}  // namespace

const std::vector<std::string>& QualitySettings::Names() {
  static const std::vector<std::string> names = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  return names;
}

int QualitySettings::QualityLevel() { return State().level.load(); }

void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
  State().level = std::clamp(level, 0, static_cast<int>(Names().size()) - 1);
}

int QualitySettings::VSyncCount() { return State().vSyncCount.load(); }
void QualitySettings::SetVSyncCount(int count) { State().vSyncCount = std::clamp(count, 0, 4); }

int QualitySettings::SkinWeights() { return State().skinWeights.load(); }
void QualitySettings::SetSkinWeights(int bones) { State().skinWeights = std::clamp(bones, 1, 4); }

void QualitySettings::Reset() {
  State().level = kBestLevel;
  State().vSyncCount = 1;
  State().skinWeights = 2;
}

}  // namespace engine
