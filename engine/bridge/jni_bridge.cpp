/*
 * Calls static Java methods through JNI and lets Java call back into C++ proxies. The constructor
 * caches the classes and method ids in a shared State, which handles and proxy entries keep alive.
 * A static call picks an overload by reflection, caches it on the class handle, converts the
 * arguments, calls, and converts the result back. A proxy goes to Java as an object carrying a
 * numeric id; InvokeNative looks that id up in a process-wide registry, and ReleaseNative drops
 * the entry. Java exceptions become JavaException on our side, and C++ exceptions leaving a proxy
 * become Java RuntimeExceptions.
 */
#include "engine/bridge/jni_bridge.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/utf.h"

namespace engine {
namespace jni_detail {

namespace {

constexpr const char* kHandlerClass = "com.redblue.bridge.NativeProxyHandler";

// Detaches, when the thread ends, a thread that this backend attached.
struct ThreadDetacher {
  // Stays null on threads that the JVM or other code attached, so those are not detached from
  // here. A thread that is attached through JNI must be detached before it ends.
  JavaVM* vm = nullptr;
  ~ThreadDetacher() {
    if (vm) vm->DetachCurrentThread();
  }
};
thread_local ThreadDetacher t_detacher;

// Strings cross as UTF-16, because the UTF functions of JNI use a modified UTF-8 that encodes
// embedded zeros and characters beyond U+FFFF differently. Replace mode is what allows the result
// to be dereferenced unchecked, here and in ToUtf8.
std::u16string ToUtf16(const std::string& text) { return *Utf8ToUtf16(text, BadUnicode::Replace); }

std::string ToUtf8(const jchar* chars, jsize count) {
  return *Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(chars), static_cast<std::size_t>(count)),
                      BadUnicode::Replace);
}

// Frees the local references made while it lives.
class LocalFrame {
 public:
  LocalFrame(JNIEnv* env, jint capacity) : env_(env) { env_->PushLocalFrame(capacity); }
  ~LocalFrame() {
    if (env_) env_->PopLocalFrame(nullptr);
  }
  // Leaves the frame keeping `result` (as a new local reference in the outer frame).
  jobject Pop(jobject result) {
    // Clearing env_ first keeps the destructor from popping a second frame, which would belong to
    // the caller.
    JNIEnv* env = std::exchange(env_, nullptr);
    return env->PopLocalFrame(result);
  }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;

 private:
  JNIEnv* env_;
};

}  // namespace

// What the backend keeps of the JVM: cached classes and method ids. Shared by the bridge,
// its class and object handles and the proxies Java holds, so that each can outlive the
// bridge.
struct State : std::enable_shared_from_this<State> {
  // The JavaVM pointer is good on any thread, while a JNIEnv belongs to one thread. That is why
  // the env is asked for through Env() and not kept here.
  JavaVM* vm = nullptr;
  jobject loader = nullptr;  // global
  jobject activity = nullptr;  // global
  jmethodID loadClass = nullptr;

  jclass classClass = nullptr, objectClass = nullptr, stringClass = nullptr, bytesClass = nullptr,
         stringsClass = nullptr, methodClass = nullptr, throwableClass = nullptr,
         runtimeExceptionClass = nullptr, booleanClass = nullptr, integerClass = nullptr,
         longClass = nullptr, floatClass = nullptr, doubleClass = nullptr, shortClass = nullptr,
         byteClass = nullptr, characterClass = nullptr, handlerClass = nullptr;
  // The classes of the primitive types themselves, such as int.class, which differ from the box
  // classes above. Overload matching compares parameter and return types with them.
  jclass primBoolean = nullptr, primInt = nullptr, primLong = nullptr, primFloat = nullptr,
         primDouble = nullptr, primVoid = nullptr;

  jmethodID getMethods = nullptr, isPrimitive = nullptr, getClassName = nullptr, methodName = nullptr,
            methodModifiers = nullptr, methodParams = nullptr, methodReturn = nullptr,
            objectGetClass = nullptr, throwableToString = nullptr;
  // The valueOf ids box a primitive on its way to Java as an object; the xxxValue ids below unbox
  // one coming back.
  jmethodID booleanValueOf = nullptr, integerValueOf = nullptr, longValueOf = nullptr,
            floatValueOf = nullptr, doubleValueOf = nullptr;
  jmethodID booleanValue = nullptr, intValue = nullptr, longValue = nullptr, floatValue = nullptr,
            doubleValue = nullptr, shortValue = nullptr, byteValue = nullptr, charValue = nullptr;
  jmethodID createProxy = nullptr;

  // Returns the env of the calling thread and attaches the thread when the JVM does not know it
  // yet. The attachment lasts until the thread ends, so later calls take the quick path through
  // GetEnv.
  JNIEnv* Env() const {
    JNIEnv* env = nullptr;
    jint r = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (r == JNI_OK) return env;
    if (r != JNI_EDETACHED) throw JavaException("the JVM refused this thread");
#ifdef __ANDROID__
    r = vm->AttachCurrentThread(&env, nullptr);
#else
    // The desktop JNI headers declare this parameter as void**, the Android ones as JNIEnv**.
    r = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    if (r != JNI_OK) throw JavaException("cannot attach this thread to the JVM");
    // Also makes sure that the thread-local exists, so its destructor runs at thread end.
    t_detacher.vm = vm;
    return env;
  }

