#include "engine/bridge/jni_bridge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/bridge/tests/jni/embedded_jvm.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

constexpr const char* kVostraTool = "com.quarnwell.free.puzzle.multiplayer.base.vostra.VostraTool";
constexpr const char* kVostraBaseTool = "com.quarnwell.free.puzzle.multiplayer.base.vostra.VostraBaseTool";
constexpr const char* kAndroidUtils = "com.game.gamelib.utils.AndroidUtils";
constexpr const char* kFileUtils = "com.game.gamelib.io.FileUtils";
constexpr const char* kPhotoScanner = "com.game.gamelib.Scanner.PhotoScanner";
constexpr const char* kRecord = "com.redblue.standin.Record";
constexpr const char* kRewardListener =
    "com.quarnwell.free.puzzle.multiplayer.base.ad.common.adListener.RewardAdCloseListener";

// What a handler proxy saw: each call's method, arguments and thread.
struct Seen {
  std::mutex mutex;
  std::vector<std::string> calls;
  std::vector<std::thread::id> threads;

  void Add(const std::string& method, const JavaArgs& args) {
    std::string line = method + "(";
    for (std::size_t i = 0; i < args.size(); ++i) line += (i ? ", " : "") + args[i].Describe();
    std::lock_guard lock(mutex);
    calls.push_back(line + ")");
    threads.push_back(std::this_thread::get_id());
  }
};

class JniBridgeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    JNIEnv* env = bridge_test::Env();
    jclass record = env->FindClass("com/redblue/standin/Record");
    jmethodID make = env->GetStaticMethodID(record, "activity", "()Ljava/lang/Object;");
    jobject activity = env->CallStaticObjectMethod(record, make);
    bridge_ = std::make_unique<JniBridge>(bridge_test::EmbeddedJvm(), nullptr, activity);
    env->DeleteLocalRef(activity);
    env->DeleteLocalRef(record);
  }
  static void TearDownTestSuite() { bridge_.reset(); }

  void SetUp() override { Call(kRecord, "reset", {}); }

  static JavaValue Call(const std::string& cls, const std::string& method, const JavaArgs& args,
                        JavaType result = JavaType::Void) {
    auto c = bridge_->FindClass(cls);
    if (!c) throw JavaException("test: no class " + cls);
    return bridge_->CallStatic(*c, method, args, result);
  }
  static std::string Take() { return Call(kRecord, "take", {}, JavaType::String).AsString(); }
  static void Answer(const std::string& method, const std::string& value) {
    Call(kRecord, "setAnswer", {method, value});
  }

  static std::shared_ptr<JavaProxy> Recording(const std::string& iface, Seen& seen, JavaValue result = {}) {
    return std::make_shared<JavaProxy>(iface, [&seen, result](const std::string& m, const JavaArgs& a) {
      seen.Add(m, a);
      return result;
    });
  }

  static std::unique_ptr<JniBridge> bridge_;
};

std::unique_ptr<JniBridge> JniBridgeTest::bridge_;

