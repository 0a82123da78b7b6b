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

constexpr const char* kTool = "com.redblue.standin.Tool";
constexpr const char* kRecord = "com.redblue.standin.Record";
constexpr const char* kListener = "com.redblue.standin.Tool$Listener";
constexpr const char* kNotice = "com.redblue.standin.Tool$Notice";
constexpr const char* kText = "com.redblue.standin.Tool$Text";
constexpr const char* kQuestion = "com.redblue.standin.Tool$Question";

// What a handler proxy saw: each call's method, arguments and thread.
struct Seen {
  // Callbacks arrive on host threads, so Add locks. The tests read the vectors without the lock,
  // which relies on the firing call returning only after its callbacks have run.
  std::mutex mutex;
  std::vector<std::string> calls;
  std::vector<std::thread::id> threads;

  // Writes a call as one line: method "done" with true and 1 becomes "done(true, 1)". The text is
  // built before the lock is taken, so only the two appends are guarded and both vectors keep the
  // same index for a call.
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
  // The bridge is built once because the JVM behind it also lives for the whole process. Plain JNI
  // takes class names with slashes, unlike the dotted names given to the bridge.
  static void SetUpTestSuite() {
    JNIEnv* env = bridge_test::Env();
    jclass record = env->FindClass("com/redblue/standin/Record");
    jmethodID make = env->GetStaticMethodID(record, "activity", "()Ljava/lang/Object;");
    jobject activity = env->CallStaticObjectMethod(record, make);
    bridge_ = std::make_unique<JniBridge>(bridge_test::EmbeddedJvm(), nullptr, activity);
    // These local references end here, while later tests still ask for the activity, so the bridge
    // cannot lean on the reference it was handed.
    env->DeleteLocalRef(activity);
    env->DeleteLocalRef(record);
  }
  static void TearDownTestSuite() { bridge_.reset(); }

  // Static Java state survives from one test to the next in the shared JVM, so leftover records or
  // answers would otherwise spoil exact comparisons.
  void SetUp() override { Call(kRecord, "reset", {}); }

  // Looks the class up anew for each call and turns a null handle into an exception, so a misspelt
  // class name fails with its name instead of a null dereference.
  static JavaValue Call(const std::string& cls, const std::string& method, const JavaArgs& args,
                        JavaType result = JavaType::Void) {
    auto c = bridge_->FindClass(cls);
    if (!c) throw JavaException("test: no class " + cls);
    return bridge_->CallStatic(*c, method, args, result);
  }
  // Returns the recorded calls, one per line, and leaves the record empty. The argument test
  // depends on that, since it expects just the latest call after each round.
  static std::string Take() { return Call(kRecord, "take", {}, JavaType::String).AsString(); }
  // The key is "Tool." and the method name, and for bytes also the argument, as in
  // "Tool.bytes:data/a.txt". The value is passed as text whatever the result type, so "43" later
  // comes back as the int 43.
  static void Answer(const std::string& method, const std::string& value) {
    Call(kRecord, "setAnswer", {method, value});
  }

  // Builds a proxy that notes its calls in seen and always answers result, by default a null. The
  // handler holds seen by reference, so the Seen must outlive any callback; result is copied into
  // it.
  static std::shared_ptr<JavaProxy> Recording(const std::string& iface, Seen& seen, JavaValue result = {}) {
    return std::make_shared<JavaProxy>(iface, [&seen, result](const std::string& m, const JavaArgs& a) {
      seen.Add(m, a);
      return result;
    });
  }

  static std::unique_ptr<JniBridge> bridge_;
};

// A static data member that is not inline needs this one definition outside the class.
std::unique_ptr<JniBridge> JniBridgeTest::bridge_;