  // Raises the pending Java exception, if any, as a JavaException.
  void Check(JNIEnv* env, const std::string& context) const {
    if (!env->ExceptionCheck()) return;
    jthrowable error = env->ExceptionOccurred();
    // Few JNI functions may be called while an exception is pending, so it is cleared before its
    // class and text are asked for.
    env->ExceptionClear();
    std::string text = context;
    std::string className;
    if (error) {
      jobject cls = env->CallObjectMethod(error, objectGetClass);
      if (!env->ExceptionCheck() && cls) className = String(env, env->CallObjectMethod(cls, getClassName));
      // Asking for the class name or the text can itself throw. Such an error is dropped, and the
      // message keeps what was gathered so far.
      env->ExceptionClear();
      std::string detail = String(env, env->CallObjectMethod(error, throwableToString));
      env->ExceptionClear();
      if (!detail.empty()) text += ": " + detail;
      env->DeleteLocalRef(cls);
      env->DeleteLocalRef(error);
    }
    throw JavaException(text, className);
  }

  // A null reference reads as "". The characters are not zero-terminated, so the length is fetched
  // separately.
  std::string String(JNIEnv* env, jobject str) const {
    if (!str) return {};
    auto s = static_cast<jstring>(str);
    jsize n = env->GetStringLength(s);
    const jchar* chars = env->GetStringChars(s, nullptr);
    std::string out = chars ? ToUtf8(chars, n) : std::string();
    if (chars) env->ReleaseStringChars(s, chars);
    return out;
  }

  // Returns a new local reference; the caller deletes it or has a LocalFrame around the call.
  jstring NewString(JNIEnv* env, const std::string& text) const {
    std::u16string wide = ToUtf16(text);
    jstring s = env->NewString(reinterpret_cast<const jchar*>(wide.data()), static_cast<jsize>(wide.size()));
    Check(env, "cannot make a Java string");
    return s;
  }

  // Loads a class through our loader; null (and no pending exception) when it is missing.
  jclass Load(JNIEnv* env, const std::string& name) const {
    std::string dotted = name;
    // loadClass takes binary names with dots, so "com/example/Tool" becomes "com.example.Tool".
    std::replace(dotted.begin(), dotted.end(), '/', '.');
    jstring jname = NewString(env, dotted);
    auto cls = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, jname));
    env->DeleteLocalRef(jname);
    if (env->ExceptionCheck()) {
      // Whatever loadClass throws counts as a missing class; the exception must be cleared so that
      // the caller can go on using JNI.
      env->ExceptionClear();
      return nullptr;
    }
    return cls;
  }

  std::string ClassName(JNIEnv* env, jclass cls) const {
    jobject n = env->CallObjectMethod(cls, getClassName);
    Check(env, "Class.getName");
    std::string out = String(env, n);
    env->DeleteLocalRef(n);
    return out;
  }

  jobject ToJava(JNIEnv* env, const JavaValue& value) const;
  JavaValue FromJava(JNIEnv* env, jobject object, JavaType wanted) const;
  JavaValue FromBoxed(JNIEnv* env, jobject object) const;
  jobject Box(JNIEnv* env, const JavaValue& value) const;
  jobject ProxyObject(JNIEnv* env, const std::shared_ptr<JavaProxy>& proxy) const;
};

// A class handle: the global reference and the methods resolved on it so far.
class JniClass : public JavaClass {
 public:
  struct Resolved {
    // A method id is not a reference and needs no release. It stays valid while the class is
    // loaded, which the handle's global reference ensures.
    jmethodID id = nullptr;
    char returns = 'V';  // JNI descriptor letter of the method's own result: V Z I J F D L
  };

  // Takes ownership of the global reference and deletes it in the destructor.
  JniClass(std::string name, std::shared_ptr<const State> state, jclass global)
      : JavaClass(std::move(name)), state_(std::move(state)), cls_(global) {}
  ~JniClass() override {
    // The last owner may let go on a thread that the JVM refuses, and then Env raises. A
    // destructor must not let that out, so the reference is left in place. JniObject does the
    // same.
    try {
      state_->Env()->DeleteGlobalRef(cls_);
    } catch (...) {
    }
  }

  jclass Get() const { return cls_; }
  // Identifies the State that made the handle; AsJni compares it so that handles of different
  // bridges do not mix.
  const State* Owner() const { return state_.get(); }

  // Guards resolved, as CallStatic may run on several threads with the same handle. Both are
  // mutable because calls receive the class as const.
  mutable std::mutex mutex;
  // Keyed by CacheKey: method name, argument kinds and expected result.
  mutable std::unordered_map<std::string, Resolved> resolved;

 private:
  std::shared_ptr<const State> state_;
  jclass cls_;
};

// A reference to a Java object handed to us.
class JniObject : public JavaObject {
 public:
  // Takes ownership of the global reference. The class name is read once up front, so ClassName
  // needs no JNI and works on any thread.
  JniObject(std::shared_ptr<const State> state, jobject global, std::string className)
      : state_(std::move(state)), object_(global), className_(std::move(className)) {}
  ~JniObject() override {
    try {
      state_->Env()->DeleteGlobalRef(object_);
    } catch (...) {
    }
  }
  std::string ClassName() const override { return className_; }
  jobject Get() const { return object_; }
  const State* Owner() const { return state_.get(); }

 private:
  std::shared_ptr<const State> state_;
  jobject object_;
  std::string className_;
};

namespace {

// The proxies Java holds, by the id their invocation handler carries.
struct ProxyEntry {
  // This strong reference keeps the C++ proxy alive until Java releases the id, even when our side
  // has dropped it.
  std::shared_ptr<JavaProxy> proxy;
  std::shared_ptr<const State> state;
  // Weak, because a strong reference from the registry would keep the Java object reachable for
  // good.
  jweak java = nullptr;
};

struct ProxyRegistry {
  std::mutex mutex;
  // Ids are counted up and not reused, so a late call with a released id finds nothing instead of
  // another proxy.
  jlong nextId = 1;
  std::unordered_map<jlong, ProxyEntry> byId;
  // Raw pointers can serve as keys because the matching entry in byId owns the proxy;
  // ReleaseNative removes both.
  std::unordered_map<const JavaProxy*, jlong> byProxy;

