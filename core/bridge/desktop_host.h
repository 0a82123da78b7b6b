#pragma once
// The host application for the desktop player: the engine's scripted host filled with the
// host's classes, answering as the Android host application would, from this machine.
//
//   advertisements   a rewarded or full-screen showing is simulated on the host thread for
//                    a few seconds and ends in the listener's close call (a rewarded one
//                    with its reward)
//   statistics       statistics, attribution and page events, and everything the desktop
//                    cannot do (rate dialog, banner, reboot, dialogs), are appended to the
//                    host's event log under the writable path
//   device           language and country from the locale (LC_ALL, LC_MESSAGES, LANG),
//                    network time from the system clock, the machine's model, system and
//                    memory, a mobile id derived from the machine id
//   packaged files   read from the read-only data path, never from outside it
//   cash-out         not offered: the listeners hear a failure
//
// Callbacks run on the host's own thread, never on the caller's, as on a device.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>

#include "engine/bridge/scripted_host.h"

namespace bridge {

struct DesktopHostOptions {
  std::filesystem::path writablePath;  // empty: Paths::WritablePath()
  std::filesystem::path readonlyPath;  // empty: Paths::ReadonlyPath()
  std::filesystem::path picturesPath;  // empty: Paths::PicturesPath()
  std::chrono::milliseconds adDuration{3000};
  int rewardCount = 1;  // what a watched rewarded advertisement grants
  // When set, a showing's end is handed to this with the showing's length instead of being
  // timed by the host thread's wall clock; it runs the end later on its own thread (a
  // frame-time timer in headless runs, whose frames outrun the wall clock), and the end
  // calls the listener on the host thread and waits for it, so the reward is queued for
  // the main thread in the same frame every run.
  std::function<void(std::chrono::milliseconds, std::function<void()>)> scheduleShowingEnd;
  int appVersion = 1;
  std::string appVersionName = "1.0";
  bool debug = false;
  // Milliseconds since 1970-01-01 UTC; empty: the host clock.
  std::function<std::int64_t()> nowMs;
};

class DesktopHost : public engine::ScriptedHost {
 public:
  static constexpr const char* kInstallFileName = "host-install";

  explicit DesktopHost(DesktopHostOptions options = {});
  // Drops showings still running: their listeners are not called.
  ~DesktopHost() override;

  // The device's notifications to the callbacks registered through AndroidUtils, sent on
  // the host thread. NotifyKeyDown waits for the callback's answer (false when none is
  // registered or the host is stopping).
  bool NotifyKeyDown(int keyCode);
  void NotifyPause(bool paused);
  void NotifyPermissionsResult(int requestCode, const std::string& permissions, int grantResult);

  // The host's language tag for a locale text: "zh_TW.UTF-8" gives "zh-TW", "C" gives "en".
  static std::string LanguageTagOf(const std::string& locale);
  // The territory of a locale text ("zh_TW.UTF-8" gives "TW"), "" without one.
  static std::string CountryOf(const std::string& locale);

 private:
  void RegisterAdvertisementTool();
  void RegisterDataTool();
  void RegisterDeviceUtilities();
  void RegisterFiles();
  // Ends a showing after the advertisement's length: on the host thread by its clock, or
  // through scheduleShowingEnd, in which case the end waits for the listener's answer.
  void EndShowing(std::function<void(bool wait)> end);
  void Answer(const engine::JavaValue& listener, const std::string& method, const engine::JavaArgs& args,
              bool wait);

  // One event line, with credentials in JSON-like texts masked too.
  void Note(const std::string& line);
  std::string Locale() const;
  int InstallDays();
  engine::JavaValue ReadPackaged(const std::string& path);
  void CopyPackaged(const std::string& src, const std::string& dst);
  std::string SaveToGallery(const std::string& file);

  DesktopHostOptions options_;
  std::filesystem::path readonly_;
  std::filesystem::path pictures_;

  std::mutex notifyMutex_;
  engine::JavaValue permissionsCallback_, keyDownCallback_, pauseCallback_;
};

}  // namespace bridge
