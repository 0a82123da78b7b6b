/*
 * Checks the facades against a FakeJavaBridge, which records calls, returns set results and can
 * fail on demand. Calls are compared by class, method, argument order and Java type. In the other
 * direction, listeners are fired on a separate host thread, and their callbacks are seen only
 * after Drain has run the main thread's queue. The build switches choose whether a facade calls
 * the host, answers from a stub or grants a reward straight away, so several tests set them before
 * calling.
 */
#include <gmock/gmock.h>

#include <functional>
#include <thread>

#include "core/bridge/localization.h"
#include "core/bridge/tests/bridge_fixture.h"
#include "core/log/log.h"

namespace {

using engine::JavaArgs;
using engine::JavaType;
using engine::JavaValue;

// Turns a listener pointer into a pointer to its base. An element of a braced JavaArgs list may go
// through only one user-defined conversion, and the step to JavaValue already uses it. Ownership
// stays shared, so the value equals the one the facade passed.
std::shared_ptr<engine::JavaProxy> AsProxy(std::shared_ptr<engine::JavaProxy> p) { return p; }

TEST_F(BridgeTest, FacadeCallsReachTheHostInItsOrderAndTypes) {
  auto reward = std::make_shared<RewardAdCloseListener>();
  auto full = std::make_shared<AdCloseListener>();
  auto apply = std::make_shared<ApplyCashOutListener>();
  auto config = std::make_shared<GetCashOutConfigListener>();
  auto records = std::make_shared<GetCashOutRecordsListener>();
  auto feedback = std::make_shared<FeedbackListener>();
  // Absent text still has to be a String, because the types are compared too. A bare nullptr is
  // expected only where the facade itself sends one, as for the rate dialog.
  const JavaValue noText = JavaValue::Null(JavaType::String);
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* cls;
    const char* method;
    JavaArgs args;
  };
  // The expected lists are in the host's order, which can differ from the facade's. "stat all"
  // shows it: DataAPI("e", "r1", "r2", "loc") must arrive as e, loc, r1, r2.
  const Case cases[] = {
      {"reward", [&] { SuperSdk::ShowRewardAD("skip_ads", reward, true); }, kTool, "showRewardAD",
       {true, "skip_ads", AsProxy(reward)}},
      {"full", [&] { SuperSdk::ShowFullVedioAD("go_next_level", full, false); }, kTool, "showFullVideoAD",
       {false, "go_next_level", AsProxy(full)}},
      {"interval", [] { SuperSdk::AddFullVideoNoShowIntervalEntrance("go_next_level"); }, kTool,
       "addFullVideoNoShowIntervalEntrance", {"go_next_level"}},
      {"rate", [] { SuperSdk::ShowRateDialog(); }, kTool, "showRateDialog", {nullptr}},
      {"banner", [] { SuperSdk::DestoryBannerView(); }, kTool, "destroyBannerView", {}},
      {"config", [&] { SuperSdk::GetCashOutConfigJson(config); }, kTool, "getCashOutConfigJson", {AsProxy(config)}},
      {"records", [&] { SuperSdk::GetCashOutRecordsJson(records); }, kTool, "getCashOutRecordsJson",
       {AsProxy(records)}},
      {"apply",
       [&] { SuperSdk::ApplyCashOut(5000000000LL, "USD", 1.5f, 20.0f, "bank", "B01", "ACC-123456", "Name", apply); },
       kTool, "applyCashOut",
       {5000000000LL, "USD", 1.5f, 20.0f, "bank", "B01", "ACC-123456", "Name", AsProxy(apply)}},
      {"email", [&] { SuperSdk::Email("nice", feedback); }, kTool, "feedback", {"nice", AsProxy(feedback)}},
      {"stat", [] { SuperDataSdk::DataAPI("show_game_success", "7", std::nullopt, std::nullopt); }, kBase, "statEvent",
       {"show_game_success", noText, "7", noText}},
      {"stat all", [] { SuperDataSdk::DataAPI("e", "r1", "r2", "loc"); }, kBase, "statEvent", {"e", "loc", "r1", "r2"}},
      {"stat enum", [] { SuperDataSdk::DataAPI(APIstatEvent::show_shop); }, kBase, "statEvent",
       {"show_shop", noText, noText, noText}},
      {"loading", [] { SuperDataSdk::WhenShowPageLoading(); }, kBase, "whenShowPageLoading", {}},
      {"home", [] { SuperDataSdk::WhenShowPageHome(); }, kBase, "whenShowPageHome", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Leaves just this case's call in the record, so one facade call must mean exactly one host
    // call.
    fake_->ClearCalls();
    c.call();
    auto calls = fake_->Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].className, c.cls);
    EXPECT_EQ(calls[0].method, c.method);
    // Stops the test on a difference, since the loop below indexes both lists.
    ASSERT_EQ(calls[0].args.size(), c.args.size());
    for (std::size_t i = 0; i < c.args.size(); ++i) {
      EXPECT_EQ(calls[0].args[i], c.args[i]) << i;
      // JNI finds a method by its argument types, so an equal value of another type, such as an
      // int for a long, would miss the Java method.
      EXPECT_EQ(calls[0].args[i].Type(), c.args[i].Type()) << i;
    }
  }
}