  static ProxyRegistry& Instance() {
    static ProxyRegistry* registry = new ProxyRegistry();  // lives until exit: the JVM may call late
    return *registry;
  }
};

}  // namespace

// Returns a local reference to the Java object standing for the proxy, reusing the existing one
// while it lives. Otherwise it registers a new id and has the Java handler class build an object
// around it. The lock is released around the calls into Java, since Java code may come back into
// the registry and the mutex is not recursive.
jobject State::ProxyObject(JNIEnv* env, const std::shared_ptr<JavaProxy>& proxy) const {
  auto& registry = ProxyRegistry::Instance();
  {
    std::lock_guard lock(registry.mutex);
    auto it = registry.byProxy.find(proxy.get());
    if (it != registry.byProxy.end()) {
      auto& entry = registry.byId[it->second];
      // Turning the weak reference into a local one is the test for life: the result is null once
      // the object has been collected, and then a new one is made below.
      jobject live = env->NewLocalRef(entry.java);
      if (live) return live;  // the same Java object every time while Java holds it
    }
  }
  jclass iface = Load(env, proxy->InterfaceName());
  if (!iface) {
    throw JavaException("no Java interface " + proxy->InterfaceName(), "java.lang.ClassNotFoundException");
  }
  jlong id;
  {
    std::lock_guard lock(registry.mutex);
    id = registry.nextId++;
    // The entry must exist before Java learns the id, because InvokeNative may look it up as soon
    // as the object is in use.
    registry.byId[id] = ProxyEntry{proxy, shared_from_this(), nullptr};
  }
  jobject object = env->CallStaticObjectMethod(handlerClass, createProxy, iface, id);
  env->DeleteLocalRef(iface);
  if (env->ExceptionCheck() || !object) {
    // No Java object will release this id, so the entry is taken back here; it would otherwise
    // hold the proxy.
    std::lock_guard lock(registry.mutex);
    registry.byId.erase(id);
  }
  Check(env, "cannot make a proxy of " + proxy->InterfaceName());
  std::lock_guard lock(registry.mutex);
  auto& entry = registry.byId[id];
  entry.java = env->NewWeakGlobalRef(object);
  // Replaces the id of an earlier Java object that was collected but perhaps not released yet;
  // ReleaseNative allows for that.
  registry.byProxy[proxy.get()] = id;
  return object;
}

// Returns a local reference, or null for a null value. References are converted here and
// primitives go to Box, which sends references back; the two handle separate types, so they do not
// recurse endlessly.
jobject State::ToJava(JNIEnv* env, const JavaValue& value) const {
  if (value.IsNull()) return nullptr;
  switch (value.Type()) {
    case JavaType::String:
      return NewString(env, value.AsString());
    case JavaType::Bytes: {
      auto bytes = value.AsBytes();
      jbyteArray array = env->NewByteArray(static_cast<jsize>(bytes.size()));
      Check(env, "cannot make a byte[]");
      // Copies the bytes with their bits unchanged. Java's byte is signed, so 200 shows up there
      // as -56.
      env->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()),
                              reinterpret_cast<const jbyte*>(bytes.data()));
      return array;
    }
    case JavaType::Strings: {
      auto texts = value.AsStrings();
      jobjectArray array = env->NewObjectArray(static_cast<jsize>(texts.size()), stringClass, nullptr);
      Check(env, "cannot make a String[]");
      for (std::size_t i = 0; i < texts.size(); ++i) {
        jstring s = NewString(env, texts[i]);
        env->SetObjectArrayElement(array, static_cast<jsize>(i), s);
        // Released on each round, so a long array does not fill the local reference table.
        env->DeleteLocalRef(s);
      }
      return array;
    }
    case JavaType::Object: {
      if (auto proxy = value.AsProxy()) return ProxyObject(env, proxy);
      auto object = std::dynamic_pointer_cast<JniObject>(value.AsObject());
      // A global reference means something only to the JVM and State it came from, so objects of
      // other backends or bridges are refused.
      if (!object || object->Owner() != this) {
        throw JavaException("a Java object from another bridge: " + value.Describe());
      }
      return env->NewLocalRef(object->Get());
    }
    default:
      return Box(env, value);
  }
}

// Used where Java expects an Object, as for a proxy's result. Null and Void both give a null
// reference.
jobject State::Box(JNIEnv* env, const JavaValue& value) const {
  jobject out = nullptr;
  if (value.IsNull()) return nullptr;
  switch (value.Type()) {
    case JavaType::Bool:
      out = env->CallStaticObjectMethod(booleanClass, booleanValueOf, static_cast<jboolean>(value.AsBool()));
      break;
    case JavaType::Int:
      out = env->CallStaticObjectMethod(integerClass, integerValueOf, static_cast<jint>(value.AsInt()));
      break;
    case JavaType::Long:
      out = env->CallStaticObjectMethod(longClass, longValueOf, static_cast<jlong>(value.AsLong()));
      break;
    case JavaType::Float:
      out = env->CallStaticObjectMethod(floatClass, floatValueOf, static_cast<jfloat>(value.AsFloat()));
      break;
    case JavaType::Double:
      out = env->CallStaticObjectMethod(doubleClass, doubleValueOf, static_cast<jdouble>(value.AsDouble()));
      break;
    case JavaType::Void:
      return nullptr;
    default:
      return ToJava(env, value);
  }
  Check(env, "cannot box " + value.Describe());
  return out;
}

