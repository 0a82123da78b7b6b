#pragma once
// The Java host interface over JNI, as an Android build uses it. It needs only jni.h: the
// caller hands it the running JVM.
//
// Callback interfaces are implemented with java.lang.reflect.Proxy and our invocation handler
// com.redblue.bridge.NativeProxyHandler (engine/bridge/java/), whose native methods this
// backend registers. The handler's class must be visible to the given class loader. A proxy
// handed to Java stays alive on our side until Java has dropped it.
//
// Any thread may call in: threads the JVM does not know are attached on first use and
// detached when they end.

#include <jni.h>

#include <cstddef>
#include <memory>
#include <string>

#include "engine/bridge/java_bridge.h"

namespace engine {

namespace jni_detail {
struct State;
}

class JniBridge : public JavaBridge {
 public:
  // `classLoader` finds the host's classes (on Android the activity's loader, since threads
  // attached from native code see only the system classes); null means the system class
  // loader. `activity` is what CurrentActivity answers (may be null). Raises JavaException
  // when the invocation handler class cannot be found.
  explicit JniBridge(JavaVM* vm, jobject classLoader = nullptr, jobject activity = nullptr);
  ~JniBridge() override;

  std::shared_ptr<JavaClass> FindClass(const std::string& className) override;
  JavaValue CallStatic(const JavaClass& cls, const std::string& method, const JavaArgs& args,
                       JavaType result) override;
  JavaValue CurrentActivity() override;

  // How many of our proxies Java still holds.
  static std::size_t LiveProxyCount();

 private:
  std::shared_ptr<jni_detail::State> state_;
};

}  // namespace engine
