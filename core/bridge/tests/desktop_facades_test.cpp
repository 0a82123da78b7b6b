/*
 * Runs the facades against the desktop host instead of a recording fake, so that a method or
 * interface name unknown to that host shows up as a failure. Each test gets a temporary directory
 * with one packaged asset and a host installed as the current bridge. Host work is awaited with
 * WaitIdle, and the callbacks it queued then run when the main-thread queue is updated. The host's
 * event log shows what actually arrived.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/bridge/android_helper.h"
#include "core/bridge/android_utils.h"
#include "core/bridge/desktop_host.h"
#include "core/bridge/super_data_sdk.h"
#include "core/bridge/super_sdk.h"
#include "core/base/build_switches.h"
#include "core/thread/loom_util.h"

namespace {

// The facades with the desktop player's host: every listener and interface name must be
// one the host knows.
class DesktopFacadesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps simultaneous runs apart, and removing the directory first clears
    // leftovers from an earlier run with the same id.
    root_ = std::filesystem::temp_directory_path() / ("desktop-facades-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "assets/data");
    // These 8 bytes are the size expected when the asset is read back below.
    std::ofstream(root_ / "assets/data/a.txt") << "packaged";
    bridge::DesktopHostOptions o;
    o.writablePath = root_ / "data";
    o.readonlyPath = root_ / "assets";
    o.picturesPath = root_ / "pictures";
    // A very short showing keeps the advertisement tests quick.
    o.adDuration = std::chrono::milliseconds(1);
    host_ = std::make_shared<bridge::DesktopHost>(o);
    engine::JavaBridge::SetCurrent(host_);
    core::BuildSwitches::VostraBuild = false;
    core::BuildSwitches::useSuperSdk = true;
    ASSERT_NE(LoomUtil::Current(), nullptr);
  }
  void TearDown() override {
    // The bridge and the fixture give up the host before its directory is deleted.
    engine::JavaBridge::SetCurrent(nullptr);
    host_.reset();
    std::filesystem::remove_all(root_);
  }

  std::string Events() {
    // Waiting first lets unfinished host work reach the log before it is read.
    host_->WaitIdle();
    std::ifstream in(host_->EventLogPath());
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

  std::filesystem::path root_;
  std::shared_ptr<bridge::DesktopHost> host_;
};

TEST_F(DesktopFacadesTest, ARewardedAdvertisementGrantsAfterTheShowing) {
  std::vector<std::string> order;
  SuperSdk::ShowRewardADOrGrant(
      eEntranceType::add_strength_ads, [&] { order.push_back("grant"); },
      [&](bool fromAd, int count) { order.push_back("closed " + std::to_string(fromAd) + std::to_string(count)); });
  // Waiting for the host and updating the queue are separate steps, so the test can look at the
  // moment between report and delivery.
  host_->WaitIdle();
  EXPECT_TRUE(order.empty());  // the host has reported; the game hears it at the next drain
  LoomUtil::Current()->Update();
  // "closed 11" is fromAd true, printed as 1, followed by a reward count of 1. The grant must come
  // first.
  EXPECT_THAT(order, ::testing::ElementsAre("grant", "closed 11"));

  bool closed = false;
  SuperSdk::ShowFullVedioAD("go_next_level", std::make_shared<AdCloseListener>([&](bool) { closed = true; }), true);
  host_->WaitIdle();
  LoomUtil::Current()->Update();
  EXPECT_TRUE(closed);
}

// Many results are ignored on purpose: the call itself is the check, since an exception would fail
// the test.
TEST_F(DesktopFacadesTest, EveryFacadeCallIsOneTheHostKnows) {
  SuperSdk::AddFullVideoNoShowIntervalEntrance("go_next_level");
  SuperSdk::ShowRateDialog();
  SuperSdk::DestoryBannerView();
  SuperSdk::GetCashOutConfigJson(std::make_shared<GetCashOutConfigListener>());
  SuperSdk::GetCashOutRecordsJson(std::make_shared<GetCashOutRecordsListener>());
  // The account text is distinctive so that its absence from the event log can be checked at the
  // end.
  SuperSdk::ApplyCashOut(1, "USD", 1, 1, "bank", "B-0001", "ACC-0001", "N", std::make_shared<ApplyCashOutListener>());
  SuperSdk::Email("hello", std::make_shared<FeedbackListener>());
  EXPECT_EQ(SuperSdk::GetCashOutRateJson(), "");
  // The bound is in milliseconds; a time in seconds would be about a thousand times too small and
  // fail.
  EXPECT_GT(SuperSdk::GetNetTimeStamp(), 1700000000000LL);
  EXPECT_EQ(SuperDataSdk::AppVersion(), 1);
  SuperDataSdk::AppVersionName();
  EXPECT_FALSE(SuperDataSdk::MobileId().empty());
  SuperDataSdk::MediaSource();
  SuperDataSdk::AdCampaign();
  SuperDataSdk::AdGroup();
  SuperDataSdk::AdSet();
  SuperDataSdk::Lang();
  EXPECT_EQ(SuperDataSdk::InstallDays(), 0);
  SuperDataSdk::Country();
  SuperDataSdk::IsBonusShow();
  SuperDataSdk::IsDebug();
  SuperDataSdk::DataAPI(APIstatEvent::show_game_start, "3");
  SuperDataSdk::WhenShowPageLoading();
  SuperDataSdk::WhenShowPageHome();

  // Init registers the notifications only while this flag is clear, and the key checks below need
  // them.
  Framework::AndroidUtils::bInit = false;
  Framework::AndroidUtils::Init();
  // Key 4 is the back key and is consumed; 82 is left to the host.
  EXPECT_TRUE(host_->NotifyKeyDown(4));
  EXPECT_FALSE(host_->NotifyKeyDown(82));
  Framework::AndroidUtils::Reboot();
  Framework::AndroidUtils::Reboot2(10);
  Framework::AndroidUtils::RequestFloatViewPermission();
  EXPECT_EQ(Framework::AndroidUtils::CheckSelfPermission(Framework::AndroidUtils::CAMERA),
            PackageManager::PERMISSION_GRANTED);
  Framework::AndroidUtils::CloseSplash();
  Framework::AndroidUtils::ReadtPhoneState();
  // The listener's delegate is null, so the dialog has nothing to run when answered.
  Framework::AndroidUtils::ShowDialog("t", "m", "OK", std::make_shared<JAction::Zero>(nullptr));
  bool copied = false;
  Framework::AndroidUtils::CopyAssetsSync("data/a.txt", (root_ / "data/a-copy.txt").string(), [&] { copied = true; });
  EXPECT_EQ(AndroidHelper::ReadAssetFileBytes("data/a.txt").value_or(std::vector<std::uint8_t>()).size(), 8u);
  // A missing asset gives no value, which differs from an asset that is empty.
  EXPECT_EQ(AndroidHelper::ReadAssetFileBytes("data/none.txt"), std::nullopt);
  AndroidHelper::CallStaticMethod("com.game.gamelib.Scanner.PhotoScanner", "ToScanner",
                                  {AndroidHelper::CurrentActivity(), engine::JavaValue::Strings({"/p/a.jpg"}),
                                   engine::JavaValue::Strings({"image/jpeg"})});

  // Events waits for the host, so the copy's callback is already queued when the update below runs
  // it.
  std::string events = Events();
  LoomUtil::Current()->Update();
  EXPECT_TRUE(copied);
  EXPECT_THAT(events, ::testing::HasSubstr("statEvent event=show_game_start location=null remark1=3 remark2=null"));
  EXPECT_THAT(events, ::testing::HasSubstr("ToScanner path=/p/a.jpg type=image/jpeg"));
  EXPECT_THAT(events, ::testing::Not(::testing::HasSubstr("ACC-0001")));
}

TEST_F(DesktopFacadesTest, TheLocaleGivesTheLanguage) {
  const char* saved = std::getenv("LC_ALL");
  // The text is copied because setenv may invalidate the pointer that getenv returned.
  std::string keep = saved ? saved : "";
  struct Case {
    const char* locale;
    const char* language;
  };
  // Covers a region that selects its own language, a plain language, the "C" locale and a code
  // absent from the table, which gives "".
  for (const Case& c : {Case{"zh_TW.UTF-8", "Chinese_tw"}, Case{"de_DE.UTF-8", "German"}, Case{"C", "English"},
                        Case{"tlh_XX.UTF-8", ""}}) {
    SCOPED_TRACE(c.locale);
    ::setenv("LC_ALL", c.locale, 1);
    EXPECT_EQ(SuperDataSdk::Lang(), c.language);
  }
  // An unset variable is restored as unset, not as an empty one, so later tests see the same
  // environment.
  if (saved) {
    ::setenv("LC_ALL", keep.c_str(), 1);
  } else {
    ::unsetenv("LC_ALL");
  }
}

}  // namespace
