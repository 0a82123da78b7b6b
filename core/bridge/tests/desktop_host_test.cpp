/*
 * Drives a DesktopHost the way the game's Java bridge would: find a class by name, call a static
 * method with typed arguments, and read the result, the listener calls or the event log. The
 * fixture gives each test its own temporary directory and a settable clock, and builds a host on
 * them. Listeners record what reaches them on the host's thread, so a test waits with WaitIdle,
 * directly or through Events, before reading such records. Tests that need other options destroy
 * the host and build a new one over the same directories.
 */
#include "core/bridge/desktop_host.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/base/file_text.h"
#include "engine/log/log_store.h"

namespace bridge {
namespace {

using engine::JavaArgs;
using engine::JavaException;
using engine::JavaProxy;
using engine::JavaType;
using engine::JavaValue;

using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kTool = "com.quarnwell.free.puzzle.multiplayer.base.vostra.VostraTool";
constexpr const char* kBase = "com.quarnwell.free.puzzle.multiplayer.base.vostra.VostraBaseTool";
constexpr const char* kUtils = "com.game.gamelib.utils.AndroidUtils";
constexpr const char* kFiles = "com.game.gamelib.io.FileUtils";
// These two are interface names for proxies, not host classes. The host checks them: showRewardAD
// given a proxy of kAdListener is rejected with NoSuchMethodError, as the last test here shows.
constexpr const char* kRewardListener =
    "com.quarnwell.free.puzzle.multiplayer.base.ad.common.adListener.RewardAdCloseListener";
constexpr const char* kAdListener = "com.quarnwell.free.puzzle.multiplayer.base.ad.common.adListener.AdCloseListener";

// 2040-01-01T00:00:00Z in milliseconds: past the 32-bit seconds of 2038.
constexpr std::int64_t k2040 = 2208988800000LL;
// 86,400,000 ms. The suffix on the first factor makes the whole product 64-bit.
constexpr std::int64_t kDay = 24LL * 3600 * 1000;

// A proxy that notes its calls and the thread each came on.
struct Listener {
  // Guards calls and threads, which the proxy fills on the host's thread. After WaitIdle the tests
  // read them without the lock.
  std::mutex mutex;
  std::vector<std::string> calls;
  std::vector<std::thread::id> threads;
  // Returned from each call the proxy receives. It is written without the lock, so set it before
  // the host is given anything to call.
  JavaValue answer;

  // The proxy keeps a pointer to this Listener, so the Listener must outlive the last call the
  // host makes on it. The tests keep it on the stack and let the host go idle before they return.
  std::shared_ptr<JavaProxy> Make(const std::string& iface) {
    return std::make_shared<JavaProxy>(iface, [this](const std::string& m, const JavaArgs& a) {
      // Builds a line such as Invoke(3, "android.permission.CAMERA", 0): Describe puts text in
      // quotes and leaves numbers and booleans bare, so the expected strings also tell the
      // argument kinds apart.
      std::string line = m + "(";
      for (std::size_t i = 0; i < a.size(); ++i) line += (i ? ", " : "") + a[i].Describe();
      // Held until the function returns, so it covers the copy of answer as well as the two
      // vectors.
      std::lock_guard lock(mutex);
      calls.push_back(line + ")");
      threads.push_back(std::this_thread::get_id());
      return answer;
    });
  }
};

class DesktopHostTest : public ::testing::Test {
 protected:
  // Process id and test name make the directory unique among tests running in parallel. It is
  // wiped first, since a crashed run with the same process id could have left a first-run record
  // or an old log behind.
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("desktop-host-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "assets/data");
    std::ofstream(root_ / "assets/data/a.txt") << "packaged";
    // Lies beside the assets directory, not in it, so "../secret.txt" seen from the read-only path
    // names a file that really exists. A refused read is then a refusal and not just a missing
    // file.
    std::ofstream(root_ / "secret.txt") << "outside";
    DesktopHostOptions o;
    o.writablePath = root_ / "data";
    o.readonlyPath = root_ / "assets";
    o.picturesPath = root_ / "pictures";
    // Short enough that WaitIdle can sit out a whole showing.
    o.adDuration = std::chrono::milliseconds(5);
    o.appVersion = 43;
    o.appVersionName = "1.0.43";
    // The host asks for the time through this fixture, so the fixture's now_ has to live as long
    // as the host. The same clock stamps the event log.
    o.nowMs = [this] { return now_.load(); };
    // Kept so that a test can change one option and build another host on the same paths.
    options_ = o;
    host_ = std::make_unique<DesktopHost>(o);
  }
  // The host goes first: its files must not be in use when the directory is removed.
  void TearDown() override {
    host_.reset();
    std::filesystem::remove_all(root_);
  }

