#pragma once
// The Java host interface: call static methods of named Java classes, and hand Java objects
// of ours as implementations of its callback interfaces.
//
// Three backends implement it: JniBridge (a real JVM, as on Android), ScriptedHost (an
// in-process host whose methods are registered by whoever knows the host application) and
// FakeJavaBridge (records calls, for tests).
//
// Threads: FindClass and CallStatic may be called from any thread. A backend may call a
// proxy's Invoke on any thread of its own (host threads, a JVM thread), also while the
// caller is still inside CallStatic, and several calls may run at once. Whatever a proxy does
// that touches the caller's state must be handed over to the main thread by the proxy itself.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/enum_names.h"

namespace engine {

// What a value is on the Java side. Bytes is byte[], Strings is String[]; Object is any
// other reference (a host object, or one of our proxies).
enum class JavaType { Void, Bool, Int, Long, Float, Double, String, Bytes, Strings, Object };

template <>
struct EnumNames<JavaType> {
  static constexpr std::pair<JavaType, std::string_view> values[] = {
      {JavaType::Void, "void"},     {JavaType::Bool, "boolean"},  {JavaType::Int, "int"},
      {JavaType::Long, "long"},     {JavaType::Float, "float"},   {JavaType::Double, "double"},
      {JavaType::String, "String"}, {JavaType::Bytes, "byte[]"},  {JavaType::Strings, "String[]"},
      {JavaType::Object, "Object"}};
};

std::string_view JavaTypeName(JavaType type);

class JavaProxy;
class JavaObject;

// An error raised on the Java side (an exception thrown by a host method, a missing class or
// method) or a value of the wrong kind. It reaches the caller of CallStatic.
class JavaException : public std::runtime_error {
 public:
  explicit JavaException(const std::string& what, std::string javaClass = {})
      : std::runtime_error(what), javaClass_(std::move(javaClass)) {}
  // The Java exception's class ("java.lang.NoSuchMethodError"), empty when not from Java.
  const std::string& JavaClass() const { return javaClass_; }

 private:
  std::string javaClass_;
};

// One Java value: null (of a declared type), a primitive, a text, a byte or text array, or a
// reference. Texts are UTF-8 on our side.
class JavaValue {
 public:
  JavaValue() = default;  // null Object
  JavaValue(std::nullptr_t) {}
  JavaValue(bool v) : type_(JavaType::Bool), value_(v) {}
  JavaValue(std::int32_t v) : type_(JavaType::Int), value_(v) {}
  JavaValue(std::int64_t v) : type_(JavaType::Long), value_(v) {}
  template <class T>
    requires(std::is_same_v<T, long long> && !std::is_same_v<long long, std::int64_t>)
  JavaValue(T v) : JavaValue(static_cast<std::int64_t>(v)) {}
  JavaValue(float v) : type_(JavaType::Float), value_(v) {}
  JavaValue(double v) : type_(JavaType::Double), value_(v) {}
  JavaValue(const char* v) : JavaValue(v ? JavaValue(std::string(v)) : Null(JavaType::String)) {}
  JavaValue(std::string v) : type_(JavaType::String), value_(std::move(v)) {}
  JavaValue(std::string_view v) : JavaValue(std::string(v)) {}
  JavaValue(std::shared_ptr<JavaProxy> proxy);    // null when the pointer is
  JavaValue(std::shared_ptr<JavaObject> object);  // null when the pointer is

  // A null of a declared type (String, Bytes, Strings or Object).
  static JavaValue Null(JavaType type = JavaType::Object);
  // A text that may be absent (null String).
  static JavaValue OptionalString(const std::optional<std::string>& v);
  static JavaValue Bytes(std::vector<std::uint8_t> bytes);
  static JavaValue Strings(std::vector<std::string> texts);

  JavaType Type() const { return type_; }
  bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }

  // Typed reads; a value of another kind raises JavaException. Integers widen (Int to Long)
  // and Float widens to Double, as Java would.
  bool AsBool() const;
  std::int32_t AsInt() const;
  std::int64_t AsLong() const;
  float AsFloat() const;
  double AsDouble() const;
  // A null text reads as "" here; use AsOptionalString to tell the two apart.
  std::string AsString() const;
  std::optional<std::string> AsOptionalString() const;
  std::vector<std::uint8_t> AsBytes() const;  // null reads as empty
  std::vector<std::string> AsStrings() const;  // null reads as empty
  std::shared_ptr<JavaProxy> AsProxy() const;    // null unless a proxy
  std::shared_ptr<JavaObject> AsObject() const;  // null unless a host object

  // A short developer text: "null", "true", "12", "12L", "\"text\"", "byte[3]", "Proxy(iface)".
  std::string Describe() const;

  bool operator==(const JavaValue& o) const;

 private:
  using Storage = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double,
                               std::string, std::vector<std::uint8_t>, std::vector<std::string>,
                               std::shared_ptr<JavaProxy>, std::shared_ptr<JavaObject>>;
  JavaType type_ = JavaType::Object;
  Storage value_;
};

using JavaArgs = std::vector<JavaValue>;

// An object of ours that Java sees as an implementation of the interface named at
// construction ("com.example.host.Tool$Listener"). The backend calls Invoke with the
// Java method's name and its arguments; the result goes back to Java (ignored for void
// methods). Invoke may run on any thread.
class JavaProxy {
 public:
  using Handler = std::function<JavaValue(const std::string& method, const JavaArgs& args)>;

  explicit JavaProxy(std::string interfaceName, Handler handler = {});
  virtual ~JavaProxy();
  JavaProxy(const JavaProxy&) = delete;
  JavaProxy& operator=(const JavaProxy&) = delete;

  // The binary name of the Java interface, '.' between packages and '$' before nested types.
  const std::string& InterfaceName() const { return interfaceName_; }

  virtual JavaValue Invoke(const std::string& method, const JavaArgs& args);

 private:
  std::string interfaceName_;
  Handler handler_;
};

// A reference to an object that lives on the Java side (a host object, the activity). The
// backend that made it is the only one that can take it back.
class JavaObject {
 public:
  virtual ~JavaObject() = default;
  virtual std::string ClassName() const = 0;
};

// A bound Java class. Holding the handle keeps the class bound; dropping it releases it.
class JavaClass {
 public:
  explicit JavaClass(std::string name) : name_(std::move(name)) {}
  virtual ~JavaClass() = default;
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

class JavaBridge {
 public:
  virtual ~JavaBridge() = default;

  // Binds a class by its binary name ("com.example.host.Tool"); null when the
  // host has no such class.
  virtual std::shared_ptr<JavaClass> FindClass(const std::string& className) = 0;

  // Calls a public static method of the class. The method is chosen by its name and by the
  // arguments (nulls fit any reference parameter); `result` is the type the caller expects
  // (Void ignores whatever the method returns). Raises JavaException for a missing method,
  // a result of another type, or an exception thrown on the Java side.
  virtual JavaValue CallStatic(const JavaClass& cls, const std::string& method, const JavaArgs& args,
                               JavaType result) = 0;

  // The host's current activity, null where there is none.
  virtual JavaValue CurrentActivity() = 0;

  // The process-wide backend, chosen by the application at start-up (null until then).
  static void SetCurrent(std::shared_ptr<JavaBridge> bridge);
  static std::shared_ptr<JavaBridge> Current();
};

}  // namespace engine
