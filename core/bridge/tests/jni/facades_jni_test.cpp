#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "core/bridge/android_helper.h"
#include "core/bridge/android_utils.h"
#include "core/bridge/super_data_sdk.h"
#include "core/bridge/super_sdk.h"
#include "core/base/build_switches.h"
#include "core/thread/loom_util.h"
#include "engine/bridge/jni_bridge.h"
#include "engine/bridge/tests/jni/embedded_jvm.h"
#include "engine/log/log_store.h"

namespace {

using engine::JavaArgs;
using engine::JavaType;
using engine::JavaValue;

// The facades against the stand-in host classes in a real JVM.
class FacadesJniTest : public ::testing::Test {
 protected:
  // Raw JNI is used here because no bridge exists yet to make the call. FindClass wants slashes in
  // the name, while the bridge calls below use dots. The local references are deleted once the
  // bridge is built, so the bridge can't depend on the one it was given.
  static void SetUpTestSuite() {
    JNIEnv* env = bridge_test::Env();
    jclass record = env->FindClass("com/redblue/standin/Record");
    jobject activity = env->CallStaticObjectMethod(record, env->GetStaticMethodID(record, "activity", "()Ljava/lang/Object;"));
    engine::JavaBridge::SetCurrent(std::make_shared<engine::JniBridge>(bridge_test::EmbeddedJvm(), nullptr, activity));
    env->DeleteLocalRef(activity);
    env->DeleteLocalRef(record);
  }
  // Lets go of the bridge so that later suites in the process don't find it as the current one.
  static void TearDownTestSuite() { engine::JavaBridge::SetCurrent(nullptr); }

  // The order matters: Update runs callbacks left over from an earlier test, and these may log, so
  // the recent log is cleared last. VostraBuild must be off, or facades would answer from stubs
  // without calling the JVM.
  void SetUp() override {
    core::BuildSwitches::VostraBuild = false;
    Record("reset", {});
    ASSERT_NE(LoomUtil::Current(), nullptr);
    LoomUtil::Current()->Update();
    engine::LogStore::Instance().ClearRecent();
  }

