/*
 * Checks how Utile fills its record on construction from the settings store, the Java host and the
 * device, and what it leaves behind in PlayerDataManger and the store. The fixture supplies a
 * temporary store and a fake host with fixed answers; a test adjusts these first and then
 * constructs a Utile, since the values are gathered at that point. Further tests cover the masking
 * of the user token in logs, a build that runs without a host, and the choice and formatting of a
 * hardware address.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/data/player_data_manger.h"
#include "core/data/utile.h"
#include "core/log/game_log.h"
#include "core/log/log.h"
#include "engine/bridge/fake_java_bridge.h"
#include "engine/device/application.h"
#include "engine/device/paths.h"
#include "engine/log/log_store.h"
#include "engine/settings/settings.h"

namespace fs = std::filesystem;

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The Java class name under which the fake host's answers are registered.
constexpr char kHost[] = "com.quarnwell.free.puzzle.multiplayer.base.vostra.VostraBaseTool";

class UtileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/redblue-utile-XXXXXX";
    root = mkdtemp(pattern);
    engine::Paths::SetWritablePath(root);
    engine::Settings::ResetInstance();
    // The fixture keeps its own shared pointer, so a test can change an answer after the bridge
    // has been installed.
    host = std::make_shared<engine::FakeJavaBridge>();
    host->SetResult(kHost, "appVersion", engine::JavaValue(7));
    host->SetResult(kHost, "mobileId", engine::JavaValue("host-mobile"));
    host->SetResult(kHost, "country", engine::JavaValue("US"));
    host->SetResult(kHost, "lang", engine::JavaValue("en"));
    host->SetResult(kHost, "installDays", engine::JavaValue(3));
    host->SetResult(kHost, "isDebug", engine::JavaValue(false));
    engine::JavaBridge::SetCurrent(host);
    engine::Application::SetInternetReachabilityForTesting(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Constructing a Utile overwrites both of these statics, so they are saved here and put back
    // in TearDown for the tests that follow.
    savedDebug = PlayerDataManger::isDebug;
    savedLanguage = PlayerDataManger::language;
  }
  void TearDown() override {
    PlayerDataManger::isDebug = savedDebug;
    PlayerDataManger::language = savedLanguage;
    PlayerDataManger::VostraBuild = false;
    engine::JavaBridge::SetCurrent(nullptr);
    engine::Application::Reset();
    engine::Settings::ResetInstance();
    engine::Paths::Reset();
    fs::remove_all(root);
  }
  engine::Settings& Store() { return engine::Settings::Instance(); }

  fs::path root;
  std::shared_ptr<engine::FakeJavaBridge> host;
  bool savedDebug = true;
  std::string savedLanguage;
};

TEST_F(UtileTest, FillsTheRecordFromTheStoreTheHostAndTheDevice) {
  Store().SetInt("userId", -5);
  Utile u;
  EXPECT_EQ(u.userId, -5);
  EXPECT_EQ(u.userToken, "");
  EXPECT_EQ(u.mobileId, "host-mobile");
  EXPECT_EQ(u.appVersion, 7);
  // The host answers "US"; the record holds the country in lower case.
  EXPECT_EQ(u.country, "us");
  EXPECT_EQ(u.installDays, 3);
  EXPECT_EQ(u.netType, "wifi");
  EXPECT_EQ(u.os, 0);
  EXPECT_EQ(u.osVersion, engine::SystemInfo::OperatingSystem());
  EXPECT_EQ(u.phoneModel, engine::SystemInfo::DeviceModel());
  EXPECT_EQ(u.screenWH, "");
  // What outlives the record.
  EXPECT_EQ(PlayerDataManger::language, u.lang);
  EXPECT_FALSE(PlayerDataManger::isDebug);
  // The stored mobile id wins over the host's and nothing is stored back.
  Store().SetString("mobileId", "stored-mobile");
  EXPECT_EQ(Utile().mobileId, "stored-mobile");
  EXPECT_EQ(Store().GetString("mobileId"), "stored-mobile");
}

TEST_F(UtileTest, TheFirstSeenVersionIsStoredOnceAndKept) {
  Utile first;
  EXPECT_EQ(first.appRawVersion, 7);
  EXPECT_EQ(Store().GetInt("FistGetAppVersion"), 7);

  // The host now reports 9, as after an update. appVersion follows it, while appRawVersion stays
  // at the 7 stored by the first construction.
  host->SetResult(kHost, "appVersion", engine::JavaValue(9));
  Utile later;
  EXPECT_EQ(later.appVersion, 9);
  EXPECT_EQ(later.appRawVersion, 7);
  EXPECT_EQ(Store().GetInt("FistGetAppVersion"), 7);
}

TEST_F(UtileTest, TheUserTokenNeverReachesALogLine) {
  const std::string token = "tok-9f8e7d6c5b4a";
  Store().SetString("userToken", token);
  // Drops entries left by earlier tests, so that the loop below looks at lines logged from here
  // on.
  engine::LogStore::Instance().ClearRecent();
  Utile u;
  EXPECT_EQ(u.userToken, token);
  // Even a careless line elsewhere shows it masked.
  LOG::Error("request failed for " + token, true);
  // LOG and Log are separate logging facades, so the token is sent through both.
  Log::Error("debug " + token);
  std::vector<engine::LogEntry> entries = engine::LogStore::Instance().Recent();
  // An empty list would let the loop pass without checking anything, and back() below needs at
  // least one entry.
  ASSERT_FALSE(entries.empty());
  for (const auto& e : entries) {
    EXPECT_THAT(e.message, Not(HasSubstr(token)));
    EXPECT_THAT(e.callStack, Not(HasSubstr(token)));
  }
  // The mask shows that the line was kept with the token replaced, and not simply dropped.
  EXPECT_EQ(entries.back().message.find("***") != std::string::npos, true);
}

TEST_F(UtileTest, AStubBuildNeedsNoHost) {
  engine::JavaBridge::SetCurrent(nullptr);
  // Both the missing bridge and the switch must be in place before the record is built. The fixed
  // values then replace the host's answers, and isDebug becomes true although the fake host would
  // have said false.
  PlayerDataManger::VostraBuild = true;
  Utile u;
  EXPECT_EQ(u.appVersion, 1);
  EXPECT_EQ(u.mobileId, "12355");
  EXPECT_EQ(u.lang, "Chinese");
  EXPECT_EQ(u.country, "cn");
  EXPECT_TRUE(PlayerDataManger::isDebug);
  EXPECT_EQ(PlayerDataManger::language, "Chinese");
}

TEST(HardwareAddressTest, PicksTheFirstUsableInterfaceAndGroupsItInPairs) {
  using I = engine::NetworkInterfaceInfo;
  struct Case {
    std::vector<I> interfaces;
    std::string picked;
    std::string grouped;
  };
  // An empty address on eth0 is passed over for the next interface, but an en0 entry ends the
  // search even when its address is empty and a later one is filled. The picked address loses its
  // colons and is put in upper case. Grouping keeps whole pairs only, so "A1B2C" becomes "A1:B2"
  // and the last C is dropped.
  const std::vector<Case> cases = {
      {{{"eth0", ""}, {"wlan0", "00:11:aa:bb:cc:dd"}}, "0011AABBCCDD", "00:11:AA:BB:CC:DD"},
      {{{"en0", ""}, {"wlan0", "00:11:aa:bb:cc:dd"}}, "", ""},
      {{{"eth0", ""}, {"eth1", ""}}, "", ""},
      {{}, "", ""},
      {{{"odd", "A1B2C"}}, "A1B2C", "A1:B2"},
  };
  for (const auto& c : cases) {
    std::string picked = Utile::PickHardwareAddress(c.interfaces);
    EXPECT_EQ(picked, c.picked);
    EXPECT_EQ(Utile::GroupInPairs(picked), c.grouped);
  }
}

}  // namespace
