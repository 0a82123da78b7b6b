/*
 * A scripted JavaBridge that records static calls and answers them from tables set beforehand. A
 * call is noted first, then an error set for its method is thrown, otherwise its answer is run,
 * otherwise a default for the result type is returned. Recorded calls keep their arguments, so a
 * listener passed in can be fetched with LastProxy and fired from another thread with
 * FireOnHostThread. One mutex guards the tables and the record.
 */
#include "engine/bridge/fake_java_bridge.h"

#include <exception>

namespace engine {

namespace {
class FakeClass : public JavaClass {
 public:
  using JavaClass::JavaClass;
};

// Zero or false for primitives, which cannot be null, and a null of the asked type for the rest.
JavaValue DefaultOf(JavaType type) {
  switch (type) {
    case JavaType::Void: return {};
    case JavaType::Bool: return JavaValue(false);
    case JavaType::Int: return JavaValue(0);
    case JavaType::Long: return JavaValue(std::int64_t{0});
    case JavaType::Float: return JavaValue(0.0f);
    case JavaType::Double: return JavaValue(0.0);
    default: return JavaValue::Null(type);
  }
}
}  // namespace

std::shared_ptr<JavaClass> FakeJavaBridge::FindClass(const std::string& className) {
  std::lock_guard lock(mutex_);
  if (missing_.count(className)) return nullptr;
  // Counts successful lookups only; a class marked missing has returned already.
  ++binds_[className];
  return std::make_shared<FakeClass>(className);
}

JavaValue FakeJavaBridge::CallStatic(const JavaClass& cls, const std::string& method, const JavaArgs& args,
                                     JavaType result) {
  Answer answer;
  {
    std::lock_guard lock(mutex_);
    // Recorded before errors and answers are looked up, so calls that throw appear in the record
    // too.
    calls_.push_back({cls.Name(), method, args, result, std::this_thread::get_id()});
    auto key = Key(cls.Name(), method);
    if (auto e = errors_.find(key); e != errors_.end()) throw e->second;
    if (auto a = answers_.find(key); a != answers_.end()) answer = a->second;
  }
  if (!answer) return DefaultOf(result);
  // Runs on a copy and without the lock, so an answer may itself use this bridge.
  JavaValue value = answer(args);
  if (result == JavaType::Void) return {};
  // Primitive results need the exact type: an Int answer to a call expecting a Long throws. For
  // other results a null of whatever type passes.
  if (value.Type() != result && !(value.IsNull() && result != JavaType::Bool && result != JavaType::Int &&
                                  result != JavaType::Long && result != JavaType::Float &&
                                  result != JavaType::Double)) {
    throw JavaException(cls.Name() + "." + method + " answers " + value.Describe() + ", not a " +
                            std::string(JavaTypeName(result)),
                        "java.lang.NoSuchMethodError");
  }
  return value;
}

JavaValue FakeJavaBridge::CurrentActivity() {
  std::lock_guard lock(mutex_);
  return activity_;
}

void FakeJavaBridge::SetClassMissing(const std::string& className, bool missing) {
  std::lock_guard lock(mutex_);
  if (missing) {
    missing_.insert(className);
  } else {
    missing_.erase(className);
  }
}

int FakeJavaBridge::BindCount(const std::string& className) const {
  std::lock_guard lock(mutex_);
  auto it = binds_.find(className);
  return it == binds_.end() ? 0 : it->second;
}

void FakeJavaBridge::SetResult(const std::string& className, const std::string& method, JavaValue value) {
  SetAnswer(className, method, [value](const JavaArgs&) { return value; });
}

void FakeJavaBridge::SetAnswer(const std::string& className, const std::string& method, Answer answer) {
  std::lock_guard lock(mutex_);
  answers_[Key(className, method)] = std::move(answer);
}

void FakeJavaBridge::SetError(const std::string& className, const std::string& method, const JavaException& error) {
  std::lock_guard lock(mutex_);
  // Unlike operator[], insert_or_assign needs no default-constructed JavaException.
  errors_.insert_or_assign(Key(className, method), error);
}

void FakeJavaBridge::SetActivity(JavaValue activity) {
  std::lock_guard lock(mutex_);
  activity_ = std::move(activity);
}

std::vector<FakeJavaCall> FakeJavaBridge::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::vector<FakeJavaCall> FakeJavaBridge::CallsOf(const std::string& className, const std::string& method) const {
  std::lock_guard lock(mutex_);
  std::vector<FakeJavaCall> out;
  for (const auto& c : calls_) {
    if (c.className == className && c.method == method) out.push_back(c);
  }
  return out;
}

void FakeJavaBridge::ClearCalls() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}

std::shared_ptr<JavaProxy> FakeJavaBridge::LastProxy(const std::string& className, const std::string& method) const {
  std::lock_guard lock(mutex_);
  // Searches from the newest call back; a matching call without a proxy is passed over in favour
  // of an older one.
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
    if (it->className != className || it->method != method) continue;
    for (const auto& a : it->args) {
      if (auto p = a.AsProxy()) return p;
    }
  }
  return nullptr;
}

// Invokes the proxy on a fresh thread and waits for it, so the callback sees a thread other than
// the caller's. The join makes it sound to capture locals by reference.
JavaValue FakeJavaBridge::FireOnHostThread(const std::shared_ptr<JavaProxy>& proxy, const std::string& method,
                                           const JavaArgs& args) {
  JavaValue result;
  std::exception_ptr error;
  std::thread host([&] {
    try {
      result = proxy->Invoke(method, args);
    } catch (...) {
      // An exception leaving a thread's function would end the process, so it is carried over and
      // rethrown to the caller.
      error = std::current_exception();
    }
  });
  host.join();
  if (error) std::rethrow_exception(error);
  return result;
}

}  // namespace engine