TEST_F(BridgeTest, AnswersComeFromTheHost) {
  fake_->SetResult(kBase, "appVersion", JavaValue(43));
  fake_->SetResult(kBase, "installDays", JavaValue(12));
  fake_->SetResult(kBase, "mobileId", JavaValue("m-1"));
  fake_->SetResult(kBase, "country", JavaValue("US"));
  fake_->SetResult(kBase, "isDebug", JavaValue(false));
  fake_->SetResult(kBase, "isBonusShow", JavaValue(true));
  fake_->SetResult(kTool, "getNetTimeStamp", JavaValue(4102444800123LL));  // 2100: past 32-bit seconds
  fake_->SetResult(kTool, "getCashOutRateJson", JavaValue("{\"rate\":1}"));
  EXPECT_EQ(SuperDataSdk::AppVersion(), 43);
  EXPECT_EQ(SuperDataSdk::InstallDays(), 12);
  EXPECT_EQ(SuperDataSdk::MobileId(), "m-1");
  EXPECT_EQ(SuperDataSdk::Country(), "US");
  EXPECT_FALSE(SuperDataSdk::IsDebug());
  EXPECT_TRUE(SuperDataSdk::IsBonusShow());
  // No result was set for this one: the answer is true without the host, and the stub build below
  // gives the same.
  EXPECT_TRUE(SuperDataSdk::UserRewardUseLocal());
  EXPECT_EQ(SuperSdk::GetNetTimeStamp(), 4102444800123LL);
  EXPECT_EQ(SuperSdk::GetCashOutRateJson(), "{\"rate\":1}");
  // The facade asks for an Int result, which is part of the Java signature and must not become
  // Long.
  EXPECT_EQ(fake_->CallsOf(kBase, "appVersion")[0].result, JavaType::Int);
}

TEST_F(BridgeTest, TheHostLanguageBecomesAGameLanguage) {
  struct Case {
    const char* host;
    const char* language;
  };
  // The region decides between the two Chinese variants, while English is found with or without
  // one. Indonesian uses "in", the older code that Java's Locale reports. An unknown or empty tag
  // gives empty text and not a default language.
  const Case cases[] = {{"zh-TW", "Chinese_tw"}, {"zh-CN", "Chinese"}, {"en-US", "English"}, {"en", "English"},
                        {"in-ID", "Indonasia"},  {"pt-BR", "Portuguese"}, {"xx-YY", ""},   {"", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host);
    fake_->SetResult(kBase, "lang", JavaValue(c.host));
    EXPECT_EQ(SuperDataSdk::Lang(), c.language);
  }
}

TEST_F(BridgeTest, TheLocalisationFacilitySearchesFromTheLastLanguage) {
  Localization facility({{"First", {"aa", "shared"}}, {"Second", {"bb", "shared"}}});
  EXPECT_EQ(facility.CurrentLanguage(), std::nullopt);
  // Both languages list this code. The search starts at the end of the list, so Second wins.
  EXPECT_EQ(facility.SetLanguage("shared"), "Second");
  EXPECT_EQ(facility.SetLanguage("aa"), "First");
  EXPECT_EQ(facility.SetLanguage("First"), "First");  // a name matches as well as a code
  EXPECT_EQ(facility.SetLanguage("AA"), std::nullopt);  // exactly, letter case included
  // The failed attempt just above changed nothing: the language set before it remains current.
  EXPECT_EQ(facility.CurrentLanguage(), "First");
}