// Checks the object's real class against the wanted type. A mismatch leaves the switch and raises
// at the end, while null becomes a null of the wanted type.
JavaValue State::FromJava(JNIEnv* env, jobject object, JavaType wanted) const {
  // Null(Void) would raise, so a null for Void is answered with the plain null value. A null for a
  // primitive type does raise.
  if (!object) return wanted == JavaType::Void ? JavaValue() : JavaValue::Null(wanted);
  switch (wanted) {
    case JavaType::String:
      if (!env->IsInstanceOf(object, stringClass)) break;
      return JavaValue(String(env, object));
    case JavaType::Bytes: {
      if (!env->IsInstanceOf(object, bytesClass)) break;
      auto array = static_cast<jbyteArray>(object);
      std::vector<std::uint8_t> bytes(static_cast<std::size_t>(env->GetArrayLength(array)));
      env->GetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()), reinterpret_cast<jbyte*>(bytes.data()));
      return JavaValue::Bytes(std::move(bytes));
    }
    case JavaType::Strings: {
      if (!env->IsInstanceOf(object, stringsClass)) break;
      auto array = static_cast<jobjectArray>(object);
      jsize n = env->GetArrayLength(array);
      std::vector<std::string> texts;
      texts.reserve(static_cast<std::size_t>(n));
      for (jsize i = 0; i < n; ++i) {
        jobject s = env->GetObjectArrayElement(array, i);
        // A null element becomes "", as String reads null that way.
        texts.push_back(String(env, s));
        env->DeleteLocalRef(s);
      }
      return JavaValue::Strings(std::move(texts));
    }
    case JavaType::Object: {
      jobject cls = env->CallObjectMethod(object, objectGetClass);
      Check(env, "Object.getClass");
      std::string name = ClassName(env, static_cast<jclass>(cls));
      env->DeleteLocalRef(cls);
      return JavaValue(std::static_pointer_cast<JavaObject>(
          std::make_shared<JniObject>(shared_from_this(), env->NewGlobalRef(object), std::move(name))));
    }
    default:
      return FromBoxed(env, object);
  }
  throw JavaException("the Java value is not a " + std::string(JavaTypeName(wanted)));
}

// Chooses the type by what the object is, for proxy arguments, whose Java types are not declared
// to us. Short, byte and char have no type of their own and become Int: the char 'A' arrives as
// 65. One of our own proxies handed back arrives as a host object, so AsProxy on it gives null.
JavaValue State::FromBoxed(JNIEnv* env, jobject object) const {
  if (!object) return {};
  if (env->IsInstanceOf(object, booleanClass)) return JavaValue(env->CallBooleanMethod(object, booleanValue) == JNI_TRUE);
  if (env->IsInstanceOf(object, integerClass)) return JavaValue(static_cast<std::int32_t>(env->CallIntMethod(object, intValue)));
  if (env->IsInstanceOf(object, longClass)) return JavaValue(static_cast<std::int64_t>(env->CallLongMethod(object, longValue)));
  if (env->IsInstanceOf(object, floatClass)) return JavaValue(static_cast<float>(env->CallFloatMethod(object, floatValue)));
  if (env->IsInstanceOf(object, doubleClass)) return JavaValue(static_cast<double>(env->CallDoubleMethod(object, doubleValue)));
  if (env->IsInstanceOf(object, shortClass)) return JavaValue(static_cast<std::int32_t>(env->CallShortMethod(object, shortValue)));
  if (env->IsInstanceOf(object, byteClass)) return JavaValue(static_cast<std::int32_t>(env->CallByteMethod(object, byteValue)));
  if (env->IsInstanceOf(object, characterClass)) return JavaValue(static_cast<std::int32_t>(env->CallCharMethod(object, charValue)));
  if (env->IsInstanceOf(object, stringClass)) return FromJava(env, object, JavaType::String);
  if (env->IsInstanceOf(object, bytesClass)) return FromJava(env, object, JavaType::Bytes);
  if (env->IsInstanceOf(object, stringsClass)) return FromJava(env, object, JavaType::Strings);
  return FromJava(env, object, JavaType::Object);
}

