/*
 * Checks the machine facts SystemInfo reports and the heap figures of HeapMeasure. Reading is
 * tested against a fixture tree passed as the root, then against a root that does not exist, and
 * the text parsers get strings directly. The accessors are tested on the real machine, where only
 * loose bounds can hold, and then with overrides that Reset removes.
 */
#include "engine/device/system_info.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include "engine/device/heap_measure.h"

namespace engine {
namespace {

const std::filesystem::path kMachine = std::filesystem::path(REDBLUE_FIXTURES) / "machine";

TEST(SystemInfo, ReadsEveryFactFromTheMachineFiles) {
  SystemFacts f = SystemInfo::ReadFacts(kMachine);
  EXPECT_EQ(f.systemMemorySize, 3072);
  // The range 0-3 counts four processors and the single 6 adds one.
  EXPECT_EQ(f.processorCount, 5);  // "0-3,6"
  EXPECT_EQ(f.deviceModel, "Tecra Z50-A");
  EXPECT_EQ(f.graphicsDeviceName, "Software Renderer");

  // The machine name comes from the running kernel and not from the fixture, so the expected text
  // takes it from uname to pass on any architecture.
  utsname uts{};
  ASSERT_EQ(uname(&uts), 0);
  EXPECT_EQ(f.operatingSystem, std::string("Debian GNU/Linux 12 (bookworm) (Linux 6.1.0-test-amd64 ") + uts.machine + ")");

  // The machine id itself is never handed out, only its hash with the application name.
  EXPECT_EQ(f.deviceUniqueIdentifier, "e94817fdca4683dbfe8a6b5d71081400471caa4c90306adf753602f28dedda20");

  // Loopback and interfaces without a hardware address are left out; sorted by name.
  EXPECT_EQ(f.networkInterfaces, (std::vector<NetworkInterfaceInfo>{{"eth0", "52:54:00:12:34:56"},
                                                                     {"wlan0", "a4:c3:f0:aa:bb:cc"}}));
}

TEST(SystemInfo, MissingFilesGiveTheDefaults) {
  SystemFacts f = SystemInfo::ReadFacts(kMachine / "no-such-root");
  EXPECT_EQ(f.systemMemorySize, 0);
  EXPECT_EQ(f.processorCount, 1);
  EXPECT_EQ(f.deviceModel, "Linux PC");
  EXPECT_EQ(f.deviceUniqueIdentifier, "n/a");
  EXPECT_TRUE(f.networkInterfaces.empty());
  // rfind with position 0 can match only at the start, so this is a "starts with" check.
  EXPECT_EQ(f.operatingSystem.rfind("Linux", 0), 0u);
}

TEST(SystemInfo, ParsesMemoryAndReleaseTexts) {
  struct MemCase {
    const char* text;
    int mb;
  };
  // The kB figure is divided by 1024: 2098176 gives exactly 2049, while 1048575 gives 1023.99 and
  // is cut to 1023. A missing or unreadable number gives 0.
  const MemCase mem[] = {
      {"MemTotal:        1048576 kB\n", 1024},
      {"MemFree: 5 kB\nMemTotal: 2098176 kB\n", 2049},
      {"MemTotal: 1048575 kB\n", 1023},  // whole MB, cut towards zero
      {"MemFree: 5 kB\n", 0},
      {"MemTotal: lots\n", 0},
      {"", 0},
  };
  for (const auto& c : mem) EXPECT_EQ(SystemInfo::ParseMemTotalMb(c.text), c.mb) << c.text;

  // PRETTY_NAME is preferred even when NAME comes first, and either kind of quote is stripped.
  // NAME is the fallback, and with neither the result is empty.
  EXPECT_EQ(SystemInfo::ParseOsReleaseName("NAME=\"Fedora Linux\"\nPRETTY_NAME='Fedora Linux 39'\n"), "Fedora Linux 39");
  EXPECT_EQ(SystemInfo::ParseOsReleaseName("NAME=Alpine\n"), "Alpine");
  EXPECT_EQ(SystemInfo::ParseOsReleaseName("ID=x\n"), "");
}

TEST(SystemInfo, ThisMachineAndTheOverrides) {
  SystemInfo::Reset();
  EXPECT_GT(SystemInfo::SystemMemorySize(), 0);
  EXPECT_GE(SystemInfo::ProcessorCount(), 1);
  EXPECT_FALSE(SystemInfo::OperatingSystem().empty());
  EXPECT_FALSE(SystemInfo::DeviceModel().empty());
  EXPECT_EQ(SystemInfo::GraphicsDeviceName(), "Software Renderer");

  SystemInfo::SetGraphicsDeviceName("Mali-T628");
  EXPECT_EQ(SystemInfo::GraphicsDeviceName(), "Mali-T628");

  SystemFacts fixed;
  fixed.systemMemorySize = 1024;
  fixed.deviceModel = "Xiaomi MI 3";
  SystemInfo::SetFactsForTesting(fixed);
  EXPECT_EQ(SystemInfo::SystemMemorySize(), 1024);
  EXPECT_EQ(SystemInfo::DeviceModel(), "Xiaomi MI 3");

  // Drops the fixed facts, which would otherwise stay in place for later tests in this process.
  SystemInfo::Reset();
  EXPECT_NE(SystemInfo::DeviceModel(), "Xiaomi MI 3");
}

TEST(HeapMeasure, HeapHoldsWhatIsInUse) {
  const long long used = HeapMeasure::AllocatedBytes();
  EXPECT_GE(used, 0);
  EXPECT_GE(HeapMeasure::HeapSizeBytes(), used);
}

}  // namespace
}  // namespace engine
