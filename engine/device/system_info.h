#pragma once
// Facts about this machine, read once from the operating system's own files:
//   memory        MemTotal of /proc/meminfo, in MB (MiB)
//   processors    the processors this process may run on
//   graphics      the renderer's device name once a renderer exists, else "Software Renderer"
//   model         /sys/class/dmi/id/product_name, else "Linux PC"
//   system        PRETTY_NAME of os-release with the kernel's name, release and machine
//   identifier    a SHA-256 of the machine id and the application's name, in hex (the raw
//                 machine id is not handed out), "n/a" without a machine id
//   interfaces    hardware addresses from /sys/class/net, loopback and all-zero left out
// Thread-safe.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct NetworkInterfaceInfo {
  std::string name;
  std::string hardwareAddress;  // "aa:bb:cc:dd:ee:ff"
  bool operator==(const NetworkInterfaceInfo&) const = default;
};

struct SystemFacts {
  int systemMemorySize = 0;  // MB
  int processorCount = 1;
  std::string graphicsDeviceName;
  std::string deviceModel;
  std::string operatingSystem;
  std::string deviceUniqueIdentifier;
  std::vector<NetworkInterfaceInfo> networkInterfaces;
};

class SystemInfo {
 public:
  static constexpr const char* kDefaultGraphicsDeviceName = "Software Renderer";
  static constexpr const char* kDefaultDeviceModel = "Linux PC";
  static constexpr const char* kUnsupportedIdentifier = "n/a";

  static int SystemMemorySize();
  static int ProcessorCount();
  static std::string GraphicsDeviceName();
  static std::string DeviceModel();
  static std::string OperatingSystem();
  static std::string DeviceUniqueIdentifier();
  static std::vector<NetworkInterfaceInfo> NetworkInterfaces();

  // The renderer reports its device; an empty name returns to the default.
  static void SetGraphicsDeviceName(const std::string& name);

  // All facts at once.
  static SystemFacts Facts();
  // Reads the facts from a machine whose root folder is `root` ("/" for this one): tests
  // lay out a small tree with proc/meminfo, sys/class/dmi/id/product_name, etc/os-release,
  // etc/machine-id and sys/class/net/<name>/address.
  static SystemFacts ReadFacts(const std::filesystem::path& root);
  // Replaces the facts (tests of code that depends on memory size or model); Reset()
  // reads this machine again.
  static void SetFactsForTesting(const SystemFacts& facts);
  static void Reset();

  // MemTotal of a /proc/meminfo text in MB, 0 when it has none.
  static int ParseMemTotalMb(std::string_view meminfo);
  // PRETTY_NAME (else NAME) of an os-release text, quotes removed.
  static std::string ParseOsReleaseName(std::string_view osRelease);
};

}  // namespace engine