  // An unknown class gives a plain JavaException here, before the host is asked to call anything.
  // The result type takes part in finding the method, so pass the one the method returns:
  // appVersion works as Int and fails as String.
  JavaValue Call(const char* cls, const std::string& method, const JavaArgs& args, JavaType result = JavaType::Void) {
    auto c = host_->FindClass(cls);
    if (!c) throw JavaException("no class");
    return host_->CallStatic(*c, method, args, result);
  }

  // Waits first, so that lines still to be written by pending work are in the file. A log that
  // can't be read comes back as empty text, so a check that something is absent only means
  // something beside a check for text that must be present.
  std::string Events() {
    host_->WaitIdle();
    return engine::ReadFileText(host_->EventLogPath()).value_or("");
  }

  std::filesystem::path root_;
  // Atomic because the host may read the clock on its own thread while a test moves it forward.
  std::atomic<std::int64_t> now_{k2040};
  DesktopHostOptions options_;
  // Declared last and so destroyed first, while the clock and options above still exist.
  std::unique_ptr<DesktopHost> host_;
};

TEST_F(DesktopHostTest, RewardedShowingEndsInTheRewardOnTheHostThread) {
  Listener reward;
  Call(kTool, "showRewardAD", {true, "add_strength_ads", reward.Make(kRewardListener)});
  host_->WaitIdle();
  // Must stop the test on failure, because threads[0] is read next and would not exist without a
  // call.
  ASSERT_THAT(reward.calls, ::testing::ElementsAre("adClose(true, 1)"));
  EXPECT_NE(reward.threads[0], std::this_thread::get_id());

  std::string events = Events();
  auto shown = events.find("showRewardAD entrance=add_strength_ads isFromVostra=true");
  auto finished = events.find("rewardAD finished entrance=add_strength_ads rewardCount=1");
  auto closed = events.find("rewardAD closed entrance=add_strength_ads");
  // The presence checks come before the order checks because npos is the largest value: a missing
  // closing line would otherwise count as being after the finishing one.
  ASSERT_NE(shown, std::string::npos);
  ASSERT_NE(finished, std::string::npos);
  ASSERT_NE(closed, std::string::npos);
  EXPECT_LT(shown, finished);
  EXPECT_LT(finished, closed);
  // The stamp is k2040 printed as UTC, which shows that the log uses the injected clock and copes
  // with times past 2038.
  EXPECT_THAT(events, HasSubstr("2040-01-01T00:00:00.000Z showRewardAD"));

  // A full-screen video reports only whether it closed properly, with no reward count, so its
  // adClose has one argument where the rewarded one has two.
  Listener full;
  Call(kTool, "showFullVideoAD", {true, "go_next_level", full.Make(kAdListener)});
  host_->WaitIdle();
  EXPECT_THAT(full.calls, ::testing::ElementsAre("adClose(true)"));
}

TEST_F(DesktopHostTest, AShowingWithoutRewardClosesWithNone) {
  // The old host is destroyed before the new one is built, so two hosts never work on the same
  // directory at once.
  host_.reset();
  // The count also decides the flag: 1 gives adClose(true, 1) in the test above, 0 gives
  // adClose(false, 0) here.
  options_.rewardCount = 0;
  host_ = std::make_unique<DesktopHost>(options_);
  Listener reward;
  Call(kTool, "showRewardAD", {true, "skip_ads", reward.Make(kRewardListener)});
  host_->WaitIdle();
  EXPECT_THAT(reward.calls, ::testing::ElementsAre("adClose(false, 0)"));
}

// Headless runs end showings on their frame clock: nothing is answered until the scheduled
// end runs, and once it returns the listener has been called, on the host thread.
TEST_F(DesktopHostTest, AScheduledShowingEndsWhenItsEndRunsAndWaitsForTheListener) {
  host_.reset();
  std::vector<std::pair<std::chrono::milliseconds, std::function<void()>>> ends;
  options_.adDuration = std::chrono::milliseconds(3000);
  // Stores the end instead of running it, which leaves the test in charge of when each showing
  // finishes. The hook refers to the local vector, so no showing may start after the test body has
  // returned.
  options_.scheduleShowingEnd = [&ends](std::chrono::milliseconds d, std::function<void()> end) {
    ends.emplace_back(d, std::move(end));
  };
  host_ = std::make_unique<DesktopHost>(options_);
  Listener reward, full;
  Call(kTool, "showRewardAD", {true, "add_strength_ads", reward.Make(kRewardListener)});
  Call(kTool, "showFullVideoAD", {true, "go_next_level", full.Make(kAdListener)});
  // Returns although two showings are still open: an end handed to the scheduler does not keep the
  // host busy.
  host_->WaitIdle();
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends[0].first, std::chrono::milliseconds(3000));
  EXPECT_TRUE(reward.calls.empty());
  EXPECT_TRUE(full.calls.empty());