TEST_F(JniBridgeTest, ArgumentsArriveWithTheirJavaTypesAndOrder) {
  auto listener = std::make_shared<JavaProxy>(kRewardListener);
  auto scannerActivity = bridge_->CurrentActivity();
  struct Case {
    const char* cls;
    const char* method;
    JavaArgs args;
    const char* recorded;
  };
  const Case cases[] = {
      {kVostraTool, "showRewardAD", {true, "skip_ads", listener},
       R"(VostraTool.showRewardAD(boolean true, "skip_ads", proxy RewardAdCloseListener))"},
      {kVostraTool, "applyCashOut",
       {std::int64_t{5000000000}, "USD", 1.5f, 2.25f, "paypal", "BC01", "acct", "Name", nullptr},
       R"(VostraTool.applyCashOut(long 5000000000, "USD", float 1.5, float 2.25, "paypal", "BC01", "acct", "Name", null))"},
      {kVostraBaseTool, "statEvent", {"show_game_success", JavaValue::Null(JavaType::String), "7", nullptr},
       R"(VostraBaseTool.statEvent("show_game_success", null, "7", null))"},
      {kVostraTool, "showRateDialog", {nullptr}, "VostraTool.showRateDialog(null)"},
      {kAndroidUtils, "Reboot2", {300}, "AndroidUtils.Reboot2(int 300)"},
      {kPhotoScanner, "ToScanner",
       {scannerActivity, JavaValue::Strings({"/pics/a.jpg", "/pics/b.jpg"}), JavaValue::Strings({"image/jpeg"})},
       "PhotoScanner.ToScanner(object Activity, String[/pics/a.jpg, /pics/b.jpg], String[image/jpeg])"},
      {kVostraTool, "feedback", {"反馈：很好 😀", nullptr}, "VostraTool.feedback(\"反馈：很好 😀\", null)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    Call(c.cls, c.method, c.args);
    EXPECT_EQ(Take(), c.recorded);
  }
}

TEST_F(JniBridgeTest, ResultsComeBackAsTheRequestedType) {
  Answer("VostraBaseTool.appVersion", "43");
  Answer("VostraBaseTool.lang", "zh-TW");
  Answer("VostraBaseTool.isDebug", "true");
  Answer("VostraTool.getNetTimeStamp", "4102444800123");  // 2100-01-01: past any 32-bit seconds
  Answer("AndroidUtils.CheckSelfPermission", "-1");
  Answer("FileUtils.ReadAssetFileBytes:data/a.txt", "héllo");

  EXPECT_EQ(Call(kVostraBaseTool, "appVersion", {}, JavaType::Int), JavaValue(43));
  EXPECT_EQ(Call(kVostraBaseTool, "lang", {}, JavaType::String).AsString(), "zh-TW");
  EXPECT_TRUE(Call(kVostraBaseTool, "isDebug", {}, JavaType::Bool).AsBool());
  EXPECT_EQ(Call(kVostraTool, "getNetTimeStamp", {}, JavaType::Long).AsLong(), 4102444800123LL);
  EXPECT_EQ(Call(kAndroidUtils, "CheckSelfPermission", {"android.permission.CAMERA"}, JavaType::Int).AsInt(), -1);
  auto bytes = Call(kFileUtils, "ReadAssetFileBytes", {"data/a.txt"}, JavaType::Bytes).AsBytes();
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "héllo");

  auto missing = Call(kFileUtils, "ReadAssetFileBytes", {"data/none.txt"}, JavaType::Bytes);
  EXPECT_TRUE(missing.IsNull());
  EXPECT_EQ(missing.Type(), JavaType::Bytes);
  // A method with a result may be called for its effect alone.
  EXPECT_TRUE(Call(kVostraBaseTool, "appVersion", {}, JavaType::Void).IsNull());
}

TEST_F(JniBridgeTest, FailuresReachTheCaller) {
  EXPECT_EQ(bridge_->FindClass("com.game.gamelib.NoSuchClass"), nullptr);

  struct Case {
    const char* cls;
    const char* method;
    JavaArgs args;
    JavaType result;
    const char* javaClass;
    const char* text;
  };
  const Case cases[] = {
      {kVostraTool, "noSuchMethod", {}, JavaType::Void, "java.lang.NoSuchMethodError", "noSuchMethod"},
      {kAndroidUtils, "Reboot2", {"300"}, JavaType::Void, "java.lang.NoSuchMethodError", "Reboot2(String)"},
      {kAndroidUtils, "Reboot2", {std::int64_t{300}}, JavaType::Void, "java.lang.NoSuchMethodError", "Reboot2(long)"},
      {kVostraBaseTool, "appVersion", {}, JavaType::String, "java.lang.NoSuchMethodError", "returning String"},
      {kVostraTool, "showRewardAD", {true, "x"}, JavaType::Void, "java.lang.NoSuchMethodError", "showRewardAD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      Call(c.cls, c.method, c.args, c.result);
      ADD_FAILURE() << "no error";
    } catch (const JavaException& e) {
      EXPECT_EQ(e.JavaClass(), c.javaClass);
      EXPECT_THAT(e.what(), HasSubstr(c.text));
    }
  }

  Call(kRecord, "failNext", {"VostraTool.destroyBannerView", "banner gone"});
  try {
    Call(kVostraTool, "destroyBannerView", {});
    ADD_FAILURE() << "no error";
  } catch (const JavaException& e) {
    EXPECT_EQ(e.JavaClass(), "java.lang.IllegalStateException");
    EXPECT_THAT(e.what(), HasSubstr("banner gone"));
  }
  // The bridge is still usable after a Java exception.
  Call(kVostraTool, "destroyBannerView", {});
  EXPECT_EQ(Take(), "VostraTool.destroyBannerView()\nVostraTool.destroyBannerView()");
}

