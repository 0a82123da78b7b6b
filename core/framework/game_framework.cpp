#include "core/framework/game_framework.h"

#include <chrono>
#include <cstdio>
#include <exception>

#include "core/display/game_settings.h"
#include "core/log/log.h"
#include "engine/device/application.h"
#include "engine/device/screen.h"
#include "engine/log/log_store.h"
#include "engine/scene/scene_manager.h"

namespace Framework {

GameFramework::GameFramework() { lockFPS_SGame = true; }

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
  m_appPauseCount += paused ? 1 : -1;
}

void GameFramework::OnApplicationFocus(bool focused) {
  LOG::Info(std::string("OnApplicationFocus:") + (focused ? "True" : "False") + ",FocusCount=" +
                std::to_string(m_appFocusCount) + ",PauseCount=" + std::to_string(m_appPauseCount),
            true);
  m_appFocusCount += focused ? 1 : -1;
}

void GameFramework::OnApplicationQuit() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  LOG::Info("OnApplicationQuit:" + FormatQuitTime(std::chrono::duration_cast<std::chrono::seconds>(now).count()),
            true);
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
  long long t = utcSeconds + kLocalOffset;
  long long days = t >= 0 ? t / 86400 : (t - 86399) / 86400;
  long long rest = t - days * 86400;
  // Civil date of a day count since 1970-01-01.
  long long z = days + 719468;
  long long era = (z >= 0 ? z : z - 146096) / 146097;
  long long doe = z - era * 146097;
  long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long long y = yoe + era * 400;
  long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long long mp = (5 * doy + 2) / 153;
  long long d = doy - (153 * mp + 2) / 5 + 1;
  long long m = mp < 10 ? mp + 3 : mp - 9;
  if (m <= 2) ++y;
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lld-%02lld_%02lld_%02lld", y, m, d, rest / 3600, rest / 60 % 60,
                rest % 60);
  return buf;
}

}  // namespace Framework
