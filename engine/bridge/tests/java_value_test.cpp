/*
 * Pins down the value type that carries arguments and results across the bridge. A value keeps the
 * Java type it was built with, even when null, and typed reads either match that type, widen it or
 * throw. A proxy is a value of type Object whose calls end in a C++ handler.
 */
#include "engine/bridge/java_bridge.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(JavaValueTest, KindsAndTypedReads) {
  EXPECT_EQ(JavaValue(7).Type(), JavaType::Int);
  EXPECT_EQ(JavaValue(std::int64_t{7}).Type(), JavaType::Long);
  EXPECT_EQ(JavaValue(7LL).Type(), JavaType::Long);
  EXPECT_EQ(JavaValue(1.5f).Type(), JavaType::Float);
  EXPECT_EQ(JavaValue(1.5).Type(), JavaType::Double);
  EXPECT_EQ(JavaValue("text").Type(), JavaType::String);
  EXPECT_EQ(JavaValue(true).Type(), JavaType::Bool);

  // Java widens int to long and float to double; nothing narrows.
  EXPECT_EQ(JavaValue(7).AsLong(), 7);
  EXPECT_EQ(JavaValue(1.5f).AsDouble(), 1.5);
  // The type decides and not the number: 7 would fit an int, but a long is still refused.
  EXPECT_THROW(JavaValue(std::int64_t{7}).AsInt(), JavaException);
  EXPECT_THROW(JavaValue("7").AsInt(), JavaException);
  EXPECT_THROW(JavaValue(1).AsBool(), JavaException);
  EXPECT_THROW(JavaValue(true).AsString(), JavaException);
}

TEST(JavaValueTest, NullsKeepTheirDeclaredType) {
  JavaValue none = JavaValue::OptionalString(std::nullopt);
  EXPECT_TRUE(none.IsNull());
  EXPECT_EQ(none.Type(), JavaType::String);
  // AsString turns null into empty text, so a caller that must tell the two apart needs
  // AsOptionalString.
  EXPECT_EQ(none.AsString(), "");
  EXPECT_EQ(none.AsOptionalString(), std::nullopt);
  // The cast picks the C string constructor, and a null pointer there gives a null String instead
  // of being read as text.
  EXPECT_EQ(JavaValue(static_cast<const char*>(nullptr)).Type(), JavaType::String);
  EXPECT_TRUE(JavaValue(std::shared_ptr<JavaProxy>()).IsNull());
  EXPECT_TRUE(JavaValue::Null(JavaType::Bytes).AsBytes().empty());
  // Java primitives have no null, so asking for one throws at once.
  EXPECT_THROW(JavaValue::Null(JavaType::Int), JavaException);
  EXPECT_EQ(JavaValue(), JavaValue::Null(JavaType::String));
  // Both read as "" through AsString, yet they compare unequal.
  EXPECT_NE(JavaValue(""), JavaValue::Null(JavaType::String));
}

TEST(JavaValueTest, ProxiesForwardToTheirHandler) {
  auto proxy = std::make_shared<JavaProxy>("com.redblue.standin.Tool$Question",
                                           [](const std::string& m, const JavaArgs& a) {
                                             return JavaValue(m + ":" + std::to_string(a.at(0).AsInt()));
                                           });
  JavaValue v(proxy);
  EXPECT_EQ(v.Type(), JavaType::Object);
  EXPECT_EQ(v.AsProxy(), proxy);
  EXPECT_EQ(v.Describe(), "Proxy(com.redblue.standin.Tool$Question)");
  EXPECT_EQ(proxy->Invoke("Invoke", {4}).AsString(), "Invoke:4");
  // Without a handler a proxy answers null.
  EXPECT_TRUE(JavaProxy("java.lang.Runnable").Invoke("run", {}).IsNull());
}

}  // namespace
}  // namespace engine
