/*
 * Init derives a device level from memory, lets stored choices override it, applies the engine
 * preset and then settles the resolution. The setters change only static fields; Save writes them
 * to the settings and applies a changed HD choice. Resolution decisions rest on the native size,
 * which InitResolution measures before the first change.
 */
#include "core/display/game_settings.h"

#include <algorithm>
#include <string>

#include "core/log/log.h"
#include "engine/device/quality_settings.h"
#include "engine/device/screen.h"
#include "engine/device/system_info.h"
#include "engine/settings/settings.h"

namespace Framework {

enGameRenderQuality GameSettings::DeviceLevelForMemory(int memoryMB) {
  if (memoryMB <= 1024) return enGameRenderQuality::eLow;
  if (memoryMB <= 2048) return enGameRenderQuality::eMedium;
  return enGameRenderQuality::eHigh;
}

void GameSettings::Init() {
  engine::Settings& store = engine::Settings::Instance();
  DeviceLevel = DeviceLevelForMemory(engine::SystemInfo::SystemMemorySize());
  // Render quality must be settled first, because particle quality falls back to it when it has no
  // stored value of its own. A stored 7 is clamped to eLow.
  RenderQuality = store.HasKey(str_renderQuality) ? ClampQuality(store.GetInt(str_renderQuality)) : DeviceLevel;
  ParticleQuality =
      store.HasKey(str_particleQuality) ? ClampQuality(store.GetInt(str_particleQuality)) : RenderQuality;
  if (RenderQuality == enGameRenderQuality::eLow) {
    engine::QualitySettings::SetSkinWeights(1);
    engine::QualitySettings::SetQualityLevel(0, true);
  } else {
    // Medium and high share the same skin weights and engine preset.
    engine::QualitySettings::SetSkinWeights(2);
    engine::QualitySettings::SetQualityLevel(5, true);
  }
  engine::QualitySettings::SetVSyncCount(0);
  RefreshResolution();
}

void GameSettings::InitResolution() {
  // Once a reduced resolution is applied, the screen reports that size, so a good measurement is
  // never replaced. If either side is still 0, the next call measures again.
  if (DefaultScreenWidth != 0 && DefaultScreenHeight != 0) return;
  int w = engine::Screen::Width();
  int h = engine::Screen::Height();
  DefaultScreenWidth = std::max(w, h);
  DefaultScreenHeight = std::min(w, h);
}

bool GameSettings::LargeNativeScreen() {
  return DefaultScreenWidth >= maxScreenWidth || DefaultScreenHeight >= maxScreenHeight;
}

bool GameSettings::SupportHDMode() {
  InitResolution();
  return LargeNativeScreen();
}

bool GameSettings::ShouldReduceResolution() {
  InitResolution();
  return LargeNativeScreen();
}

void GameSettings::RefreshResolution() {
  InitResolution();
  engine::Settings& store = engine::Settings::Instance();
  // Without a stored choice, HD mode is on only when the native screen is below both limits:
  // 1280x720 gets it, 2340x1080 does not.
  bool hd = store.HasKey(GameSettingEnableHDMode) ? store.GetInt(GameSettingEnableHDMode) > 0 : !LargeNativeScreen();
  _EnableHDMode = hd;
  SetHDMode(hd);
}

void GameSettings::SetHDMode(bool enable) {
  InitResolution();
  // A screen that reported no size has nothing to scale from.
  if (DefaultScreenWidth <= 0) return;
  int width = DefaultScreenWidth;
  int height = DefaultScreenHeight;
  if (!enable) {
    width = maxScreenWidth;
    // Keeps the aspect ratio and cuts the fraction: 1080 * 1334 / 2340 gives 615. The product is
    // formed in 64 bits so that it cannot overflow int.
    height = static_cast<int>(static_cast<long long>(DefaultScreenHeight) * maxScreenWidth / DefaultScreenWidth);
  }
  // When the size already matches, no request is made and nothing is logged.
  if (engine::Screen::Width() == width && engine::Screen::Height() == height) return;
  engine::Screen::SetResolution(width, height, true);
  LOG::Error("分辨率:" + std::to_string(width) + " x " + std::to_string(height), true);
}

void GameSettings::Save() {
  engine::Settings& store = engine::Settings::Instance();
  store.SetInt(str_renderQuality, static_cast<int>(RenderQuality));
  store.SetInt(str_particleQuality, static_cast<int>(ParticleQuality));
  // Must be read before the key is overwritten below, since the comparison shows whether the HD
  // choice changed. A missing key counts as off.
  int stored = store.GetInt(GameSettingEnableHDMode, 0);
  if (_EnableHDMode != (stored == 1)) SetHDMode(_EnableHDMode);
  store.SetInt(GameSettingEnableHDMode, _EnableHDMode ? 1 : 0);
  store.Save();
}

enGameRenderQuality GameSettings::ShadowQuality() {
  // A larger number is a worse quality, so medium (1) against low (2) gives low.
  return static_cast<int>(MaxShadowQuality) > static_cast<int>(RenderQuality) ? MaxShadowQuality : RenderQuality;
}

bool GameSettings::supportOutline() {
  int w = engine::Screen::Width();
  int h = engine::Screen::Height();
  // Tests the current size, which may be the reduced one, not the native size.
  return std::max(w, h) >= 960 && std::min(w, h) >= 540 && DeviceLevel != enGameRenderQuality::eLow;
}

}  // namespace Framework
