#pragma once
// GameFramework: the framework object, a component of the first scene. It brings the
// managers up in its start hook, drives the per-frame ones once prepared, counts pauses
// and focus changes, and tears the managers down when the application quits. The one
// concrete class is GameFrameworkImpl.

#include <string>
#include <string_view>

#include "core/framework/mono_singleton.h"

namespace Framework {

class GameFramework : public CMonoSingleton<GameFramework> {
 public:
  GameFramework();

  // Keeps the object across scene loads.
  void Init() override;
  void UnInit() override;

  // Engine hooks.
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

  virtual void PrepareGameSystem() = 0;
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}

  // Sets the engine's target frame rate to GameSettings::c_renderFPS and logs it.
  void setTargetFrameRate();
  bool LockFPS() const { return lockFPS_SGame; }
  void SetLockFPS(bool value);
  int vostraTargetFrameRate() const;

  int appPauseCount() const { return m_appPauseCount; }
  int appFocusCount() const { return m_appFocusCount; }
  bool isSystemPrepared() const { return m_isSystemPrepared; }

  // Called by the Android bridge when the application comes back from the background.
  void OnAndroidApplicationWillEnterForeground(std::string_view msg);
  void RecordCurReadProgress();
  void RecordCurReadProgressHandler(std::string_view arg);

 protected:
  bool m_isSystemPrepared = false;

 private:
  bool lockFPS_SGame = true;
  int m_appPauseCount = 0;
  int m_appFocusCount = 0;
};

// "yyyy-MM-dd-HH_mm_ss" of a time in seconds since 1970 UTC, in the game's local time
// (UTC+8).
std::string FormatQuitTime(long long utcSeconds);

}  // namespace Framework