namespace {

// Called by NativeProxyHandler on whatever thread Java calls the proxy from.
jobject JNICALL InvokeNative(JNIEnv* env, jclass, jlong id, jstring jmethod, jobjectArray jargs) {
  // Both owners are copied under the lock and used after it is released. The proxy thus stays
  // alive through its call even if the id is released meanwhile, and it may itself use the
  // registry.
  std::shared_ptr<JavaProxy> proxy;
  std::shared_ptr<const State> state;
  {
    auto& registry = ProxyRegistry::Instance();
    std::lock_guard lock(registry.mutex);
    auto it = registry.byId.find(id);
    if (it != registry.byId.end()) {
      proxy = it->second.proxy;
      state = it->second.state;
    }
  }
  if (!proxy) {
    jclass error = env->FindClass("java/lang/IllegalStateException");
    // ThrowNew just marks the exception as pending; Java sees it once this function returns.
    if (error) env->ThrowNew(error, "native proxy already released");
    return nullptr;
  }
  try {
    // Declared inside the try, so that when an error unwinds, the frame is popped before a handler
    // throws into Java.
    LocalFrame frame(env, 16);
    std::string method = state->String(env, jmethod);
    JavaArgs args;
    jsize n = jargs ? env->GetArrayLength(jargs) : 0;
    for (jsize i = 0; i < n; ++i) {
      jobject a = env->GetObjectArrayElement(jargs, i);
      args.push_back(state->FromBoxed(env, a));
      env->DeleteLocalRef(a);
    }
    JavaValue result = proxy->Invoke(method, args);
    // The result is boxed inside the frame and carried out by Pop, which gives a reference still
    // valid when Java receives it.
    return frame.Pop(state->Box(env, result));
  } catch (const std::exception& e) {
    // C++ exceptions must not cross Java frames, so they are turned into a RuntimeException with
    // the same text. A Java exception already pending is kept, as it is the original cause.
    if (!env->ExceptionCheck()) env->ThrowNew(state->runtimeExceptionClass, e.what());
  } catch (...) {
    if (!env->ExceptionCheck()) env->ThrowNew(state->runtimeExceptionClass, "native proxy failed");
  }
  return nullptr;
}

// Ends the registry's hold on one proxy. An unknown id is ignored, so a repeated release does no
// harm.
void JNICALL ReleaseNative(JNIEnv* env, jclass, jlong id) {
  auto& registry = ProxyRegistry::Instance();
  ProxyEntry entry;
  {
    std::lock_guard lock(registry.mutex);
    auto it = registry.byId.find(id);
    if (it == registry.byId.end()) return;
    entry = std::move(it->second);
    registry.byId.erase(it);
    auto back = registry.byProxy.find(entry.proxy.get());
    // The same proxy may already have a newer Java object under another id. If id 3 is released
    // after the proxy moved to id 7, the mapping to 7 must stay.
    if (back != registry.byProxy.end() && back->second == id) registry.byProxy.erase(back);
  }
  if (entry.java) env->DeleteWeakGlobalRef(entry.java);
  // The proxy itself goes here, outside the lock.
}

// Takes names in JNI form, such as "java/lang/String" or "[B" for byte[]. The global reference is
// what makes the class usable after this frame and on other threads.
jclass GlobalClass(JNIEnv* env, const char* name) {
  jclass local = env->FindClass(name);
  if (!local) {
    env->ExceptionClear();
    throw JavaException(std::string("missing JVM class ") + name);
  }
  auto global = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  return global;
}

// JNI's FindClass cannot name a primitive type, so its class is read from the TYPE field of the
// box class: Integer.TYPE is int.class.
jclass PrimitiveClass(JNIEnv* env, const char* boxName) {
  jclass box = env->FindClass(boxName);
  jfieldID field = env->GetStaticFieldID(box, "TYPE", "Ljava/lang/Class;");
  jobject prim = env->GetStaticObjectField(box, field);
  auto global = static_cast<jclass>(env->NewGlobalRef(prim));
  env->DeleteLocalRef(prim);
  env->DeleteLocalRef(box);
  return global;
}

const JniClass& AsJni(const JavaClass& cls, const State* state) {
  auto* jc = dynamic_cast<const JniClass*>(&cls);
  // The cached ids and the jclass belong to the State that made the handle, so a handle from
  // elsewhere is refused before any JNI call uses it.
  if (!jc || jc->Owner() != state) throw JavaException("class handle of another bridge: " + cls.Name());
  return *jc;
}

// How well one argument fits one parameter type: -1 not at all, 0 a null, 1 assignable,
// 2 the exact type.
int Fit(const State& s, JNIEnv* env, const JavaValue& arg, jclass param) {
  auto exactOrAssignable = [&](jclass type) {
    if (env->IsSameObject(type, param)) return 2;
    return env->IsAssignableFrom(type, param) ? 1 : -1;
  };
  bool primitive = env->CallBooleanMethod(param, s.isPrimitive) == JNI_TRUE;
  switch (arg.Type()) {
    // Primitives must match exactly, with no widening or boxing: an Int argument does not fit a
    // long, Integer or Object parameter. To reach a long parameter, pass an int64 value.
    case JavaType::Bool: return env->IsSameObject(param, s.primBoolean) ? 2 : -1;
    case JavaType::Int: return env->IsSameObject(param, s.primInt) ? 2 : -1;
    case JavaType::Long: return env->IsSameObject(param, s.primLong) ? 2 : -1;
    case JavaType::Float: return env->IsSameObject(param, s.primFloat) ? 2 : -1;
    case JavaType::Double: return env->IsSameObject(param, s.primDouble) ? 2 : -1;
    case JavaType::Void: return -1;
    default: break;
  }
  // From here the argument is a reference, possibly null, and a primitive parameter takes neither.
  if (primitive) return -1;
  if (arg.IsNull()) {
    switch (arg.Type()) {
      // A typed null still narrows the choice: a null String fits String or Object but not byte[].
      // A null of type Object fits any reference parameter.
      case JavaType::String: return exactOrAssignable(s.stringClass) < 0 ? -1 : 0;
      case JavaType::Bytes: return exactOrAssignable(s.bytesClass) < 0 ? -1 : 0;
      case JavaType::Strings: return exactOrAssignable(s.stringsClass) < 0 ? -1 : 0;
      default: return 0;
    }
  }
  switch (arg.Type()) {
    case JavaType::String: return exactOrAssignable(s.stringClass);
    case JavaType::Bytes: return exactOrAssignable(s.bytesClass);
    case JavaType::Strings: return exactOrAssignable(s.stringsClass);
    default: break;
  }
  if (auto proxy = arg.AsProxy()) {
    jclass iface = s.Load(env, proxy->InterfaceName());
    // An interface that the loader cannot find makes the overload unsuitable rather than raising
    // here.
    if (!iface) return -1;
    int fit = exactOrAssignable(iface);
    env->DeleteLocalRef(iface);
    return fit;
  }
  auto object = std::dynamic_pointer_cast<JniObject>(arg.AsObject());
  if (!object || object->Owner() != &s) return -1;
  // The object's runtime class decides. Host objects score at most 1, even for a parameter of
  // their exact class.
  return env->IsInstanceOf(object->Get(), param) ? 1 : -1;
}

// The JNI result letter of a return type, or 0 for one we cannot call (short, byte, char).
char ReturnLetter(const State& s, JNIEnv* env, jclass type) {
  if (env->IsSameObject(type, s.primVoid)) return 'V';
  if (env->IsSameObject(type, s.primBoolean)) return 'Z';
  if (env->IsSameObject(type, s.primInt)) return 'I';
  if (env->IsSameObject(type, s.primLong)) return 'J';
  if (env->IsSameObject(type, s.primFloat)) return 'F';
  if (env->IsSameObject(type, s.primDouble)) return 'D';
  if (env->CallBooleanMethod(type, s.isPrimitive) == JNI_TRUE) return 0;
  // Arrays count as references too, so one letter covers them all.
  return 'L';
}

bool ReturnFits(const State& s, JNIEnv* env, char letter, jclass type, JavaType wanted) {
  switch (wanted) {
    // When the result is ignored any callable return type will do; letter 0 is still refused,
    // since CallStatic has no call for it.
    case JavaType::Void: return letter != 0;
    case JavaType::Bool: return letter == 'Z';
    case JavaType::Int: return letter == 'I';
    case JavaType::Long: return letter == 'J';
    case JavaType::Float: return letter == 'F';
    case JavaType::Double: return letter == 'D';
    // Asks whether the declared type could hold a String, so a method declared to return Object
    // also fits. FromJava then checks the value that actually comes back.
    case JavaType::String: return letter == 'L' && env->IsAssignableFrom(s.stringClass, type);
    case JavaType::Bytes: return letter == 'L' && env->IsAssignableFrom(s.bytesClass, type);
    case JavaType::Strings: return letter == 'L' && env->IsAssignableFrom(s.stringsClass, type);
    case JavaType::Object: return letter == 'L';
  }
  return false;
}

// Includes what Fit looks at besides the class itself: types, nullness, proxy interfaces and
// object classes, but not values. Calling open with 5 and a null String, expecting Bool, gives
// "open(int,String=null,)boolean".
std::string CacheKey(const std::string& method, const JavaArgs& args, JavaType result) {
  std::string key = method + "(";
  for (const auto& a : args) {
    key += std::string(JavaTypeName(a.Type()));
    if (a.IsNull()) key += "=null";
    if (auto p = a.AsProxy()) key += ":" + p->InterfaceName();
    if (auto o = a.AsObject()) key += ":" + o->ClassName();
    key += ",";
  }
  return key + ")" + std::string(JavaTypeName(result));
}

// For error texts; a null is shown without its type, as in "open(int, null)".
std::string Signature(const std::string& method, const JavaArgs& args) {
  std::string text = method + "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i) text += ", ";
    text += args[i].IsNull() ? "null" : std::string(JavaTypeName(args[i].Type()));
  }
  return text + ")";
}

