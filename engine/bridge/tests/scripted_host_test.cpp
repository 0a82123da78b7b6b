/*
 * Tests a host simulated in C++: methods are registered with a signature and a handler, and calls
 * that do not match are refused as Java would refuse them. Work and listener callbacks run on the
 * host's own thread, through Post, CallBack and CallBackAndWait. WaitIdle is the point after which
 * a test may look at the effects. The host also writes an event log, whose time comes from the
 * clock in the options. Each test gets its own directory and host.
 */
#include "engine/bridge/scripted_host.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

#include "engine/base/file_text.h"
#include "engine/bridge/fake_java_bridge.h"
#include "engine/log/log_store.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using T = JavaType;

constexpr const char* kTool = "com.example.host.Tool";
constexpr const char* kListener = "com.example.host.Tool$Listener";
// 2040-01-01T00:00:00Z in milliseconds: past the 32-bit seconds of 2038.
constexpr std::int64_t k2040 = 2208988800000LL;

class ScriptedHostTest : public ::testing::Test {
 protected:
  // The process id and test name keep parallel runs apart, and leftovers are removed first because
  // the host appends to an existing log. The fixed clock makes the log's timestamps exact.
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("scripted-host-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    options_.writablePath = root_;
    options_.nowMs = [] { return k2040; };
    host_ = std::make_unique<ScriptedHost>(options_);
  }
  void TearDown() override {
    // The host goes first, so that nothing is still using the log when its directory is deleted.
    host_.reset();
    std::filesystem::remove_all(root_);
  }

  JavaValue Call(const std::string& method, const JavaArgs& args, JavaType result = T::Void) {
    auto c = host_->FindClass(kTool);
    if (!c) throw JavaException("no class");
    return host_->CallStatic(*c, method, args, result);
  }

  // Waits for the host to go idle before reading, so earlier events are in the file. A log that
  // cannot be read counts as empty text.
  std::string Events() {
    host_->WaitIdle();
    return engine::ReadFileText(host_->EventLogPath()).value_or("");
  }

  std::filesystem::path root_;
  ScriptedHostOptions options_;
  std::unique_ptr<ScriptedHost> host_;
};

TEST_F(ScriptedHostTest, RegisteredMethodsAnswerAndAllElseIsNoSuchMethod) {
  host_->Register(kTool, "sum", {{T::Int}, {T::Long}}, T::Long,
                  [](const JavaArgs& a) { return JavaValue(a[0].AsInt() + a[1].AsLong()); });
  // A second entry in a parameter restricts it to proxies of that interface; a plain Object takes
  // other objects too, such as the activity.
  host_->Register(kTool, "listen", {{T::String}, {T::Object, kListener}, {T::Object}}, T::Void,
                  [](const JavaArgs&) { return JavaValue(); });
  host_->Register("com.example.host.Tool.Inner", "deep", {}, T::Void, [](const JavaArgs&) { return JavaValue(); });

  // 2 + 5000000000 = 5000000002, which would not fit an int, so both the argument and the result
  // really travel as longs.
  EXPECT_EQ(Call("sum", {2, std::int64_t{5000000000}}, T::Long).AsLong(), 5000000002LL);
  EXPECT_TRUE(Call("sum", {2, std::int64_t{3}}, T::Void).IsNull());  // called for its effect alone
  // Nulls fit reference parameters; a proxy must be of the named interface.
  EXPECT_NO_THROW(Call("listen", {JavaValue::Null(T::String), nullptr, nullptr}));
  EXPECT_NO_THROW(Call("listen", {"a", std::make_shared<JavaProxy>(kListener), host_->CurrentActivity()}));

  // A class exists here only because a method was registered under its full name.
  EXPECT_EQ(host_->FindClass("com.example.host.Nothing"), nullptr);
  EXPECT_EQ(host_->FindClass("com.example.host"), nullptr);  // a package is no class
  EXPECT_NE(host_->FindClass("com.example.host.Tool.Inner"), nullptr);

  struct Case {
    const char* what;
    const char* method;
    JavaArgs args;
    JavaType result;
  };
  // Matching is strict: in the "wrong primitive" case 3 is an int and is not widened to the long
  // parameter, although reading an int value as a long is allowed. All these cases end in the same
  // error class, with the method's name in the message.
  const Case cases[] = {
      {"unknown method", "nothing", {}, T::Void},
      {"too few arguments", "sum", {2}, T::Long},
      {"wrong primitive", "sum", {2, 3}, T::Long},
      {"text for a number", "sum", {"2", std::int64_t{3}}, T::Long},
      {"other result type", "sum", {2, std::int64_t{3}}, T::Int},
      {"proxy of another interface", "listen", {"a", std::make_shared<JavaProxy>("x.Other"), nullptr}, T::Void},
      {"number for a text", "listen", {1, nullptr, nullptr}, T::Void},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      Call(c.method, c.args, c.result);
      ADD_FAILURE() << "no error";
    } catch (const JavaException& e) {
      EXPECT_EQ(e.JavaClass(), "java.lang.NoSuchMethodError");
      EXPECT_THAT(e.what(), HasSubstr(c.method));
    }
  }

  // A class handle of another bridge is refused; a registration without a handler is misuse.
  FakeJavaBridge other;
  // The other bridge has a class of the same name, so it is the handle's origin that gets it
  // refused.
  EXPECT_THROW(host_->CallStatic(*other.FindClass(kTool), "sum", {2, std::int64_t{3}}, T::Long), JavaException);
  EXPECT_THROW(host_->Register(kTool, "none", {}, T::Void, nullptr), std::invalid_argument);

  // Registering a name again replaces the method.
  host_->Register(kTool, "sum", {}, T::Long, [](const JavaArgs&) { return JavaValue(std::int64_t{7}); });
  EXPECT_EQ(Call("sum", {}, T::Long).AsLong(), 7);
}

