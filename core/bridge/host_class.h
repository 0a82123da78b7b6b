#pragma once
// One host class of a facade, bound on the first call that reaches the host and kept for
// the rest of the run (bound again only when the application switches the process-wide
// bridge, as tests do).

#include <memory>
#include <mutex>
#include <string>

#include "engine/bridge/java_bridge.h"

namespace bridge {

class HostClass {
 public:
  explicit HostClass(std::string className) : className_(std::move(className)) {}

  // Calls the static method on the host. Raises engine::JavaException when there is no
  // bridge, the host lacks the class, or the call fails on the host side.
  engine::JavaValue Call(const std::string& method, const engine::JavaArgs& args,
                         engine::JavaType result = engine::JavaType::Void);

  bool IsBound() const;
  const std::string& Name() const { return className_; }

 private:
  std::string className_;
  mutable std::mutex mutex_;
  std::weak_ptr<engine::JavaBridge> bridge_;
  std::shared_ptr<engine::JavaClass> class_;
};

}  // namespace bridge
