/*
 * Gathers facts about the machine from files below a root folder, with a few answers taken from
 * system calls, and keeps them for later calls. The first request reads "/" under the mutex; the
 * kept facts then serve until they are replaced or reset. Facts() lays the renderer's device name
 * over the copy it hands out, and the single-value getters go through it.
 */
#include "engine/device/system_info.h"

#include <openssl/evp.h>
#include <sched.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/base/file_text.h"
#include "engine/base/host_state.h"
#include "engine/device/paths.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// The renderer's name is kept apart from the facts, so it can arrive before or after they are
// read.
struct InfoState {
  std::mutex mutex;
  std::optional<SystemFacts> facts;
  std::string graphicsDeviceName;  // set by the renderer
};

InfoState& State() {
  return HostState::Get().Of<InfoState>();
}

// An unreadable file reads as empty: a missing fact is as good as none.
std::string ReadText(const fs::path& p) { return ReadWholeFile(p).bytes; }

std::string Trim(std::string_view s) {
  const char* space = " \t\r\n";
  std::size_t b = s.find_first_not_of(space);
  if (b == std::string_view::npos) return {};
  std::size_t e = s.find_last_not_of(space);
  return std::string(s.substr(b, e - b + 1));
}

// "0-3,6,8-9" -> 7
int CountCpuList(std::string_view list) {
  int count = 0;
  std::stringstream in{std::string(list)};
  std::string part;
  while (std::getline(in, part, ',')) {
    part = Trim(part);
    if (part.empty()) continue;
    int a = 0, b = 0;
    // Ranges include both ends: 0-3 adds 4, 6 adds 1 and 8-9 adds 2. A reversed range such as 3-1
    // fails this test and counts as one through the next.
    if (std::sscanf(part.c_str(), "%d-%d", &a, &b) == 2 && b >= a) {
      count += b - a + 1;
    } else if (std::sscanf(part.c_str(), "%d", &a) == 1) {
      count += 1;
    }
  }
  return count;
}

int ProcessorsOf(const fs::path& root) {
  // On this machine the affinity mask comes first, since a process may be confined to fewer
  // processors than are online. Another root has only its files to ask. Either way the answer is
  // at least 1.
  if (root == "/") {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
      int n = CPU_COUNT(&set);
      if (n > 0) return n;
    }
    // The fixed-size cpu_set_t can be too small for a machine with very many processors, which
    // makes the affinity call fail; the online count then serves.
    long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<int>(n) : 1;
  }
  int n = CountCpuList(ReadText(root / "sys/devices/system/cpu/online"));
  return n > 0 ? n : 1;
}

std::string HexSha256(const std::string& data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
  static const char* hex = "0123456789abcdef";
  std::string out;
  // Each byte becomes two digits, high half first: 0xa7 gives "a7", and the 32 bytes of a SHA-256
  // give 64 characters.
  for (unsigned int i = 0; i < length; ++i) {
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 15];
  }
  return out;
}

std::vector<NetworkInterfaceInfo> InterfacesOf(const fs::path& root) {
  std::vector<NetworkInterfaceInfo> out;
  std::error_code ec;
  // The error-code forms turn a missing or unreadable folder into an empty list, or a shorter one,
  // instead of an exception.
  for (fs::directory_iterator it(root / "sys/class/net", ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    std::string address = Trim(ReadText(it->path() / "address"));
    if (name == "lo" || address.empty() || address == "00:00:00:00:00:00") continue;
    out.push_back({name, address});
  }
  // Directory order is unspecified; sorting by name keeps the list the same from run to run.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return out;
}

// The caller must hold s.mutex, and go on holding it while using the returned reference, which
// points into the shared state.
SystemFacts& FactsLocked(InfoState& s) {
  if (!s.facts) s.facts = SystemInfo::ReadFacts("/");
  return *s.facts;
}

}  // namespace

int SystemInfo::ParseMemTotalMb(std::string_view meminfo) {
  std::stringstream in{std::string(meminfo)};
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("MemTotal:", 0) != 0) continue;
    long long kb = 0;
    char unit[8] = {};
    // Skips the nine characters of "MemTotal:". The width 7 leaves room for the terminator in
    // `unit`. Without a unit the number is taken as kB: 16384256 / 1024 gives 16000, the fraction
    // dropped.
    int got = std::sscanf(line.c_str() + 9, "%lld %7s", &kb, unit);
    if (got < 1 || kb < 0) return 0;
    std::string u = got == 2 ? unit : "kB";
    if (u == "kB") return static_cast<int>(kb / 1024);
    if (u == "MB") return static_cast<int>(kb);
    return static_cast<int>(kb / (1024 * 1024));  // bytes
  }
  return 0;
}

