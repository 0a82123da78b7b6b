#pragma once
// Application-wide switches and facts: running in the background, the target frame rate,
// the quit request, the platform, the version and network reachability.
// All functions are thread-safe.

#include <string>
#include <string_view>
#include <utility>

#include "engine/base/enum_names.h"

namespace engine {

enum class RuntimePlatform { LinuxPlayer, LinuxEditor, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

template <>
struct EnumNames<RuntimePlatform> {
  static constexpr std::pair<RuntimePlatform, std::string_view> values[] = {
      {RuntimePlatform::LinuxPlayer, "LinuxPlayer"},     {RuntimePlatform::LinuxEditor, "LinuxEditor"},
      {RuntimePlatform::WindowsPlayer, "WindowsPlayer"}, {RuntimePlatform::OSXPlayer, "OSXPlayer"},
      {RuntimePlatform::Android, "Android"},             {RuntimePlatform::IPhonePlayer, "IPhonePlayer"}};
};

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
 public:
  // The frame rate the drivers use when none is set (target frame rate -1 or 0).
  static constexpr int kDefaultFrameRate = 60;

  static bool RunInBackground();
  static void SetRunInBackground(bool run);

  // -1 (the default) lets the driver use kDefaultFrameRate.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
  // What the window driver paces at: the target when positive, else kDefaultFrameRate.
  static int EffectiveFrameRate();

  // Asks the running driver to end its loop (through the quit hooks) after this frame.
  static void Quit();
  static bool QuitRequested();
  // Drivers clear the request when a run starts.
  static void ClearQuitRequest();

  static RuntimePlatform Platform();
  static std::string PlatformName();  // "LinuxPlayer", "Android" ...
  static bool IsEditor();             // false: there is no editor

  static std::string Version();
  static void SetVersion(const std::string& version);

  // From the machine's network interfaces: an interface other than loopback that is up
  // means a local network (a mobile broadband one means the carrier's network).
  static NetworkReachability InternetReachability();
  // Tests fix the answer; Reset() returns to measuring.
  static void SetInternetReachabilityForTesting(NetworkReachability reachability);

  // Back to the defaults (tests).
  static void Reset();
};

}  // namespace engine