  // Runs on the test's thread, yet the listener is called on the host's. The end returns only
  // after that call, so no WaitIdle is needed before the checks.
  ends[0].second();
  {
    // No WaitIdle separates these reads from the host thread's writes, so they take the listener's
    // lock.
    std::lock_guard lock(reward.mutex);
    ASSERT_THAT(reward.calls, ::testing::ElementsAre("adClose(true, 1)"));
    EXPECT_NE(reward.threads[0], std::this_thread::get_id());
  }
  // Each end closes its own showing only; the second listener stays silent until its end runs too.
  EXPECT_TRUE(full.calls.empty());
  ends[1].second();
  EXPECT_THAT(full.calls, ::testing::ElementsAre("adClose(true)"));
  EXPECT_THAT(Events(), HasSubstr("rewardAD closed entrance=add_strength_ads"));
}

TEST_F(DesktopHostTest, EventsAndWhatTheDesktopCannotDoGoToTheLog) {
  // Absent text may be passed as a null typed String or as a bare nullptr. The host accepts both
  // and logs both as null. The order is event, location, remark1, remark2.
  Call(kBase, "statEvent", {"show_game_success", JavaValue::Null(JavaType::String), "7", nullptr});
  Call(kTool, "addFullVideoNoShowIntervalEntrance", {"go_next_level"});
  Call(kTool, "showRateDialog", {nullptr});
  Call(kTool, "destroyBannerView", {});
  Call(kBase, "whenShowPageHome", {});
  std::string events = Events();
  EXPECT_THAT(events, HasSubstr("statEvent event=show_game_success location=null remark1=7 remark2=null"));
  EXPECT_THAT(events, HasSubstr("addFullVideoNoShowIntervalEntrance entrance=go_next_level"));
  EXPECT_THAT(events, HasSubstr("showRateDialog: no rate dialog on the desktop"));
  EXPECT_THAT(events, HasSubstr("destroyBannerView: no banner on the desktop"));
  EXPECT_THAT(events, HasSubstr("whenShowPageHome"));
  EXPECT_EQ(host_->EventLogPath(), root_ / "data" / "host-events.log");
}

TEST_F(DesktopHostTest, CashOutIsRefusedAndKeepsThePlayersDetailsOutOfTheLog) {
  Listener apply, config, feedback;
  // The configuration id is a Java long, hence the explicit 64-bit value; a bare 12 would travel
  // as an int and describe a different method. The amounts are floats for the same reason.
  Call(kTool, "applyCashOut",
       {std::int64_t{12}, "USD", 1.5f, 100.0f, "bank", "BANK-CODE-9", "ACCOUNT-5551234", "Jane Roe",
        apply.Make("com.quarnwell.free.puzzle.multiplayer.base.netConfig.cashout.ApplyCashOutListener")});
  Call(kTool, "getCashOutConfigJson",
       {config.Make("com.quarnwell.free.puzzle.multiplayer.base.netConfig.cashout.GetCashOutConfigListener")});
  Call(kTool, "feedback",
       {"nice game", feedback.Make("com.quarnwell.free.puzzle.multiplayer.base.netConfig.FeedbackManager$FeedbackListener")});
  // This one has no listener: the answer is the return value, and empty text stands for no rates.
  EXPECT_EQ(Call(kTool, "getCashOutRateJson", {}, JavaType::String).AsString(), "");
  std::string events = Events();
  EXPECT_THAT(apply.calls, ::testing::ElementsAre("applyCashOutResult(false)"));
  EXPECT_THAT(config.calls, ::testing::ElementsAre("onResult(false, \"\")"));
  EXPECT_THAT(feedback.calls, ::testing::ElementsAre("onResult(true)"));
  EXPECT_THAT(events, HasSubstr("applyCashOut configId=12 currency=USD"));
  // The id and currency are logged, checked just above, so the absence of these three values is
  // not merely the absence of a log line.
  for (const char* secret : {"BANK-CODE-9", "ACCOUNT-5551234", "Jane Roe"}) EXPECT_THAT(events, Not(HasSubstr(secret)));
}

TEST_F(DesktopHostTest, RegisteredSecretsAndCredentialsNeverReachTheEventLog) {
  const std::string secret = "sk-live-7Q2v9XbL";
  // LogStore is shared by the whole process, not owned by the host or the fixture.
  engine::LogStore::Instance().AddSecret(secret);
  Listener feedback;
  Call(kTool, "feedback",
       {"my key is " + secret + " and {\"token\": \"tok-88aa-91\"}",
        feedback.Make("com.quarnwell.free.puzzle.multiplayer.base.netConfig.FeedbackManager$FeedbackListener")});
  // Two kinds of text must vanish: the registered value, wherever it stands, and the values of the
  // token and password fields, which nobody registered and which are recognised by their JSON
  // field names.
  Call(kBase, "statEvent", {"show_game_start", nullptr, secret, "{\"password\":\"hunter2-long\"}"});
  Call(kUtils, "ShowDialog", {"t", "pin " + secret, "OK", nullptr});
  std::string events = Events();
  // Removed only after Events has waited for the host, so no line is written once the value is
  // unregistered. Left in place, it would go on masking text in later tests.
  engine::LogStore::Instance().RemoveSecret(secret);
  EXPECT_THAT(events, HasSubstr("feedback content=my key is ***"));
  EXPECT_THAT(events, HasSubstr("statEvent event=show_game_start"));
  for (const char* leaked : {"sk-live-7Q2v9XbL", "tok-88aa-91", "hunter2-long"}) {
    EXPECT_THAT(events, Not(HasSubstr(leaked)));
  }
}

TEST_F(DesktopHostTest, DeviceQueriesAnswerFromThisMachine) {
  EXPECT_EQ(Call(kTool, "getNetTimeStamp", {}, JavaType::Long).AsLong(), k2040);
  EXPECT_EQ(Call(kBase, "appVersion", {}, JavaType::Int).AsInt(), 43);
  EXPECT_EQ(Call(kBase, "appVersionName", {}, JavaType::String).AsString(), "1.0.43");
  // The id differs from machine to machine, so only its presence can be checked.
  EXPECT_FALSE(Call(kBase, "mobileId", {}, JavaType::String).AsString().empty());
  EXPECT_FALSE(Call(kBase, "isBonusShow", {}, JavaType::Bool).AsBool());
  EXPECT_FALSE(Call(kBase, "isDebug", {}, JavaType::Bool).AsBool());
  // 0 is Android's PERMISSION_GRANTED.
  EXPECT_EQ(Call(kUtils, "CheckSelfPermission", {"android.permission.CAMERA"}, JavaType::Int).AsInt(), 0);
  EXPECT_THAT(Call(kUtils, "ReadtPhoneState", {}, JavaType::String).AsString(), HasSubstr(" MB"));

  const char* saved = std::getenv("LC_ALL");
  // Copied before setenv, which may invalidate the pointer from getenv. Afterwards saved serves
  // only to tell an unset variable from an empty one, so that the right state is restored.
  std::string keep = saved ? saved : "";
  ::setenv("LC_ALL", "pt_BR.UTF-8", 1);
  EXPECT_EQ(Call(kBase, "lang", {}, JavaType::String).AsString(), "pt-BR");
  EXPECT_EQ(Call(kBase, "country", {}, JavaType::String).AsString(), "BR");
  if (saved) {
    ::setenv("LC_ALL", keep.c_str(), 1);
  } else {
    ::unsetenv("LC_ALL");
  }
}

TEST_F(DesktopHostTest, LocaleTexts) {
  struct Case {
    const char* locale;
    const char* tag;
    const char* country;
  };
  // The encoding after a dot and the modifier after @ are dropped, and the underscore becomes a
  // hyphen: de_DE@euro gives de-DE and country DE. Without a region the country is empty. C, POSIX
  // and an empty locale fall back to en with no country.
  const Case cases[] = {
      {"zh_TW.UTF-8", "zh-TW", "TW"}, {"en_US", "en-US", "US"}, {"de_DE@euro", "de-DE", "DE"},
      {"fr", "fr", ""},               {"C", "en", ""},          {"POSIX", "en", ""},
      {"", "en", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    EXPECT_EQ(DesktopHost::LanguageTagOf(c.locale), c.tag);
    EXPECT_EQ(DesktopHost::CountryOf(c.locale), c.country);
  }
}

TEST_F(DesktopHostTest, InstallDaysCountFromTheFirstRun) {
  EXPECT_EQ(Call(kBase, "installDays", {}, JavaType::Int).AsInt(), 0);
  // Three and a half days: only full days count, so the answer is 3, not 4.
  now_ += 3 * kDay + kDay / 2;
  EXPECT_EQ(Call(kBase, "installDays", {}, JavaType::Int).AsInt(), 3);
  // A new host on the same machine keeps the first run.
  host_.reset();
  // Same options, so the same writable directory. The clock then stands at 3.5 + 400 = 403.5 days
  // after the first run, which gives 403; a host that had forgotten the first run would give a
  // smaller number.
  host_ = std::make_unique<DesktopHost>(options_);
  now_ += 400 * kDay;
  EXPECT_EQ(Call(kBase, "installDays", {}, JavaType::Int).AsInt(), 403);
}

TEST_F(DesktopHostTest, PackagedFilesComeFromTheReadOnlyPathOnly) {
  auto bytes = Call(kFiles, "ReadAssetFileBytes", {"data/a.txt"}, JavaType::Bytes).AsBytes();
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "packaged");
  // One file that doesn't exist, then three ways to reach a file that does: up from the root, down
  // into data and up twice, and an absolute path, which in std::filesystem replaces the directory
  // it is joined to. Each answers null instead of bytes.
  for (const std::string& path : std::vector<std::string>{"data/none.txt", "../secret.txt", "data/../../secret.txt",
                                                         (root_ / "secret.txt").string()}) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(Call(kFiles, "ReadAssetFileBytes", {path}, JavaType::Bytes).IsNull());
  }

