/*
 * Connects the engine's hooks to the game's start-up and frame passes. The base's Awake registers
 * the component and calls Init; Start then applies the device settings and calls
 * PrepareGameSystem. Update and LateUpdate return at once until m_isSystemPrepared is true, then
 * forward to OnUpdate and OnLateUpdate, and an exception from either pass ends at its hook. Pause
 * and focus events move two counters up and down.
 */
#include "core/framework/game_framework.h"

#include <cstdio>
#include <exception>

#include "core/display/game_settings.h"
#include "core/log/log.h"
#include "engine/base/calendar.h"
#include "engine/base/host_clock.h"
#include "engine/device/application.h"
#include "engine/device/screen.h"
#include "engine/log/log_store.h"
#include "engine/scene/scene_manager.h"

namespace Framework {

GameFramework::GameFramework() { lockFPS_SGame = true; }

// Reached from the base's Awake for the registered component only, so a disabled second copy never
// marks its object to survive scene loads.
void GameFramework::Init() {
  CMonoSingleton<GameFramework>::Init();
  engine::SceneManager::Instance().DontDestroyOnLoad(sceneObject());
}

void GameFramework::UnInit() { CMonoSingleton<GameFramework>::UnInit(); }

void GameFramework::Start() {
  engine::Application::SetRunInBackground(true);
  engine::Screen::SetSleepTimeout(engine::Screen::kNeverSleep);
  engine::Screen::SetAutorotateToLandscapeLeft(false);
  engine::Screen::SetAutorotateToLandscapeRight(false);
  // Must precede setTargetFrameRate, which reads c_renderFPS from these settings.
  // m_isSystemPrepared is not set in this method, so the frame hooks stay idle until a derived
  // class sets it.
  GameSettings::Init();
  PrepareGameSystem();
  lockFPS_SGame = true;
  setTargetFrameRate();
}

void GameFramework::Update() {
  if (!m_isSystemPrepared) return;
  try {
    OnUpdate();
  } catch (...) {
    // Dropped without a line: the managers after the thrower wait for the next frame.
  }
}

void GameFramework::LateUpdate() {
  if (!m_isSystemPrepared) return;
  try {
    OnLateUpdate();
  } catch (const std::exception& e) {
    LOG::Error(e, true);
  } catch (...) {
    LOG::Error("unknown exception in the late pass", true);
  }
}

void GameFramework::OnApplicationPause(bool paused) {
  LOG::Info(std::string("OnApplicationPause:") + (paused ? "True" : "False") + ",FocusCount=" +
                std::to_string(m_appFocusCount) + ",PauseCount=" + std::to_string(m_appPauseCount),
            true);
  // Changed after the log line, so the first pause logs PauseCount=0 and leaves 1; the matching
  // resume logs 1 and returns it to 0.
  m_appPauseCount += paused ? 1 : -1;
}

void GameFramework::OnApplicationFocus(bool focused) {
  LOG::Info(std::string("OnApplicationFocus:") + (focused ? "True" : "False") + ",FocusCount=" +
                std::to_string(m_appFocusCount) + ",PauseCount=" + std::to_string(m_appPauseCount),
            true);
  m_appFocusCount += focused ? 1 : -1;
}

// Replaces the base hook without calling it, so this body does not unregister the component; the
// base's OnDestroy does.
void GameFramework::OnApplicationQuit() {
  LOG::Info("OnApplicationQuit:" + FormatQuitTime(engine::HostClock::NowUtcSeconds()), true);
}

void GameFramework::setTargetFrameRate() {
  engine::Application::SetTargetFrameRate(GameSettings::c_renderFPS);
  LOG::Info("setTargetFrameRate:" + std::to_string(GameSettings::c_renderFPS), true);
}

void GameFramework::SetLockFPS(bool value) {
  lockFPS_SGame = value;
  setTargetFrameRate();
}

int GameFramework::vostraTargetFrameRate() const { return GameSettings::c_renderFPS; }

void GameFramework::OnAndroidApplicationWillEnterForeground(std::string_view) {
  LOG::Error("播放后台切回广告", true);
}

void GameFramework::RecordCurReadProgress() {}

void GameFramework::RecordCurReadProgressHandler(std::string_view arg) {
  engine::LogStore::Instance().Add(engine::LogSeverity::Info,
                                   "----RecordCurReadProgressHandler---->" + std::string(arg));
}

std::string FormatQuitTime(long long utcSeconds) {
  constexpr long long kLocalOffset = 28800;  // the game's local time is always UTC+8
  // Shifting before the split lets the date roll over too: 57600 (16:00 UTC) becomes 86400 and
  // prints as "1970-01-02-00_00_00".
  const engine::calendar::CivilTime t = engine::calendar::CivilFromSeconds(utcSeconds + kLocalOffset);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04lld-%02d-%02d-%02d_%02d_%02d", static_cast<long long>(t.date.year), t.date.month,
                t.date.day, t.hour, t.minute, t.second);
  return buf;
}

}  // namespace Framework
