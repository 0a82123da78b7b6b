/*
 * Looks a host class up on demand and forwards static calls to it, with mutex_ guarding the cached
 * class and its bridge together.
 */
#include "core/bridge/host_class.h"

namespace bridge {

engine::JavaValue HostClass::Call(const std::string& method, const engine::JavaArgs& args, engine::JavaType result) {
  std::shared_ptr<engine::JavaBridge> bridge = engine::JavaBridge::Current();
  if (!bridge) throw engine::JavaException("no Java bridge for " + className_ + "." + method);
  std::shared_ptr<engine::JavaClass> cls;
  {
    std::lock_guard lock(mutex_);
    // An expired bridge locks to null and so differs from the current one, which forces a new
    // lookup.
    if (!class_ || bridge_.lock() != bridge) {
      class_ = bridge->FindClass(className_);
      bridge_ = bridge;
    }
    // The local copy lets CallStatic run without the lock.
    cls = class_;
  }
  if (!cls) throw engine::JavaException("no host class " + className_, "java.lang.ClassNotFoundException");
  return bridge->CallStatic(*cls, method, args, result);
}

bool HostClass::IsBound() const {
  std::lock_guard lock(mutex_);
  return class_ != nullptr;
}

}  // namespace bridge