  Listener done;
  // Neither this test nor the fixture creates the copy directory, so the host has to make missing
  // parents itself.
  auto dst = root_ / "data/copy/a.txt";
  Call(kFiles, "CopyAssetsSync", {"data/a.txt", dst.string(), done.Make("java.lang.Runnable")});
  host_->WaitIdle();
  EXPECT_THAT(done.calls, ::testing::ElementsAre("run()"));
  std::ifstream copied(dst);
  std::string text;
  // Extraction stops at white space, which is enough because the packaged text is one word.
  copied >> text;
  EXPECT_EQ(text, "packaged");
}

TEST_F(DesktopHostTest, NotificationsReachTheRegisteredCallbacks) {
  // With no callback the key counts as not handled, and the call returns at once.
  EXPECT_FALSE(host_->NotifyKeyDown(4));  // nothing registered yet

  Listener keys, pause, permissions;
  // Becomes the result of NotifyKeyDown below. That call has to wait for the listener on the
  // host's thread, whereas pause and permission results carry no answer back and are checked after
  // WaitIdle.
  keys.answer = JavaValue(true);
  Call(kUtils, "AddKeyDownNotify", {keys.Make("com.game.gamelib.event.IFunc$One")});
  Call(kUtils, "OnApplicationPause", {pause.Make("com.game.gamelib.event.IAction$One")});
  Call(kUtils, "AddRequestPermissionsResult", {permissions.Make("com.game.gamelib.event.IAction$Three")});
  EXPECT_TRUE(host_->NotifyKeyDown(4));
  host_->NotifyPause(true);
  host_->NotifyPermissionsResult(3, "android.permission.CAMERA", 0);
  host_->WaitIdle();
  EXPECT_THAT(keys.calls, ::testing::ElementsAre("Invoke(4)"));
  EXPECT_NE(keys.threads[0], std::this_thread::get_id());
  EXPECT_THAT(pause.calls, ::testing::ElementsAre("Invoke(true)"));
  EXPECT_THAT(permissions.calls, ::testing::ElementsAre("Invoke(3, \"android.permission.CAMERA\", 0)"));
}

