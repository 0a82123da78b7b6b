/*
 * Holds the application's run settings and answers questions about its platform and network. The
 * static methods share one AppState, reached through State(): simple flags are atomics, while the
 * version and the fixed reachability are guarded by a mutex. Quit only raises a flag that others
 * must poll. Reachability comes from the fixed value if one is set and otherwise from the network
 * interfaces listed by the kernel.
 */
#include "engine/device/application.h"

#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>

#include "engine/base/file_text.h"
#include "engine/base/host_state.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

struct AppState {
  std::atomic<bool> runInBackground{false};
  // Zero or less means no wish, and EffectiveFrameRate then falls back to the default.
  std::atomic<int> targetFrameRate{-1};
  std::atomic<bool> quitRequested{false};
  // Guards version and fixedReachability only; the atomics above are used without it.
  std::mutex mutex;
  std::string version = "1.0.0";
  std::optional<NetworkReachability> fixedReachability;
};

AppState& State() {
  return HostState::Get().Of<AppState>();
}

// Cuts at the first newline, so "up\n" compares equal to "up". Without a newline find gives npos
// and the whole text is returned.
std::string FirstLine(const fs::path& p) {
  std::string text = ReadWholeFile(p, 1 << 20).bytes;
  return text.substr(0, text.find('\n'));
}

// Judges by link state alone and sends nothing over the network. The error_code overloads keep it
// from throwing: if the directory cannot be opened, the loop does not run and the result is
// NotReachable.
NetworkReachability MeasureReachability() {
  std::error_code ec;
  bool lan = false;
  bool carrier = false;
  for (fs::directory_iterator it("/sys/class/net", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The loopback device is there even without a network and would otherwise count as a LAN.
    if (name == "lo") continue;
    const std::string state = FirstLine(it->path() / "operstate");
    // Point-to-point links often report "unknown" while carrying traffic.
    const bool up = state == "up" || (state == "unknown" && FirstLine(it->path() / "carrier") == "1");
    if (!up) continue;
    // rfind with position 0 tests for a prefix, so "wwan0" is a carrier link, while "eth0" and any
    // other name count as LAN.
    if (name.rfind("wwan", 0) == 0 || name.rfind("ppp", 0) == 0 || name.rfind("rmnet", 0) == 0) {
      carrier = true;
    } else {
      lan = true;
    }
  }
  // With both kinds up, the local network wins.
  if (lan) return NetworkReachability::ReachableViaLocalAreaNetwork;
  if (carrier) return NetworkReachability::ReachableViaCarrierDataNetwork;
  return NetworkReachability::NotReachable;
}

}  // namespace

bool Application::RunInBackground() { return State().runInBackground.load(); }
void Application::SetRunInBackground(bool run) { State().runInBackground = run; }

int Application::TargetFrameRate() { return State().targetFrameRate.load(); }
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }
int Application::EffectiveFrameRate() {
  int fps = TargetFrameRate();
  return fps > 0 ? fps : kDefaultFrameRate;
}

// The request stays raised until ClearQuitRequest or Reset takes it back.
void Application::Quit() { State().quitRequested = true; }
bool Application::QuitRequested() { return State().quitRequested.load(); }
void Application::ClearQuitRequest() { State().quitRequested = false; }

RuntimePlatform Application::Platform() {
#if defined(__ANDROID__)
  return RuntimePlatform::Android;
#elif defined(__APPLE__)
  return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
  return RuntimePlatform::WindowsPlayer;
#else
  return RuntimePlatform::LinuxPlayer;
#endif
}

std::string Application::PlatformName() { return std::string(EnumName(Platform(), "LinuxPlayer")); }

bool Application::IsEditor() { return false; }

std::string Application::Version() {
  auto& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.version;
}

void Application::SetVersion(const std::string& version) {
  auto& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.version = version;
}

NetworkReachability Application::InternetReachability() {
  {
    // The block ends the lock before measuring, so the file reads do not hold up callers that want
    // the version.
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.fixedReachability) return *s.fixedReachability;
  }
  return MeasureReachability();
}

// The value overrides measurement until Reset clears it.
void Application::SetInternetReachabilityForTesting(NetworkReachability reachability) {
  auto& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.fixedReachability = reachability;
}

// These values repeat the defaults in AppState, so the two must be changed together.
void Application::Reset() {
  auto& s = State();
  s.runInBackground = false;
  s.targetFrameRate = -1;
  s.quitRequested = false;
  std::lock_guard<std::mutex> lock(s.mutex);
  s.version = "1.0.0";
  s.fixedReachability.reset();
}

}  // namespace engine