TEST_F(BridgeTest, VostraBuildAnswersWithStubsAndBindsNoHostClass) {
  // Fresh class handles: earlier tests bound the facades' classes to their own fakes.
  fake_ = std::make_shared<engine::FakeJavaBridge>();
  engine::JavaBridge::SetCurrent(fake_);
  // Must be on before the first facade call of this test, or that call would bind a host class and
  // spoil the bind counts checked below.
  core::BuildSwitches::VostraBuild = true;
  bool called = false;
  // Would set the flag if the stub reported a closed advertisement. A caller that waits for this
  // callback in a stub build waits forever.
  auto listener = std::make_shared<RewardAdCloseListener>([&](bool, int) { called = true; });

  EXPECT_EQ(SuperDataSdk::AppVersion(), 1);
  EXPECT_EQ(SuperDataSdk::AppVersionName(), "");
  EXPECT_EQ(SuperDataSdk::MobileId(), "12355");
  EXPECT_EQ(SuperDataSdk::MediaSource(), "");
  EXPECT_EQ(SuperDataSdk::AdCampaign(), "");
  EXPECT_EQ(SuperDataSdk::AdGroup(), "");
  EXPECT_EQ(SuperDataSdk::AdSet(), "");
  EXPECT_EQ(SuperDataSdk::Lang(), "Chinese");
  EXPECT_EQ(SuperDataSdk::InstallDays(), 0);
  EXPECT_EQ(SuperDataSdk::Country(), "cn");
  EXPECT_FALSE(SuperDataSdk::IsBonusShow());
  EXPECT_TRUE(SuperDataSdk::IsDebug());
  EXPECT_TRUE(SuperDataSdk::UserRewardUseLocal());
  EXPECT_EQ(SuperSdk::GetCashOutRateJson(), "");
  // The stub takes its stamp from the local clock, so it can't lie before a reading taken just
  // earlier.
  auto before = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::system_clock::now().time_since_epoch()).count();
  std::int64_t stamp = SuperSdk::GetNetTimeStamp();
  EXPECT_GE(stamp, before);
  SuperSdk::ShowRewardAD("skip_ads", listener, true);
  SuperSdk::ShowFullVedioAD("go_next_level", std::make_shared<AdCloseListener>(), true);
  SuperSdk::AddFullVideoNoShowIntervalEntrance("go_next_level");
  SuperSdk::ShowRateDialog();
  SuperSdk::ShowBannerAds();
  SuperSdk::DestoryBannerView();
  SuperDataSdk::DataAPI(APIstatEvent::show_home_page);
  SuperDataSdk::WhenShowPageHome();
  // Callbacks run only when the queue is drained, so without this the flag would be false whatever
  // the stubs did.
  Drain();
  EXPECT_FALSE(called);
  EXPECT_TRUE(fake_->Calls().empty());
  // Stricter than having no calls: the facades must not even look up the host classes, which may
  // be absent in such a build.
  EXPECT_EQ(fake_->BindCount(kTool), 0);
  EXPECT_EQ(fake_->BindCount(kBase), 0);

  // Cash-out and feedback have no stub: they reach the host all the same.
  SuperSdk::Email("hi", std::make_shared<FeedbackListener>());
  SuperSdk::GetCashOutConfigJson(std::make_shared<GetCashOutConfigListener>());
  SuperSdk::GetCashOutRecordsJson(std::make_shared<GetCashOutRecordsListener>());
  SuperSdk::ApplyCashOut(1, "USD", 1, 1, "c", "bank", "account", "n", std::make_shared<ApplyCashOutListener>());
  // One call for each of the four facades above, counted from zero because the stubs made none.
  EXPECT_EQ(fake_->Calls().size(), 4u);
}