TEST_F(JniBridgeTest, ArgumentsArriveWithTheirJavaTypesAndOrder) {
  auto listener = std::make_shared<JavaProxy>(kListener);
  auto activity = bridge_->CurrentActivity();
  struct Case {
    const char* method;
    JavaArgs args;
    const char* recorded;
  };
  // The C++ type of an argument picks the Java parameter type: 300 goes out as an int, while
  // 5000000000 is spelled as int64 to go out as a long. A bare nullptr and a typed null String
  // both arrive as null. The text with Chinese characters and an emoji checks that characters
  // outside ASCII survive the trip.
  const Case cases[] = {
      {"start", {true, "first", listener}, R"(Tool.start(boolean true, "first", proxy Tool$Listener))"},
      {"mixed",
       {std::int64_t{5000000000}, "USD", 1.5f, 2.25f, "c1", "c2", "c3", "c4", nullptr},
       R"(Tool.mixed(long 5000000000, "USD", float 1.5, float 2.25, "c1", "c2", "c3", "c4", null))"},
      {"texts", {"a", JavaValue::Null(JavaType::String), "7", nullptr}, R"(Tool.texts("a", null, "7", null))"},
      {"takeObject", {nullptr}, "Tool.takeObject(null)"},
      {"delay", {300}, "Tool.delay(int 300)"},
      {"scan",
       {activity, JavaValue::Strings({"/pics/a.jpg", "/pics/b.jpg"}), JavaValue::Strings({"image/jpeg"})},
       "Tool.scan(object Activity, String[/pics/a.jpg, /pics/b.jpg], String[image/jpeg])"},
      {"send", {"反馈：很好 😀", nullptr}, "Tool.send(\"反馈：很好 😀\", null)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    Call(kTool, c.method, c.args);
    EXPECT_EQ(Take(), c.recorded);
  }
}

TEST_F(JniBridgeTest, ResultsComeBackAsTheRequestedType) {
  Answer("Tool.count", "43");
  Answer("Tool.name", "zh-TW");
  Answer("Tool.flag", "true");
  Answer("Tool.time", "4102444800123");  // 2100-01-01: past any 32-bit seconds
  Answer("Tool.check", "-1");
  Answer("Tool.bytes:data/a.txt", "héllo");

  EXPECT_EQ(Call(kTool, "count", {}, JavaType::Int), JavaValue(43));
  EXPECT_EQ(Call(kTool, "name", {}, JavaType::String).AsString(), "zh-TW");
  EXPECT_TRUE(Call(kTool, "flag", {}, JavaType::Bool).AsBool());
  EXPECT_EQ(Call(kTool, "time", {}, JavaType::Long).AsLong(), 4102444800123LL);
  EXPECT_EQ(Call(kTool, "check", {"x"}, JavaType::Int).AsInt(), -1);
  // The accented letter takes two bytes in UTF-8, so this also shows that the array comes back
  // byte for byte and not as characters.
  auto bytes = Call(kTool, "bytes", {"data/a.txt"}, JavaType::Bytes).AsBytes();
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "héllo");

  // No answer was set for this path, so Java returns null, and the value still carries the type
  // that was asked for.
  auto missing = Call(kTool, "bytes", {"data/none.txt"}, JavaType::Bytes);
  EXPECT_TRUE(missing.IsNull());
  EXPECT_EQ(missing.Type(), JavaType::Bytes);
  // A method with a result may be called for its effect alone.
  EXPECT_TRUE(Call(kTool, "count", {}, JavaType::Void).IsNull());
}

TEST_F(JniBridgeTest, FailuresReachTheCaller) {
  // A missing class is reported by a null handle, whereas a missing method throws when it is
  // called.
  EXPECT_EQ(bridge_->FindClass("com.redblue.standin.NoSuchClass"), nullptr);

  struct Case {
    const char* method;
    JavaArgs args;
    JavaType result;
    const char* javaClass;
    const char* text;
  };
  // Lookup needs an exact signature, result type included. The string "300" is not parsed and the
  // long 300 is not narrowed to fit delay(int), and the message spells out the types that were
  // tried.
  const Case cases[] = {
      {"noSuchMethod", {}, JavaType::Void, "java.lang.NoSuchMethodError", "noSuchMethod"},
      {"delay", {"300"}, JavaType::Void, "java.lang.NoSuchMethodError", "delay(String)"},
      {"delay", {std::int64_t{300}}, JavaType::Void, "java.lang.NoSuchMethodError", "delay(long)"},
      {"count", {}, JavaType::String, "java.lang.NoSuchMethodError", "returning String"},
      {"start", {true, "x"}, JavaType::Void, "java.lang.NoSuchMethodError", "start"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      Call(kTool, c.method, c.args, c.result);
      // ADD_FAILURE does not leave the test, so the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const JavaException& e) {
      EXPECT_EQ(e.JavaClass(), c.javaClass);
      EXPECT_THAT(e.what(), HasSubstr(c.text));
    }
  }

  // Arms a single failure: the first call to quiet throws, the second one below succeeds.
  Call(kRecord, "failNext", {"Tool.quiet", "quiet broke"});
  try {
    Call(kTool, "quiet", {});
    ADD_FAILURE() << "no error";
  } catch (const JavaException& e) {
    EXPECT_EQ(e.JavaClass(), "java.lang.IllegalStateException");
    EXPECT_THAT(e.what(), HasSubstr("quiet broke"));
  }
  // The bridge is still usable after a Java exception.
  Call(kTool, "quiet", {});
  EXPECT_EQ(Take(), "Tool.quiet()\nTool.quiet()");
}

