/*
 * Tests the in-memory fake that stands in for a Java host. A test finds a class handle, makes
 * static calls through it and then reads the recorded calls back. Results, answers, errors and
 * missing classes are set per class name beforehand. In the callback test the roles turn round:
 * the proxy passed as an argument is fetched from the record and fired on another thread.
 */
#include "engine/bridge/fake_java_bridge.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr const char* kTool = "com.redblue.standin.Tool";

TEST(FakeJavaBridgeTest, RecordsEveryCallAndAnswersAsConfigured) {
  FakeJavaBridge fake;
  auto cls = fake.FindClass(kTool);
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(fake.BindCount(kTool), 1);

  // Unconfigured methods answer the zero of the requested type.
  EXPECT_EQ(fake.CallStatic(*cls, "time", {}, JavaType::Long).AsLong(), 0);
  EXPECT_TRUE(fake.CallStatic(*cls, "name", {}, JavaType::String).IsNull());

  fake.SetResult(kTool, "name", JavaValue("{}"));
  // An answer is computed from the arguments of the call, whereas SetResult above hands back a
  // fixed value.
  fake.SetAnswer(kTool, "echo", [](const JavaArgs& a) { return a.at(0); });
  EXPECT_EQ(fake.CallStatic(*cls, "name", {}, JavaType::String).AsString(), "{}");
  EXPECT_EQ(fake.CallStatic(*cls, "echo", {42}, JavaType::Int).AsInt(), 42);
  // An answer of another type than the caller expects fails as a host would.
  EXPECT_THROW(fake.CallStatic(*cls, "echo", {42}, JavaType::String), JavaException);

  auto calls = fake.CallsOf(kTool, "echo");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].args, JavaArgs{42});
  EXPECT_EQ(calls[0].result, JavaType::Int);
  EXPECT_EQ(calls[0].thread, std::this_thread::get_id());
  // Two calls to "name", two to "echo" and one to "time" make five. The "echo" that threw counts
  // too, because recording does not depend on the outcome.
  EXPECT_EQ(fake.Calls().size(), 5u);
  fake.ClearCalls();
  EXPECT_TRUE(fake.Calls().empty());
}

TEST(FakeJavaBridgeTest, MissingClassesAndHostErrors) {
  FakeJavaBridge fake;
  fake.SetClassMissing(kTool);
  EXPECT_EQ(fake.FindClass(kTool), nullptr);
  // A lookup that finds nothing is not counted as a bind.
  EXPECT_EQ(fake.BindCount(kTool), 0);
  fake.SetClassMissing(kTool, false);
  auto cls = fake.FindClass(kTool);
  fake.SetError(kTool, "send", JavaException("boom", "java.lang.IllegalStateException"));
  try {
    fake.CallStatic(*cls, "send", {"x", nullptr}, JavaType::Void);
    ADD_FAILURE();
  } catch (const JavaException& e) {
    EXPECT_EQ(e.JavaClass(), "java.lang.IllegalStateException");
  }
  EXPECT_EQ(fake.CallsOf(kTool, "send").size(), 1u);  // recorded all the same
}

TEST(FakeJavaBridgeTest, TheTestPlaysTheHostCallingBack) {
  FakeJavaBridge fake;
  std::thread::id seenOn;
  JavaArgs seen;
  auto listener = std::make_shared<JavaProxy>("x.Listener", [&](const std::string&, const JavaArgs& a) {
    seenOn = std::this_thread::get_id();
    seen = a;
    return JavaValue(true);
  });
  auto cls = fake.FindClass(kTool);
  fake.CallStatic(*cls, "start", {true, "first", listener}, JavaType::Void);
  auto kept = fake.LastProxy(kTool, "start");
  ASSERT_EQ(kept, listener);
  EXPECT_EQ(fake.LastProxy(kTool, "send"), nullptr);
  EXPECT_TRUE(FakeJavaBridge::FireOnHostThread(kept, "done", {true, 1}).AsBool());
  // The handler's answer has already come back, so seenOn and seen are set and can be read without
  // a lock.
  EXPECT_NE(seenOn, std::this_thread::get_id());
  EXPECT_EQ(seen, (JavaArgs{true, 1}));
}

}  // namespace
}  // namespace engine