TEST_F(JniBridgeTest, HostCallbacksReachOurProxiesOnHostThreads) {
  Seen reward, permissions, gallery, runnable;
  Call(kVostraTool, "showRewardAD", {true, "add_strength_ads", Recording(kRewardListener, reward)});
  Call(kVostraTool, "fireRewardAdClose", {true, 1, 2});
  Call(kVostraTool, "fireRewardAdClose", {false, 0, 1});
  ASSERT_EQ(reward.calls.size(), 3u);
  EXPECT_EQ(reward.calls[0], "adClose(true, 1)");
  EXPECT_EQ(reward.calls[2], "adClose(false, 0)");
  for (auto id : reward.threads) EXPECT_NE(id, std::this_thread::get_id());

  Call(kAndroidUtils, "AddRequestPermissionsResult",
       {Recording("com.game.gamelib.event.IAction$Three", permissions)});
  Call(kAndroidUtils, "firePermissions", {7, "android.permission.CAMERA", -1});
  EXPECT_THAT(permissions.calls, ::testing::ElementsAre(R"(Invoke(7, "android.permission.CAMERA", -1))"));

  Call(kAndroidUtils, "SaveImageToGallery", {"a.jpg", "shot", Recording("com.game.gamelib.event.IAction$One", gallery)});
  Call(kAndroidUtils, "fireGallery", {"/pics/a.jpg"});
  EXPECT_THAT(gallery.calls, ::testing::ElementsAre(R"(Invoke("/pics/a.jpg"))"));

  Call(kFileUtils, "CopyAssetsSync", {"data", "/tmp/x", Recording("java.lang.Runnable", runnable)});
  EXPECT_THAT(runnable.calls, ::testing::ElementsAre("run()"));
}

TEST_F(JniBridgeTest, ProxyResultsGoBackToJava) {
  auto keys = std::make_shared<JavaProxy>("com.game.gamelib.event.IFunc$One",
                                          [](const std::string&, const JavaArgs& a) { return JavaValue(a.at(0).AsInt() == 4); });
  Call(kAndroidUtils, "AddKeyDownNotify", {keys});
  EXPECT_EQ(Call(kAndroidUtils, "fireKeyDown", {4}, JavaType::String).AsString(), "true");
  EXPECT_EQ(Call(kAndroidUtils, "fireKeyDown", {24}, JavaType::String).AsString(), "false");

  // A handler that fails raises a Java exception on the host's side instead of crashing.
  auto failing = std::make_shared<JavaProxy>("com.game.gamelib.event.IFunc$One",
                                             [](const std::string&, const JavaArgs&) -> JavaValue {
                                               throw std::runtime_error("handler failed");
                                             });
  Call(kAndroidUtils, "AddKeyDownNotify", {failing});
  EXPECT_TRUE(Call(kAndroidUtils, "fireKeyDown", {4}, JavaType::String).IsNull());
}

TEST_F(JniBridgeTest, OneProxyIsOneJavaObject) {
  Seen seen;
  auto proxy = Recording("com.quarnwell.free.puzzle.multiplayer.base.netConfig.FeedbackManager$FeedbackListener", seen);
  Call(kVostraTool, "feedback", {"a", proxy});
  Call(kRecord, "keep", {"again", proxy});
  EXPECT_TRUE(Call(kRecord, "sameKept", {"feedback", "again"}, JavaType::Bool).AsBool());
  EXPECT_GE(JniBridge::LiveProxyCount(), 1u);

  auto missingInterface = std::make_shared<JavaProxy>("com.game.gamelib.event.NoSuchListener");
  EXPECT_THROW(Call(kRecord, "keep", {"x", missingInterface}), JavaException);
}

TEST_F(JniBridgeTest, AnyThreadMayCall) {
  std::atomic<int> done{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&, i] {
      Call(kAndroidUtils, "Reboot2", {i});
      ++done;
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(done.load(), 4);
  std::string calls = Take();
  for (int i = 0; i < 4; ++i) EXPECT_THAT(calls, HasSubstr("Reboot2(int " + std::to_string(i) + ")"));
}

}  // namespace
}  // namespace engine