// Goes through the public methods, keeps the static ones with the right name, argument count and
// result, and takes the highest sum of Fit scores. Given one non-null text, f(Object) scores 1 and
// f(String) scores 2, so f(String) is chosen.
JniClass::Resolved Resolve(const State& s, JNIEnv* env, const JniClass& cls, const std::string& method,
                           const JavaArgs& args, JavaType result) {
  // The static bit in the value of Method.getModifiers.
  constexpr jint kStatic = 0x0008;
  auto methods = static_cast<jobjectArray>(env->CallObjectMethod(cls.Get(), s.getMethods));
  s.Check(env, "Class.getMethods");
  jsize count = env->GetArrayLength(methods);
  JniClass::Resolved best;
  // Below any valid score, so a method without parameters, which scores 0, can still be chosen.
  int bestScore = -1;
  for (jsize i = 0; i < count; ++i) {
    // One frame per method frees its references at each continue as well, however many methods the
    // class has.
    LocalFrame frame(env, 16);
    jobject m = env->GetObjectArrayElement(methods, i);
    if ((env->CallIntMethod(m, s.methodModifiers) & kStatic) == 0) continue;
    if (s.String(env, env->CallObjectMethod(m, s.methodName)) != method) continue;
    auto params = static_cast<jobjectArray>(env->CallObjectMethod(m, s.methodParams));
    if (env->GetArrayLength(params) != static_cast<jsize>(args.size())) continue;
    auto returns = static_cast<jclass>(env->CallObjectMethod(m, s.methodReturn));
    char letter = ReturnLetter(s, env, returns);
    if (!ReturnFits(s, env, letter, returns, result)) continue;
    int score = 0;
    for (std::size_t a = 0; a < args.size() && score >= 0; ++a) {
      auto param = static_cast<jclass>(env->GetObjectArrayElement(params, static_cast<jsize>(a)));
      int fit = Fit(s, env, args[a], param);
      // One argument that does not fit rules out the method, and the loop condition stops there.
      score = fit < 0 ? -1 : score + fit;
    }
    s.Check(env, "matching " + method);
    // On a tie the method listed first stays. getMethods promises no order, so ambiguous overloads
    // should not be relied on.
    if (score > bestScore) {
      bestScore = score;
      best.id = env->FromReflectedMethod(m);
      best.returns = letter;
    }
  }
  env->DeleteLocalRef(methods);
  if (!best.id) {
    throw JavaException("no static method " + cls.Name() + "." + Signature(method, args) + " returning " +
                            std::string(JavaTypeName(result)),
                        "java.lang.NoSuchMethodError");
  }
  return best;
}

}  // namespace

}  // namespace jni_detail

using jni_detail::JniClass;
using jni_detail::JniObject;
using jni_detail::LocalFrame;
using jni_detail::State;

