#pragma once
// GameSettings: the device level from the memory size, the render and particle quality
// kept in the stored settings, the engine's quality preset, and the choice between the
// screen's native resolution (HD mode) and a reduced one 1334 pixels wide.

#include "core/display/render_quality.h"

namespace Framework {

class GameSettings {
 public:
  static inline int c_renderFPS = 60;
  static inline int c_NormalFPS = 60;
  static inline int c_HighPerfomanceFPS = 60;

  static constexpr char str_renderQuality[] = "gameSettings_RenderQuality";
  static constexpr char str_particleQuality[] = "gameSettings_ParticleQuality";
  static constexpr char GameSettingEnableHDMode[] = "GameSettingEnableHDMode_New2";

  static constexpr int maxScreenWidth = 1334;
  static constexpr int maxScreenHeight = 750;

  static inline enGameRenderQuality RenderQuality = enGameRenderQuality::eHigh;
  static inline enGameRenderQuality ParticleQuality = enGameRenderQuality::eHigh;
  static inline enGameRenderQuality DeviceLevel = enGameRenderQuality::eLow;
  static inline bool m_dynamicParticleLOD = true;
  static inline bool _EnableHDMode = false;
  static inline enGameRenderQuality MaxShadowQuality = enGameRenderQuality::eHigh;
  // The native long and short side, measured once (0 until then).
  static inline int DefaultScreenWidth = 0;
  static inline int DefaultScreenHeight = 0;

  // Once at start-up.
  static void Init();
  // The device level for a memory size in MB: up to 1024 low, up to 2048 medium, else high.
  static enGameRenderQuality DeviceLevelForMemory(int memoryMB);

  static void RefreshResolution();
  static void SetHDMode(bool enable);
  static void InitResolution();
  static bool SupportHDMode();
  static bool ShouldReduceResolution();
  // Stores the three keys and writes the settings file at once.
  static void Save();

  static bool EnableHDMode() { return _EnableHDMode; }
  static void SetEnableHDMode(bool value) {
    if (_EnableHDMode != value) _EnableHDMode = value;
  }
  static bool IsHighQuality() { return RenderQuality == enGameRenderQuality::eHigh; }
  static bool DynamicParticleLOD() { return m_dynamicParticleLOD; }
  static enGameRenderQuality ModelLOD() { return RenderQuality; }
  static void SetModelLOD(int value) { RenderQuality = ClampQuality(value); }
  static enGameRenderQuality ParticleLOD() { return ParticleQuality; }
  static void SetParticleLOD(int value) { ParticleQuality = ClampQuality(value); }
  // The worse of MaxShadowQuality and RenderQuality.
  static enGameRenderQuality ShadowQuality();
  static void SetShadowQuality(enGameRenderQuality value) { MaxShadowQuality = value; }
  static bool AllowRadialBlur() { return DeviceLevel != enGameRenderQuality::eLow; }
  static bool supportOutline();

 private:
  static bool LargeNativeScreen();
};

}  // namespace Framework
