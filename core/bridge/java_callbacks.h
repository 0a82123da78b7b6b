#pragma once
// Generic proxies for the host library's callback interfaces com.game.gamelib.event.IAction
// and IFunc of zero to three arguments. Invoke forwards to the delegate on the thread the
// host calls on (JFunc returns the delegate's result to the host), so a delegate that
// touches game state hands its work to the main thread itself.

#include <string>
#include <utility>

#include "core/bridge/host_classes.h"
#include "core/bridge/java_convert.h"
#include "engine/base/delegate.h"
#include "engine/bridge/java_bridge.h"

namespace bridge {

// Calls `f` with the host's arguments converted to Args; a call of another method or with
// another number of arguments answers null.
template <class R, class... Args, class F>
engine::JavaValue ForwardJava(const std::string& method, const engine::JavaArgs& args, F&& f) {
  if (method != "Invoke" || args.size() != sizeof...(Args)) return {};
  return [&]<std::size_t... I>(std::index_sequence<I...>) -> engine::JavaValue {
    if constexpr (std::is_void_v<R>) {
      f(FromJava<Args>(args[I])...);
      return {};
    } else {
      return ToJava<R>(f(FromJava<Args>(args[I])...));
    }
  }(std::index_sequence_for<Args...>{});
}

template <class R, class... Args>
class JavaCallback : public engine::JavaProxy {
 public:
  using Callback = engine::Delegate<R(Args...)>;

  JavaCallback(const char* interfaceName, Callback callback)
      : engine::JavaProxy(interfaceName), m_callback(std::move(callback)) {}

  using engine::JavaProxy::Invoke;
  engine::JavaValue Invoke(const std::string& method, const engine::JavaArgs& args) override {
    return ForwardJava<R, Args...>(method, args, [this](Args... a) { return Invoke(std::move(a)...); });
  }

  // What the host's call does: forward to the delegate (nothing, or R's default, without one).
  R Invoke(Args... args) {
    if (!m_callback) return R();
    return m_callback(std::move(args)...);
  }

  Callback m_callback;
};

}  // namespace bridge

struct JAction {
  class Zero : public bridge::JavaCallback<void> {
   public:
    explicit Zero(Callback callback) : JavaCallback(bridge::host_classes::kIActionZero, std::move(callback)) {}
  };
  template <class T>
  class One : public bridge::JavaCallback<void, T> {
   public:
    using typename bridge::JavaCallback<void, T>::Callback;
    explicit One(Callback callback)
        : bridge::JavaCallback<void, T>(bridge::host_classes::kIActionOne, std::move(callback)) {}
  };
  template <class T1, class T2>
  class Two : public bridge::JavaCallback<void, T1, T2> {
   public:
    using typename bridge::JavaCallback<void, T1, T2>::Callback;
    explicit Two(Callback callback)
        : bridge::JavaCallback<void, T1, T2>(bridge::host_classes::kIActionTwo, std::move(callback)) {}
  };
  template <class T1, class T2, class T3>
  class Three : public bridge::JavaCallback<void, T1, T2, T3> {
   public:
    using typename bridge::JavaCallback<void, T1, T2, T3>::Callback;
    explicit Three(Callback callback)
        : bridge::JavaCallback<void, T1, T2, T3>(bridge::host_classes::kIActionThree, std::move(callback)) {}
  };
};

struct JFunc {
  template <class R>
  class Zero : public bridge::JavaCallback<R> {
   public:
    using typename bridge::JavaCallback<R>::Callback;
    explicit Zero(Callback callback) : bridge::JavaCallback<R>(bridge::host_classes::kIFuncZero, std::move(callback)) {}
  };
  template <class T, class R>
  class One : public bridge::JavaCallback<R, T> {
   public:
    using typename bridge::JavaCallback<R, T>::Callback;
    explicit One(Callback callback)
        : bridge::JavaCallback<R, T>(bridge::host_classes::kIFuncOne, std::move(callback)) {}
  };
  template <class T1, class T2, class R>
  class Two : public bridge::JavaCallback<R, T1, T2> {
   public:
    using typename bridge::JavaCallback<R, T1, T2>::Callback;
    explicit Two(Callback callback)
        : bridge::JavaCallback<R, T1, T2>(bridge::host_classes::kIFuncTwo, std::move(callback)) {}
  };
  template <class T1, class T2, class T3, class R>
  class Three : public bridge::JavaCallback<R, T1, T2, T3> {
   public:
    using typename bridge::JavaCallback<R, T1, T2, T3>::Callback;
    explicit Three(Callback callback)
        : bridge::JavaCallback<R, T1, T2, T3>(bridge::host_classes::kIFuncThree, std::move(callback)) {}
  };
};