TEST_F(DesktopHostTest, TheGalleryGetsACopy) {
  std::ofstream(root_ / "shot.jpg") << "jpeg";
  Listener saved;
  Call(kUtils, "SaveImageToGallery", {(root_ / "shot.jpg").string(), "shot", saved.Make("com.game.gamelib.event.IAction$One")});
  host_->WaitIdle();
  ASSERT_EQ(saved.calls.size(), 1u);
  // The callback receives the full path of the copy, not of the source. The pictures directory did
  // not exist before the call.
  EXPECT_EQ(saved.calls[0], "Invoke(\"" + (root_ / "pictures/shot.jpg").string() + "\")");
  EXPECT_TRUE(std::filesystem::exists(root_ / "pictures/shot.jpg"));
}

TEST_F(DesktopHostTest, CallsTheHostDoesNotHaveFail) {
  // Looking up an unknown class gives null; only a call to an unknown method throws.
  EXPECT_EQ(host_->FindClass("com.game.gamelib.Nothing"), nullptr);
  struct Case {
    const char* cls;
    const char* method;
    JavaArgs args;
    JavaType result;
  };
  // The cases include an unknown name, a missing listener, a listener of the wrong interface and a
  // wrong result type. They fail alike because the host matches the name, arguments and result
  // together, as a JVM does with a method signature.
  const Case cases[] = {
      {kTool, "noSuchMethod", {}, JavaType::Void},
      {kTool, "showRewardAD", {true, "skip_ads"}, JavaType::Void},
      {kTool, "showRewardAD", {true, "skip_ads", std::make_shared<JavaProxy>(kAdListener)}, JavaType::Void},
      {kUtils, "Reboot2", {"300"}, JavaType::Void},
      {kBase, "appVersion", {}, JavaType::String},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    // Caught by hand because the Java class inside the exception matters, not just its C++ type.
    try {
      Call(c.cls, c.method, c.args, c.result);
      ADD_FAILURE() << "no error";
    } catch (const JavaException& e) {
      EXPECT_EQ(e.JavaClass(), "java.lang.NoSuchMethodError");
    }
  }
}

}  // namespace
}  // namespace bridge
