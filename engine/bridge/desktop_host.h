#pragma once
// The Java host interface for the desktop player: it answers as the Android host
// application would, from this machine.
//
//   advertisements   a rewarded or full-screen showing is simulated on the host thread for
//                    a few seconds and ends in the listener's close call (a rewarded one
//                    with its reward)
//   statistics       statistics, attribution and page events, and everything the desktop
//                    cannot do (rate dialog, banner, reboot, dialogs), are appended to
//                    host-events.log under the writable path
//   device           language and country from the locale (LC_ALL, LC_MESSAGES, LANG),
//                    network time from the system clock, the machine's model, system and
//                    memory, a mobile id derived from the machine id
//   packaged files   read from the read-only data path
//   cash-out         not offered: the listeners hear a failure
//
// Callbacks run on the host's own thread, never on the caller's, as on a device.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/bridge/java_bridge.h"

namespace engine {

struct DesktopHostOptions {
  std::filesystem::path writablePath;  // empty: Paths::WritablePath()
  std::filesystem::path readonlyPath;  // empty: Paths::ReadonlyPath()
  std::filesystem::path picturesPath;  // empty: Paths::PicturesPath()
  std::chrono::milliseconds adDuration{3000};
  int rewardCount = 1;  // what a watched rewarded advertisement grants
  int appVersion = 1;
  std::string appVersionName = "1.0";
  bool debug = false;
  // Milliseconds since 1970-01-01 UTC; empty: the system clock.
  std::function<std::int64_t()> nowMs;
};

class DesktopHost : public JavaBridge {
 public:
  static constexpr const char* kEventLogName = "host-events.log";
  static constexpr const char* kInstallFileName = "host-install";

  explicit DesktopHost(DesktopHostOptions options = {});
  // Drops showings still running: their listeners are not called.
  ~DesktopHost() override;

  std::shared_ptr<JavaClass> FindClass(const std::string& className) override;
  JavaValue CallStatic(const JavaClass& cls, const std::string& method, const JavaArgs& args,
                       JavaType result) override;
  JavaValue CurrentActivity() override;

  // The device's notifications to the callbacks registered through AndroidUtils, sent on
  // the host thread. NotifyKeyDown waits for the callback's answer (false when none is
  // registered or the host is stopping).
  bool NotifyKeyDown(int keyCode);
  void NotifyPause(bool paused);
  void NotifyPermissionsResult(int requestCode, const std::string& permissions, int grantResult);

  // Waits until no showing or callback is pending or running.
  void WaitIdle();

  std::filesystem::path EventLogPath() const { return writable_ / kEventLogName; }

  // The host's language tag for a locale text: "zh_TW.UTF-8" gives "zh-TW", "C" gives "en".
  static std::string LanguageTagOf(const std::string& locale);
  // The territory of a locale text ("zh_TW.UTF-8" gives "TW"), "" without one.
  static std::string CountryOf(const std::string& locale);

  struct Method;

 private:
  using Task = std::function<void()>;

  bool Post(Task task, std::chrono::milliseconds delay = std::chrono::milliseconds(0));
  void Run();
  void Event(const std::string& line);
  void CallBack(const JavaValue& listener, const std::string& method, const JavaArgs& args);
  std::int64_t NowMs() const;
  std::string Locale() const;
  int InstallDays();
  JavaValue ReadPackaged(const std::string& path);
  void CopyPackaged(const std::string& src, const std::string& dst);
  std::string SaveToGallery(const std::string& file);

  void RegisterMethods();

  DesktopHostOptions options_;
  std::filesystem::path writable_;
  std::filesystem::path readonly_;
  std::filesystem::path pictures_;
  std::map<std::string, std::unique_ptr<Method>> methods_;  // "Class.method"
  std::shared_ptr<JavaObject> activity_;

  std::mutex logMutex_;
  std::ofstream log_;

  std::mutex notifyMutex_;
  JavaValue permissionsCallback_, keyDownCallback_, pauseCallback_;

  // The host thread: tasks by due time.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::multimap<std::chrono::steady_clock::time_point, Task> tasks_;
  bool running_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace engine