std::string SystemInfo::ParseOsReleaseName(std::string_view osRelease) {
  std::string pretty;
  std::string name;
  std::stringstream in{std::string(osRelease)};
  std::string line;
  while (std::getline(in, line)) {
    line = Trim(line);
    auto value = [&](std::size_t keyLength) {
      std::string v = Trim(std::string_view(line).substr(keyLength));
      if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
      return v;
    };
    // Both keys are matched at the start of the line, so PRETTY_NAME= is not mistaken for NAME=.
    // Both are collected to the end of the text because either may come first; 12 and 5 are the
    // key lengths.
    if (line.rfind("PRETTY_NAME=", 0) == 0) pretty = value(12);
    else if (line.rfind("NAME=", 0) == 0) name = value(5);
  }
  return pretty.empty() ? name : pretty;
}

// The names joined to `root` carry no leading slash, as an absolute one would replace the root.
SystemFacts SystemInfo::ReadFacts(const fs::path& root) {
  SystemFacts f;
  f.systemMemorySize = ParseMemTotalMb(ReadText(root / "proc/meminfo"));
  f.processorCount = ProcessorsOf(root);
  f.graphicsDeviceName = kDefaultGraphicsDeviceName;

  f.deviceModel = Trim(ReadText(root / "sys/class/dmi/id/product_name"));
  if (f.deviceModel.empty()) f.deviceModel = kDefaultDeviceModel;

  std::string release = ReadText(root / "etc/os-release");
  if (release.empty()) release = ReadText(root / "usr/lib/os-release");
  std::string distribution = ParseOsReleaseName(release);
  std::string kernelName = Trim(ReadText(root / "proc/sys/kernel/ostype"));
  std::string kernelRelease = Trim(ReadText(root / "proc/sys/kernel/osrelease"));
  // uname asks the running kernel, so the machine type is this host's even when `root` is another
  // tree.
  struct utsname uts {};
  std::string machine = uname(&uts) == 0 ? uts.machine : "";
  if (kernelName.empty()) kernelName = "Linux";
  std::string kernel = kernelName;
  if (!kernelRelease.empty()) kernel += " " + kernelRelease;
  if (!machine.empty()) kernel += " " + machine;
  f.operatingSystem = distribution.empty() ? kernel : distribution + " (" + kernel + ")";

  // The identifier hashes this id, a colon and kAppFolder, so changing any of them gives the same
  // machine a different identifier.
  std::string machineId = Trim(ReadText(root / "etc/machine-id"));
  if (machineId.empty()) machineId = Trim(ReadText(root / "var/lib/dbus/machine-id"));
  // Hashed with the application's name: a stable id for this game on this machine that
  // does not hand out the machine id itself.
  f.deviceUniqueIdentifier = machineId.empty() ? kUnsupportedIdentifier
                                               : HexSha256(machineId + ":" + Paths::kAppFolder);
  f.networkInterfaces = InterfacesOf(root);
  return f;
}

// The renderer's name is written into the copy only, so clearing it later brings the default back
// without another read.
SystemFacts SystemInfo::Facts() {
  auto& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  SystemFacts f = FactsLocked(s);
  if (!s.graphicsDeviceName.empty()) f.graphicsDeviceName = s.graphicsDeviceName;
  return f;
}

// Each getter copies the full set of facts; code that needs several, or needs them to agree,
// should call Facts() once.
int SystemInfo::SystemMemorySize() { return Facts().systemMemorySize; }
int SystemInfo::ProcessorCount() { return Facts().processorCount; }
std::string SystemInfo::GraphicsDeviceName() { return Facts().graphicsDeviceName; }
std::string SystemInfo::DeviceModel() { return Facts().deviceModel; }
std::string SystemInfo::OperatingSystem() { return Facts().operatingSystem; }
std::string SystemInfo::DeviceUniqueIdentifier() { return Facts().deviceUniqueIdentifier; }
std::vector<NetworkInterfaceInfo> SystemInfo::NetworkInterfaces() { return Facts().networkInterfaces; }

void SystemInfo::SetGraphicsDeviceName(const std::string& name) {
  auto& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.graphicsDeviceName = name;
}

// Clearing the renderer's name lets the graphicsDeviceName given by the test show through.
void SystemInfo::SetFactsForTesting(const SystemFacts& facts) {
  auto& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.facts = facts;
  s.graphicsDeviceName.clear();
}

// The next getter reads the machine again, and the default graphics name stands until a renderer
// reports once more.
void SystemInfo::Reset() {
  auto& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.facts.reset();
  s.graphicsDeviceName.clear();
}

}  // namespace engine