TEST_F(BridgeTest, HostFailuresReachTheCaller) {
  // The host's exception passes through the facade unchanged in type; it is not turned into empty
  // text.
  fake_->SetError(kTool, "getCashOutRateJson", engine::JavaException("down", "java.lang.IllegalStateException"));
  EXPECT_THROW(SuperSdk::GetCashOutRateJson(), engine::JavaException);

  // A missing class and a missing bridge both end in JavaException as well, so a caller needs only
  // one handler for the three failures.
  auto lacking = std::make_shared<engine::FakeJavaBridge>();
  lacking->SetClassMissing(kBase);
  engine::JavaBridge::SetCurrent(lacking);
  EXPECT_THROW(SuperDataSdk::AppVersion(), engine::JavaException);
  engine::JavaBridge::SetCurrent(nullptr);
  EXPECT_THROW(SuperDataSdk::AppVersion(), engine::JavaException);
}

TEST_F(BridgeTest, AListenerRunsOnceOnTheMainThreadAtTheNextDrain) {
  std::vector<std::pair<bool, int>> seen;
  std::vector<std::thread::id> threads;
  auto listener = std::make_shared<RewardAdCloseListener>([&](bool fromAd, int count) {
    seen.emplace_back(fromAd, count);
    threads.push_back(std::this_thread::get_id());
  });
  SuperSdk::ShowRewardAD("add_strength_ads", listener, true);
  auto kept = fake_->LastProxy(kTool, "showRewardAD");
  // The host holds the very listener object, not a wrapper, so what the test fires below is what
  // the game passed in.
  ASSERT_EQ(kept, listener);

  engine::FakeJavaBridge::FireOnHostThread(kept, "adClose", {true, 1});
  engine::FakeJavaBridge::FireOnHostThread(kept, "adClose", {true, 1});
  EXPECT_TRUE(seen.empty());  // nothing before the main thread drains its queue
  // The flag is set on the host's thread when the first report arrives, before the callback has
  // run. That is how the second report is dropped instead of being queued.
  EXPECT_TRUE(listener->_closed);
  Drain();
  EXPECT_THAT(seen, ::testing::ElementsAre(std::make_pair(true, 1)));
  EXPECT_THAT(threads, ::testing::ElementsAre(std::this_thread::get_id()));
  // A second drain finds nothing: the dropped report left no task behind.
  Drain();
  EXPECT_EQ(seen.size(), 1u);

  // Each listener kind reports its own method once; a failed advertisement reaches the
  // callback too.
  std::vector<std::string> reports;
  auto r2 = std::make_shared<RewardAdCloseListener>([&](bool f, int c) { reports.push_back("reward " + std::to_string(f) + std::to_string(c)); });
  auto full = std::make_shared<AdCloseListener>([&](bool f) { reports.push_back("full " + std::to_string(f)); });
  auto config = std::make_shared<GetCashOutConfigListener>([&](bool ok, std::string t) { reports.push_back("config " + std::to_string(ok) + t); });
  auto records = std::make_shared<GetCashOutRecordsListener>([&](bool ok, std::string t) { reports.push_back("records " + std::to_string(ok) + t); });
  auto apply = std::make_shared<ApplyCashOutListener>([&](bool ok) { reports.push_back("apply " + std::to_string(ok)); });
  auto feedback = std::make_shared<FeedbackListener>([&](bool ok) { reports.push_back("feedback " + std::to_string(ok)); });
  struct Fire {
    std::shared_ptr<engine::JavaProxy> proxy;
    const char* method;
    JavaArgs args;
  };
  const Fire fires[] = {
      {r2, "adClose", {false, 0}},          {full, "adClose", {true}},
      {config, "onResult", {true, "{}"}},   {records, "onResult", {false, ""}},
      {apply, "applyCashOutResult", {true}}, {feedback, "onResult", {false}},
  };
  for (const auto& f : fires) {
    // A foreign method name must neither report nor mark the listener as closed. If it did, the
    // proper call that follows would be taken for a repeat and lost.
    engine::FakeJavaBridge::FireOnHostThread(f.proxy, "somethingElse", f.args);  // ignored
    engine::FakeJavaBridge::FireOnHostThread(f.proxy, f.method, f.args);
    engine::FakeJavaBridge::FireOnHostThread(f.proxy, f.method, f.args);
  }
  EXPECT_TRUE(reports.empty());
  Drain();
  // One entry for each listener, in the order they were fired, so the queue keeps its order.
  // "config 1{}" is true as 1 followed by the text. The false results show that callbacks also
  // hear of failures.
  EXPECT_THAT(reports, ::testing::ElementsAre("reward 00", "full 1", "config 1{}", "records 0", "apply 1", "feedback 0"));
}