TEST_F(JniBridgeTest, HostCallbacksReachOurProxiesOnHostThreads) {
  Seen listener, notice, text, runnable;
  Call(kTool, "start", {true, "first", Recording(kListener, listener)});
  Call(kTool, "fireListener", {true, 1, 2});
  Call(kTool, "fireListener", {false, 0, 1});
  // The last argument of fireListener is a repeat count: 2 and then 1 make three calls. The
  // assertion stops the test here if some are missing, before the indexing below.
  ASSERT_EQ(listener.calls.size(), 3u);
  EXPECT_EQ(listener.calls[0], "done(true, 1)");
  EXPECT_EQ(listener.calls[2], "done(false, 0)");
  for (auto id : listener.threads) EXPECT_NE(id, std::this_thread::get_id());

  // Boxed arguments of a generic interface arrive as their primitive values.
  Call(kTool, "onNotice", {Recording(kNotice, notice)});
  Call(kTool, "fireNotice", {7, "seven", -1});
  EXPECT_THAT(notice.calls, ::testing::ElementsAre(R"(Invoke(7, "seven", -1))"));

  Call(kTool, "onText", {Recording(kText, text)});
  Call(kTool, "fireText", {"/pics/a.jpg"});
  EXPECT_THAT(text.calls, ::testing::ElementsAre(R"(Invoke("/pics/a.jpg"))"));

  Call(kTool, "copy", {"data", "/tmp/x", Recording("java.lang.Runnable", runnable)});
  EXPECT_THAT(runnable.calls, ::testing::ElementsAre("run()"));
}

TEST_F(JniBridgeTest, ProxyResultsGoBackToJava) {
  // The answer depends on the argument, so 4 gives true and 24 gives false, and Java hands the
  // result back as text.
  auto question = std::make_shared<JavaProxy>(
      kQuestion, [](const std::string&, const JavaArgs& a) { return JavaValue(a.at(0).AsInt() == 4); });
  Call(kTool, "onQuestion", {question});
  EXPECT_EQ(Call(kTool, "ask", {4}, JavaType::String).AsString(), "true");
  EXPECT_EQ(Call(kTool, "ask", {24}, JavaType::String).AsString(), "false");

  // A handler that fails raises a Java exception on the host's side instead of crashing.
  auto failing = std::make_shared<JavaProxy>(kQuestion, [](const std::string&, const JavaArgs&) -> JavaValue {
    throw std::runtime_error("handler failed");
  });
  Call(kTool, "onQuestion", {failing});
  EXPECT_TRUE(Call(kTool, "ask", {4}, JavaType::String).IsNull());
}

TEST_F(JniBridgeTest, OneProxyIsOneJavaObject) {
  Seen seen;
  // The same proxy goes to Java through two different methods. Both must deliver the identical
  // object, or Java code that compares or removes listeners by identity would not recognise it.
  auto proxy = Recording(kListener, seen);
  Call(kTool, "send", {"a", proxy});
  Call(kRecord, "keep", {"again", proxy});
  EXPECT_TRUE(Call(kRecord, "sameKept", {"send", "again"}, JavaType::Bool).AsBool());
  // Only a lower bound is checked, because proxies from other tests may still be held in the
  // shared JVM.
  EXPECT_GE(JniBridge::LiveProxyCount(), 1u);

  // Creating the C++ proxy does not check the interface name; the error appears when the proxy is
  // passed to Java.
  auto missingInterface = std::make_shared<JavaProxy>("com.redblue.standin.NoSuchListener");
  EXPECT_THROW(Call(kRecord, "keep", {"x", missingInterface}), JavaException);
}

TEST_F(JniBridgeTest, AnyThreadMayCall) {
  std::atomic<int> done{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) {
    // These threads were not started by Java, and JNI can be used only from an attached thread, so
    // the bridge has to see to that itself. The loop variable is captured by value, since it
    // changes while the threads run.
    threads.emplace_back([&, i] {
      Call(kTool, "delay", {i});
      ++done;
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(done.load(), 4);
  std::string calls = Take();
  // The threads finish in any order, so each line is searched for on its own instead of comparing
  // the whole text.
  for (int i = 0; i < 4; ++i) EXPECT_THAT(calls, HasSubstr("delay(int " + std::to_string(i) + ")"));
}

}  // namespace
}  // namespace engine
