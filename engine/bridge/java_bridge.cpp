/*
 * Implements the value type that crosses between C++ and Java, the default proxy behaviour and the
 * process-wide choice of backend. A value pairs a declared type with a variant. The typed reads
 * look at the variant, and a wrong kind ends in WrongKind, which raises a JavaException. An empty
 * variant means null whatever the declared type. The current backend sits in the host state behind
 * a mutex, and Current hands out shared ownership of it.
 */
#include "engine/bridge/java_bridge.h"

#include <mutex>
#include <utility>

#include "engine/base/host_state.h"

namespace engine {

std::string_view JavaTypeName(JavaType type) { return EnumName(type, "?"); }

// A null pointer leaves the variant empty, so IsNull holds and Describe can dereference a stored
// proxy without a check. The object constructor below keeps the same rule.
JavaValue::JavaValue(std::shared_ptr<JavaProxy> proxy) {
  if (proxy) value_ = std::move(proxy);
}

JavaValue::JavaValue(std::shared_ptr<JavaObject> object) {
  if (object) value_ = std::move(object);
}

// Primitives and void have no null in Java, so asking for one raises: Null(JavaType::Int) fails
// with "a int cannot be null".
JavaValue JavaValue::Null(JavaType type) {
  JavaValue v;
  switch (type) {
    case JavaType::String:
    case JavaType::Bytes:
    case JavaType::Strings:
    case JavaType::Object:
      v.type_ = type;
      return v;
    default:
      throw JavaException("a " + std::string(JavaTypeName(type)) + " cannot be null");
  }
}

JavaValue JavaValue::OptionalString(const std::optional<std::string>& v) {
  return v ? JavaValue(*v) : Null(JavaType::String);
}

// type_ and value_ are set as a pair; the backends switch on Type() and then read the variant, so
// the two must agree.
JavaValue JavaValue::Bytes(std::vector<std::uint8_t> bytes) {
  JavaValue v;
  v.type_ = JavaType::Bytes;
  v.value_ = std::move(bytes);
  return v;
}

JavaValue JavaValue::Strings(std::vector<std::string> texts) {
  JavaValue v;
  v.type_ = JavaType::Strings;
  v.value_ = std::move(texts);
  return v;
}

namespace {
// Being noreturn lets the typed reads end without a return value. AsInt on the text "a" raises:
// expected a Java int, got "a".
[[noreturn]] void WrongKind(const JavaValue& v, JavaType wanted) {
  throw JavaException("expected a Java " + std::string(JavaTypeName(wanted)) + ", got " + v.Describe());
}
}  // namespace

bool JavaValue::AsBool() const {
  if (auto* b = std::get_if<bool>(&value_)) return *b;
  WrongKind(*this, JavaType::Bool);
}

std::int32_t JavaValue::AsInt() const {
  if (auto* i = std::get_if<std::int32_t>(&value_)) return *i;
  WrongKind(*this, JavaType::Int);
}

// An Int widens to Long here, but AsInt refuses a Long, as narrowing could lose bits.
std::int64_t JavaValue::AsLong() const {
  if (auto* l = std::get_if<std::int64_t>(&value_)) return *l;
  if (auto* i = std::get_if<std::int32_t>(&value_)) return *i;
  WrongKind(*this, JavaType::Long);
}

float JavaValue::AsFloat() const {
  if (auto* f = std::get_if<float>(&value_)) return *f;
  WrongKind(*this, JavaType::Float);
}

double JavaValue::AsDouble() const {
  if (auto* d = std::get_if<double>(&value_)) return *d;
  if (auto* f = std::get_if<float>(&value_)) return *f;
  WrongKind(*this, JavaType::Double);
}

// Only null becomes ""; a value of another kind still raises, through AsOptionalString.
std::string JavaValue::AsString() const {
  auto v = AsOptionalString();
  return v ? *v : std::string();
}

std::optional<std::string> JavaValue::AsOptionalString() const {
  if (auto* s = std::get_if<std::string>(&value_)) return *s;
  if (IsNull()) return std::nullopt;
  WrongKind(*this, JavaType::String);
}

// The null test ignores the declared type, so even a null String reads as empty bytes.
std::vector<std::uint8_t> JavaValue::AsBytes() const {
  if (auto* b = std::get_if<std::vector<std::uint8_t>>(&value_)) return *b;
  if (IsNull()) return {};
  WrongKind(*this, JavaType::Bytes);
}

std::vector<std::string> JavaValue::AsStrings() const {
  if (auto* s = std::get_if<std::vector<std::string>>(&value_)) return *s;
  if (IsNull()) return {};
  WrongKind(*this, JavaType::Strings);
}

// Unlike the reads above this does not raise on another kind; callers use it to probe what a
// reference holds.
std::shared_ptr<JavaProxy> JavaValue::AsProxy() const {
  if (auto* p = std::get_if<std::shared_ptr<JavaProxy>>(&value_)) return *p;
  return nullptr;
}

std::shared_ptr<JavaObject> JavaValue::AsObject() const {
  if (auto* o = std::get_if<std::shared_ptr<JavaObject>>(&value_)) return *o;
  return nullptr;
}

// Arrays show their length instead of their contents. The visitor needs an overload for each kind
// in the variant.
std::string JavaValue::Describe() const {
  struct Visitor {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(std::int32_t i) const { return std::to_string(i); }
    std::string operator()(std::int64_t l) const { return std::to_string(l) + "L"; }
    std::string operator()(float f) const { return std::to_string(f) + "f"; }
    std::string operator()(double d) const { return std::to_string(d); }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(const std::vector<std::uint8_t>& b) const {
      return "byte[" + std::to_string(b.size()) + "]";
    }
    std::string operator()(const std::vector<std::string>& s) const {
      return "String[" + std::to_string(s.size()) + "]";
    }
    std::string operator()(const std::shared_ptr<JavaProxy>& p) const {
      return "Proxy(" + p->InterfaceName() + ")";
    }
    std::string operator()(const std::shared_ptr<JavaObject>& o) const {
      return "Object(" + o->ClassName() + ")";
    }
  };
  return std::visit(Visitor{}, value_);
}

// Nulls are equal whatever their declared types. Otherwise the types must match, so Int 5 differs
// from Long 5, and references compare by pointer identity.
bool JavaValue::operator==(const JavaValue& o) const {
  if (IsNull() || o.IsNull()) return IsNull() && o.IsNull();
  return type_ == o.type_ && value_ == o.value_;
}

JavaProxy::JavaProxy(std::string interfaceName, Handler handler)
    : interfaceName_(std::move(interfaceName)), handler_(std::move(handler)) {}

JavaProxy::~JavaProxy() = default;

// Without a handler each call answers null; a subclass may override this instead of passing one.
JavaValue JavaProxy::Invoke(const std::string& method, const JavaArgs& args) {
  if (handler_) return handler_(method, args);
  return {};
}

namespace {
struct CurrentBridge {
  std::mutex mutex;
  std::shared_ptr<JavaBridge> bridge;
};
std::mutex& CurrentMutex() { return HostState::Get().Of<CurrentBridge>().mutex; }
std::shared_ptr<JavaBridge>& CurrentSlot() { return HostState::Get().Of<CurrentBridge>().bridge; }
}  // namespace

void JavaBridge::SetCurrent(std::shared_ptr<JavaBridge> bridge) {
  std::lock_guard lock(CurrentMutex());
  CurrentSlot() = std::move(bridge);
}

// The copy is made under the lock and keeps the backend alive for the caller, even if SetCurrent
// replaces it meanwhile.
std::shared_ptr<JavaBridge> JavaBridge::Current() {
  std::lock_guard lock(CurrentMutex());
  return CurrentSlot();
}

}  // namespace engine