TEST_F(BridgeTest, RewardsAreGrantedAtOnceWithoutTheAdvertisementSwitch) {
  int grants = 0;
  std::vector<std::string> order;
  // grant and closed write to the same list, so the test can tell which of them ran first.
  auto grant = [&] {
    ++grants;
    order.push_back("grant");
  };
  auto closed = [&](bool fromAd, int count) { order.push_back("closed " + std::to_string(fromAd) + std::to_string(count)); };

  // With the switch off there is no advertisement to wait for: the grant has happened by the time
  // the call returns, and the host hears nothing.
  core::BuildSwitches::useSuperSdk = false;
  SuperSdk::ShowRewardADOrGrant(eEntranceType::add_strength_ads, grant, closed);
  EXPECT_EQ(grants, 1);
  EXPECT_TRUE(fake_->Calls().empty());

  core::BuildSwitches::useSuperSdk = true;
  core::BuildSwitches::VostraBuild = true;  // its stub would never report: granted at once too
  SuperSdk::ShowRewardADOrGrant(eEntranceType::skip_ads, grant, closed);
  EXPECT_EQ(grants, 2);
  EXPECT_TRUE(fake_->Calls().empty());

  core::BuildSwitches::VostraBuild = false;
  // Drops what the two immediate grants recorded, so that only the real showing is checked next.
  // The grants counter is not reset and stays at 2.
  order.clear();
  SuperSdk::ShowRewardADOrGrant(eEntranceType::skip_ads, grant, closed);
  auto calls = fake_->CallsOf(kTool, "showRewardAD");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args[0], JavaValue(true));
  EXPECT_EQ(calls[0].args[1], JavaValue("skip_ads"));
  // The showing has begun but not ended, so nothing more is granted yet.
  EXPECT_EQ(grants, 2);
  engine::FakeJavaBridge::FireOnHostThread(fake_->LastProxy(kTool, "showRewardAD"), "adClose", {true, 1});
  Drain();
  // The reward is granted before the caller's closed callback runs, so that callback may rely on
  // it. "closed 11" is true and a count of 1.
  EXPECT_THAT(order, ::testing::ElementsAre("grant", "closed 11"));

  order.clear();
  SuperSdk::ShowRewardADOrGrant(eEntranceType::add_strength_ads, grant, closed);
  // The same path with a failed showing: the callback still runs, with false and 0, but the grant
  // is skipped.
  engine::FakeJavaBridge::FireOnHostThread(fake_->LastProxy(kTool, "showRewardAD"), "adClose", {false, 0});
  Drain();
  EXPECT_THAT(order, ::testing::ElementsAre("closed 00"));  // nothing granted without a reward
  // An enumerator's text is its own spelling, and the host receives it as the entrance or event
  // name. Correcting a spelling such as click_fali_revive would change the name that is reported.
  EXPECT_EQ(ToString(eEntranceType::go_next_level), "go_next_level");
  EXPECT_EQ(ToString(APIstatEvent::click_fali_revive), "click_fali_revive");
}

TEST_F(BridgeTest, BankDetailsNeverReachALogLine) {
  // The facade registers the bank code and the account number for masking as part of the call, so
  // lines logged later by unrelated code are covered too.
  SuperSdk::ApplyCashOut(7, "USD", 1, 1, "bank", "BANK-0042", "ACCT-99887766", "Jane", std::make_shared<ApplyCashOutListener>());
  LOG::Error("cash-out failed for ACCT-99887766 at BANK-0042", false);
  // Both values are replaced within the line while the rest of it stays readable.
  EXPECT_TRUE(Logged("cash-out failed for *** at ***"));
  EXPECT_FALSE(Logged("ACCT-99887766"));

  // A short bank code is registered all the same.
  SuperSdk::ApplyCashOut(8, "IDR", 1, 1, "bank", "BCA", "ACCT-1", "Jane", std::make_shared<ApplyCashOutListener>());
  // Three letters are enough to be masked, so these letters disappear from other log text as well.
  LOG::Error("cash-out to BCA failed", false);
  EXPECT_TRUE(Logged("cash-out to *** failed"));
}

}  // namespace