  // The class is dereferenced unchecked, so name only classes that exist in the embedded JVM.
  static JavaValue Host(const char* cls, const std::string& method, const JavaArgs& args,
                        JavaType result = JavaType::Void) {
    auto bridge = engine::JavaBridge::Current();
    return bridge->CallStatic(*bridge->FindClass(cls), method, args, result);
  }
  static JavaValue Record(const std::string& method, const JavaArgs& args, JavaType result = JavaType::Void) {
    return Host("com.redblue.standin.Record", method, args, result);
  }
  // The recorded calls as text, one on each line in call order, with the Java type of primitives
  // written out.
  static std::string Take() { return Record("take", {}, JavaType::String).AsString(); }
  static bool Logged(const std::string& text) {
    auto recent = engine::LogStore::Instance().Recent();
    return std::any_of(recent.begin(), recent.end(),
                       [&](const engine::LogEntry& e) { return e.message.find(text) != std::string::npos; });
  }
};

TEST_F(FacadesJniTest, ARewardedAdvertisementReportsOnceOnTheMainThread) {
  std::vector<std::string> seen;
  std::vector<std::thread::id> threads;
  SuperSdk::ShowRewardAD("add_strength_ads", std::make_shared<RewardAdCloseListener>([&](bool fromAd, int count) {
                           seen.push_back(std::to_string(fromAd) + ":" + std::to_string(count));
                           threads.push_back(std::this_thread::get_id());
                         }),
                         true);
  EXPECT_EQ(Take(), R"(VostraTool.showRewardAD(boolean true, "add_strength_ads", proxy RewardAdCloseListener))");

  // The last argument is the number of reports. The calls arrive before Update, yet the listener
  // sees nothing until then, and afterwards exactly one "1:1": true as 1, then the count 1.
  Host(SuperSdk::kHostClass, "fireRewardAdClose", {true, 1, 2});  // the host reports twice
  EXPECT_TRUE(seen.empty());
  LoomUtil::Current()->Update();
  EXPECT_THAT(seen, ::testing::ElementsAre("1:1"));
  EXPECT_THAT(threads, ::testing::ElementsAre(std::this_thread::get_id()));
}

TEST_F(FacadesJniTest, StatisticsAndDeviceAnswersTravelInTheHostOrder) {
  // The facade takes the location last, the host takes it second. So "7", the second argument
  // here, is recorded third, after a null location.
  SuperDataSdk::DataAPI("show_game_success", "7", std::nullopt, std::nullopt);
  // 5000000000 doesn't fit in 32 bits, so the id would be damaged if it passed through an int
  // anywhere on the way.
  SuperSdk::ApplyCashOut(5000000000LL, "USD", 1.5f, 2.0f, "bank", "B01", "ACC-1", "Name",
                         std::make_shared<ApplyCashOutListener>());
  SuperSdk::ShowRateDialog();
  EXPECT_EQ(Take(),
            "VostraBaseTool.statEvent(\"show_game_success\", null, \"7\", null)\n"
            "VostraTool.applyCashOut(long 5000000000, \"USD\", float 1.5, float 2.0, \"bank\", \"B01\", \"ACC-1\", "
            "\"Name\", proxy ApplyCashOutListener)\n"
            "VostraTool.showRateDialog(null)");

  // Answers are stored as text under Class.method and turned into the method's own return type:
  // "43" comes back as the int 43, the time stamp as a long.
  Record("setAnswer", {"VostraBaseTool.lang", "zh-TW"});
  Record("setAnswer", {"VostraBaseTool.appVersion", "43"});
  Record("setAnswer", {"VostraTool.getNetTimeStamp", "4102444800123"});
  EXPECT_EQ(SuperDataSdk::Lang(), "Chinese_tw");
  EXPECT_EQ(SuperDataSdk::AppVersion(), 43);
  EXPECT_EQ(SuperSdk::GetNetTimeStamp(), 4102444800123LL);
}

TEST_F(FacadesJniTest, DeviceNotificationsReachTheGame) {
  // The flag is static and outlives a test. Cleared, it makes Init register its three callbacks
  // again, and these are what the records must show.
  Framework::AndroidUtils::bInit = false;
  Framework::AndroidUtils::Init();
  EXPECT_EQ(Take(),
            "AndroidUtils.AddRequestPermissionsResult(proxy IAction$Three)\n"
            "AndroidUtils.AddKeyDownNotify(proxy IFunc$One)\n"
            "AndroidUtils.OnApplicationPause(proxy IAction$One)");
  // The key answer is needed at once, so it comes back from the callback itself, without Update. 4
  // is Android's back key, which the game handles; 5 is left to the system.
  EXPECT_EQ(Host(Framework::AndroidUtils::kHostClass, "fireKeyDown", {4}, JavaType::String).AsString(), "true");
  EXPECT_EQ(Host(Framework::AndroidUtils::kHostClass, "fireKeyDown", {5}, JavaType::String).AsString(), "false");
  Host(Framework::AndroidUtils::kHostClass, "firePause", {true});
  Host(Framework::AndroidUtils::kHostClass, "firePermissions", {2, "android.permission.CAMERA", 0});
  // Pause and permission results are only queued at this point. They reach the log when Update
  // runs them.
  EXPECT_FALSE(Logged("进入后台:"));
  LoomUtil::Current()->Update();
  EXPECT_TRUE(Logged("进入后台:True"));
  EXPECT_TRUE(Logged("requestCode = 2 permissions = android.permission.CAMERA grantResults =0"));
}

TEST_F(FacadesJniTest, PackagedFilesAndTheMediaScanner) {
  Record("setAnswer", {"FileUtils.ReadAssetFileBytes:data/level.txt", "map"});
  auto bytes = AndroidHelper::ReadAssetFileBytes("data/level.txt").value_or(std::vector<std::uint8_t>());
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "map");
  EXPECT_EQ(AndroidHelper::ReadAssetFileBytes("data/none.txt"), std::nullopt);  // the host's null
  AndroidHelper::CallStaticMethod("com.game.gamelib.Scanner.PhotoScanner", "ToScanner",
                                  {AndroidHelper::CurrentActivity(), JavaValue::Strings({"/DCIM/Camera/a.jpg"}),
                                   JavaValue::Strings({"image/jpeg"})});
  // Only the end is compared, because the file reads above may be recorded before it. The text
  // shows that the lists arrive as String arrays.
  EXPECT_THAT(Take(), ::testing::EndsWith(
                          "PhotoScanner.ToScanner(object Activity, String[/DCIM/Camera/a.jpg], String[image/jpeg])"));
  // A missing class doesn't throw here: the typed call logs the failure and returns the default of
  // its result type.
  EXPECT_EQ(AndroidHelper::CallStaticMethod<int>("com.game.gamelib.NoSuchTool", "count", {}), 0);
  EXPECT_TRUE(Logged("获取Android类失败:com.game.gamelib.NoSuchTool"));
}

}  // namespace