// Fills a State step by step: classes, then method ids, then the loader, and last the proxy
// handler class, which needs that loader. The class loader and the activity may be null.
JniBridge::JniBridge(JavaVM* vm, jobject classLoader, jobject activity) {
  if (!vm) throw JavaException("no JVM");
  auto state = std::make_shared<State>();
  state->vm = vm;
  JNIEnv* env = state->Env();
  // Frees the local references made during the lookups. What must last is turned into global
  // references.
  LocalFrame frame(env, 64);
  auto& s = *state;
  s.classClass = jni_detail::GlobalClass(env, "java/lang/Class");
  s.objectClass = jni_detail::GlobalClass(env, "java/lang/Object");
  s.stringClass = jni_detail::GlobalClass(env, "java/lang/String");
  s.bytesClass = jni_detail::GlobalClass(env, "[B");
  s.stringsClass = jni_detail::GlobalClass(env, "[Ljava/lang/String;");
  s.methodClass = jni_detail::GlobalClass(env, "java/lang/reflect/Method");
  s.throwableClass = jni_detail::GlobalClass(env, "java/lang/Throwable");
  s.runtimeExceptionClass = jni_detail::GlobalClass(env, "java/lang/RuntimeException");
  s.booleanClass = jni_detail::GlobalClass(env, "java/lang/Boolean");
  s.integerClass = jni_detail::GlobalClass(env, "java/lang/Integer");
  s.longClass = jni_detail::GlobalClass(env, "java/lang/Long");
  s.floatClass = jni_detail::GlobalClass(env, "java/lang/Float");
  s.doubleClass = jni_detail::GlobalClass(env, "java/lang/Double");
  s.shortClass = jni_detail::GlobalClass(env, "java/lang/Short");
  s.byteClass = jni_detail::GlobalClass(env, "java/lang/Byte");
  s.characterClass = jni_detail::GlobalClass(env, "java/lang/Character");
  s.primBoolean = jni_detail::PrimitiveClass(env, "java/lang/Boolean");
  s.primInt = jni_detail::PrimitiveClass(env, "java/lang/Integer");
  s.primLong = jni_detail::PrimitiveClass(env, "java/lang/Long");
  s.primFloat = jni_detail::PrimitiveClass(env, "java/lang/Float");
  s.primDouble = jni_detail::PrimitiveClass(env, "java/lang/Double");
  s.primVoid = jni_detail::PrimitiveClass(env, "java/lang/Void");

  s.getMethods = env->GetMethodID(s.classClass, "getMethods", "()[Ljava/lang/reflect/Method;");
  s.isPrimitive = env->GetMethodID(s.classClass, "isPrimitive", "()Z");
  s.getClassName = env->GetMethodID(s.classClass, "getName", "()Ljava/lang/String;");
  s.methodName = env->GetMethodID(s.methodClass, "getName", "()Ljava/lang/String;");
  s.methodModifiers = env->GetMethodID(s.methodClass, "getModifiers", "()I");
  s.methodParams = env->GetMethodID(s.methodClass, "getParameterTypes", "()[Ljava/lang/Class;");
  s.methodReturn = env->GetMethodID(s.methodClass, "getReturnType", "()Ljava/lang/Class;");
  s.objectGetClass = env->GetMethodID(s.objectClass, "getClass", "()Ljava/lang/Class;");
  s.throwableToString = env->GetMethodID(s.throwableClass, "toString", "()Ljava/lang/String;");
  s.booleanValueOf = env->GetStaticMethodID(s.booleanClass, "valueOf", "(Z)Ljava/lang/Boolean;");
  s.integerValueOf = env->GetStaticMethodID(s.integerClass, "valueOf", "(I)Ljava/lang/Integer;");
  s.longValueOf = env->GetStaticMethodID(s.longClass, "valueOf", "(J)Ljava/lang/Long;");
  s.floatValueOf = env->GetStaticMethodID(s.floatClass, "valueOf", "(F)Ljava/lang/Float;");
  s.doubleValueOf = env->GetStaticMethodID(s.doubleClass, "valueOf", "(D)Ljava/lang/Double;");
  s.booleanValue = env->GetMethodID(s.booleanClass, "booleanValue", "()Z");
  s.intValue = env->GetMethodID(s.integerClass, "intValue", "()I");
  s.longValue = env->GetMethodID(s.longClass, "longValue", "()J");
  s.floatValue = env->GetMethodID(s.floatClass, "floatValue", "()F");
  s.doubleValue = env->GetMethodID(s.doubleClass, "doubleValue", "()D");
  s.shortValue = env->GetMethodID(s.shortClass, "shortValue", "()S");
  s.byteValue = env->GetMethodID(s.byteClass, "byteValue", "()B");
  s.charValue = env->GetMethodID(s.characterClass, "charValue", "()C");
  s.Check(env, "looking up the JVM's own methods");

  jclass loaderClass = env->FindClass("java/lang/ClassLoader");
  s.loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
  if (classLoader) {
    s.loader = env->NewGlobalRef(classLoader);
  } else {
    // Without a loader from the caller the system loader is used. On Android that one does not see
    // the application's classes, so host classes there need the loader passed in.
    jmethodID system = env->GetStaticMethodID(loaderClass, "getSystemClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = env->CallStaticObjectMethod(loaderClass, system);
    s.Check(env, "ClassLoader.getSystemClassLoader");
    s.loader = env->NewGlobalRef(loader);
  }
  if (activity) s.activity = env->NewGlobalRef(activity);

  jclass handler = s.Load(env, jni_detail::kHandlerClass);
  // The handler class is required even if no proxy is ever made, so its absence shows up at start
  // and not at the first callback.
  if (!handler) throw JavaException(std::string("missing ") + jni_detail::kHandlerClass, "java.lang.ClassNotFoundException");
  s.handlerClass = static_cast<jclass>(env->NewGlobalRef(handler));
  s.createProxy = env->GetStaticMethodID(s.handlerClass, "create", "(Ljava/lang/Class;J)Ljava/lang/Object;");
  s.Check(env, "NativeProxyHandler.create");
  // Names and descriptors must match the native methods declared in the handler class, and the
  // descriptors must agree with the parameters of InvokeNative and ReleaseNative after env and
  // class.
  JNINativeMethod natives[] = {
      {const_cast<char*>("invokeNative"),
       const_cast<char*>("(JLjava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;"),
       reinterpret_cast<void*>(&jni_detail::InvokeNative)},
      {const_cast<char*>("releaseNative"), const_cast<char*>("(J)V"),
       reinterpret_cast<void*>(&jni_detail::ReleaseNative)},
  };
  env->RegisterNatives(s.handlerClass, natives, 2);
  s.Check(env, "registering the native proxy methods");
  // Set last, once proxies can be created and called.
  state_ = std::move(state);
}

// The cached global references stay: proxies and handles that Java or our side still hold
// use them, and the JVM outlives every bridge.
JniBridge::~JniBridge() = default;

// Local references are deleted by hand because there is no frame here, and on a thread attached
// from native code they would otherwise last until it detaches.
std::shared_ptr<JavaClass> JniBridge::FindClass(const std::string& className) {
  JNIEnv* env = state_->Env();
  jclass local = state_->Load(env, className);
  if (!local) return nullptr;
  auto global = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  return std::make_shared<JniClass>(className, state_, global);
}

// Takes the method from the handle's cache or resolves it, converts the arguments, and calls the
// JNI function for the method's own return type, which may differ from the expected one when that
// is Void.
JavaValue JniBridge::CallStatic(const JavaClass& cls, const std::string& method, const JavaArgs& args,
                                JavaType result) {
  const State& s = *state_;
  const JniClass& jc = jni_detail::AsJni(cls, &s);
  JNIEnv* env = s.Env();
  // Room for the call's own references plus some for each argument: two arguments give 40.
  // References made by ToJava stay valid until the frame ends, after the call.
  LocalFrame frame(env, static_cast<jint>(32 + 4 * args.size()));

  JniClass::Resolved target;
  std::string key = jni_detail::CacheKey(method, args, result);
  {
    // The lock is not held while resolving, which calls into Java. Two threads may then resolve
    // the same key and store the result twice, which changes nothing.
    std::lock_guard lock(jc.mutex);
    auto it = jc.resolved.find(key);
    if (it != jc.resolved.end()) target = it->second;
  }
  if (!target.id) {
    // A failed lookup raises before the store, so it is not cached and is tried again next time.
    target = jni_detail::Resolve(s, env, jc, method, args, result);
    std::lock_guard lock(jc.mutex);
    jc.resolved[key] = target;
  }

  std::vector<jvalue> values(args.size());
  for (std::size_t i = 0; i < args.size(); ++i) {
    const JavaValue& a = args[i];
    switch (a.Type()) {
      // Primitives go unboxed into the union member that matches the parameter; Fit has made sure
      // that the types are identical.
      case JavaType::Bool: values[i].z = a.AsBool() ? JNI_TRUE : JNI_FALSE; break;
      case JavaType::Int: values[i].i = a.AsInt(); break;
      case JavaType::Long: values[i].j = a.AsLong(); break;
      case JavaType::Float: values[i].f = a.AsFloat(); break;
      case JavaType::Double: values[i].d = a.AsDouble(); break;
      default: values[i].l = s.ToJava(env, a); break;
    }
  }

  const std::string context = cls.Name() + "." + method;
  jclass c = jc.Get();
  jmethodID id = target.id;
  const jvalue* v = values.data();
  JavaValue out;
  switch (target.returns) {
    case 'V':
      env->CallStaticVoidMethodA(c, id, v);
      s.Check(env, context);
      return {};
    case 'Z': {
      jboolean r = env->CallStaticBooleanMethodA(c, id, v);
      // While an exception is pending the returned value means nothing, so each case checks before
      // using it.
      s.Check(env, context);
      out = JavaValue(r == JNI_TRUE);
      break;
    }
    case 'I': {
      jint r = env->CallStaticIntMethodA(c, id, v);
      s.Check(env, context);
      out = JavaValue(static_cast<std::int32_t>(r));
      break;
    }
    case 'J': {
      jlong r = env->CallStaticLongMethodA(c, id, v);
      s.Check(env, context);
      out = JavaValue(static_cast<std::int64_t>(r));
      break;
    }
    case 'F': {
      jfloat r = env->CallStaticFloatMethodA(c, id, v);
      s.Check(env, context);
      out = JavaValue(static_cast<float>(r));
      break;
    }
    case 'D': {
      jdouble r = env->CallStaticDoubleMethodA(c, id, v);
      s.Check(env, context);
      out = JavaValue(static_cast<double>(r));
      break;
    }
    default: {
      jobject r = env->CallStaticObjectMethodA(c, id, v);
      s.Check(env, context);
      // Returns before FromJava, which would convert an object that nobody asked for.
      if (result == JavaType::Void) return {};
      out = s.FromJava(env, r, result);
      break;
    }
  }
  // The result of a primitive method is dropped here when the caller expected Void.
  return result == JavaType::Void ? JavaValue() : out;
}

// Wraps the activity given at construction in a new handle with its own global reference on each
// call.
JavaValue JniBridge::CurrentActivity() {
  if (!state_->activity) return {};
  JNIEnv* env = state_->Env();
  LocalFrame frame(env, 8);
  return state_->FromJava(env, state_->activity, JavaType::Object);
}

// Counts the ids Java has not released yet, over all bridges in the process. A proxy dropped on
// our side still counts until then.
std::size_t JniBridge::LiveProxyCount() {
  auto& registry = jni_detail::ProxyRegistry::Instance();
  std::lock_guard lock(registry.mutex);
  return registry.byId.size();
}

}  // namespace engine