TEST_F(ScriptedHostTest, PostedWorkAndCallbacksRunOnTheHostThread) {
  std::mutex mutex;
  std::vector<std::string> order;
  std::vector<std::thread::id> threads;
  // Keeps the text and the thread in step under one lock, so the order and the thread can both be
  // checked at the end.
  auto note = [&](const std::string& what) {
    std::lock_guard lock(mutex);
    order.push_back(what);
    threads.push_back(std::this_thread::get_id());
  };
  // Answers twice its argument, so ask with 4 gives 8 and with 5 gives 10.
  auto listener = std::make_shared<JavaProxy>(kListener, [&](const std::string& m, const JavaArgs& a) {
    note(m + " " + a.at(0).Describe());
    return JavaValue(a.at(0).AsInt() * 2);
  });
  auto failing = std::make_shared<JavaProxy>(kListener, [](const std::string&, const JavaArgs&) -> JavaValue {
    throw std::runtime_error("listener broke");
  });

  // This task yields "first", "done 2", "ask 4" and "inline answer 8". That "done 2" precedes "ask
  // 4" shows that CallBack, too, runs the listener at once when already on the host thread. The
  // failing listener leaves no note.
  ASSERT_TRUE(host_->Post([&] {
    note("first");
    host_->CallBack(JavaValue(failing), "done", {1});  // logged; the task goes on
    host_->CallBack(JavaValue(listener), "done", {2});
    host_->CallBack(JavaValue(), "done", {3});  // no listener: nothing
    // On the host thread the answer comes at once instead of waiting for itself.
    note("inline answer " + host_->CallBackAndWait(JavaValue(listener), "ask", {4}).Describe());
  }));
  // WaitIdle waits for delayed work too.
  ASSERT_TRUE(host_->Post([&] { note("later"); }, std::chrono::milliseconds(30)));
  host_->WaitIdle();
  // From the test thread the call blocks until the host thread has run the listener and its answer
  // is back.
  EXPECT_EQ(host_->CallBackAndWait(JavaValue(listener), "ask", {5}), JavaValue(10));
  // A listener that throws and a missing listener both give null, so a caller cannot tell them
  // apart by the answer.
  EXPECT_TRUE(host_->CallBackAndWait(JavaValue(failing), "ask", {5}).IsNull());
  EXPECT_TRUE(host_->CallBackAndWait(JavaValue(), "ask", {5}).IsNull());

  EXPECT_THAT(order, ElementsAre("first", "done 2", "ask 4", "inline answer 8", "later", "ask 5"));
  for (auto id : threads) EXPECT_NE(id, std::this_thread::get_id());
  auto recent = LogStore::Instance().Recent();
  // The log store is shared by the whole process and may hold other entries, so any match will do.
  // The message names the interface, the method and the exception's text.
  EXPECT_TRUE(std::any_of(recent.begin(), recent.end(), [](const LogEntry& e) {
    return e.message.find("com.example.host.Tool$Listener.done failed: listener broke") != std::string::npos;
  }));
}

TEST_F(ScriptedHostTest, ShutdownDropsWhatIsQueuedAndRefusesMore) {
  std::atomic<bool> ran{false};
  // The delay of an hour means the task can vanish only by being dropped; if WaitIdle still waited
  // for it, the test would hang.
  ASSERT_TRUE(host_->Post([&] { ran = true; }, std::chrono::hours(1)));
  host_->Shutdown();
  host_->WaitIdle();
  EXPECT_FALSE(ran.load());
  EXPECT_FALSE(host_->Post([&] { ran = true; }));
  auto listener = std::make_shared<JavaProxy>(kListener, [](const std::string&, const JavaArgs&) {
    return JavaValue(true);
  });
  // The listener would have answered true, so the null shows that it was not run, and that the
  // wait ends even though no host thread will serve it.
  EXPECT_TRUE(host_->CallBackAndWait(JavaValue(listener), "ask", {}).IsNull());
  EXPECT_FALSE(ran.load());
}

TEST_F(ScriptedHostTest, TheEventLogIsStampedMaskedAndTheOwnersAlone) {
  const std::string secret = "pw-Zr81-kk30";
  LogStore::Instance().AddSecret(secret);
  host_->Event("login with " + secret + " done");
  host_->Event("second line");
  // The secret is forgotten before the log is read, so the masking has to be done when the event
  // is recorded, not on reading.
  LogStore::Instance().RemoveSecret(secret);
  std::string events = Events();
  EXPECT_EQ(events, "2040-01-01T00:00:00.000Z login with *** done\n2040-01-01T00:00:00.000Z second line\n");
  EXPECT_THAT(events, Not(HasSubstr(secret)));
  EXPECT_EQ(host_->EventLogPath(), root_ / "host-events.log");

  struct stat st{};
  ASSERT_EQ(::stat(host_->EventLogPath().c_str(), &st), 0);
  // The mask strips the file type bits and leaves the permissions: read and write for the owner,
  // nothing for group or others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // A log left wider open by an older run is narrowed, and appended to.
  host_.reset();
  std::filesystem::permissions(root_ / "host-events.log", std::filesystem::perms(0644));
  host_ = std::make_unique<ScriptedHost>(options_);
  host_->Event("third line");
  ASSERT_EQ(::stat(host_->EventLogPath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_THAT(Events(), HasSubstr("second line\n2040-01-01T00:00:00.000Z third line\n"));
}

}  // namespace
}  // namespace engine
