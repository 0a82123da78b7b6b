/*
 * Turns a host result into a typed C++ callback. A result enters either by name through Invoke,
 * which converts the Java arguments, or through the typed method of a derived class; both ways end
 * in Report. Report closes the listener, then hands copies of the callback and arguments to
 * RelayToMainThread. The derived classes add only the Java interface, the method name and the
 * argument types, which must agree with what the host sends.
 */
#pragma once
// The host's result listeners: each is handed to one host request and carries one
// callback, run at most once however often the host reports. The host reports on a
// thread of its own; the callback runs on the main thread, at the main-thread queue's next
// drain. A new request needs a new listener.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "core/bridge/java_convert.h"
#include "core/bridge/main_thread_relay.h"
#include "engine/base/delegate.h"
#include "engine/bridge/java_bridge.h"
#include "core/bridge/host_classes.h"

namespace bridge {

template <class... A>
class HostListener : public engine::JavaProxy {
 public:
  using Callback = engine::Delegate<void(A...)>;

  HostListener(const char* interfaceName, const char* method, Callback callback)
      : engine::JavaProxy(interfaceName), method_(method), _callback(std::move(callback)) {}

  // The host's call, by name; other methods of the interface do nothing.
  engine::JavaValue Invoke(const std::string& method, const engine::JavaArgs& args) override {
    // The name and the argument count must both match. For HostListener<bool, std::int32_t>, an
    // "adClose" with one argument is ignored and leaves the listener open.
    if (method == method_ && args.size() == sizeof...(A)) Dispatch(args, std::index_sequence_for<A...>{});
    return {};
  }

  const std::string& MethodName() const { return method_; }

 private:
  template <std::size_t... I>
  void Dispatch(const engine::JavaArgs& args, std::index_sequence<I...>) {
    // Pairs each type in A with the argument at the same position; the count check in Invoke keeps
    // args[I] in range.
    Report(FromJava<A>(args[I])...);
  }

  std::string method_;

 public:
  Callback _callback;
  std::atomic<bool> _closed{false};

 protected:
  void Report(A... args) {
    // The exchange reads and sets the flag in one step, so of two reports arriving together on
    // different threads just one sees false and goes on. A separate test and store could let both
    // through.
    if (_closed.exchange(true)) return;
    // An empty callback still uses up the listener, since the flag is already set.
    if (!_callback) return;
    Callback callback = _callback;
    // Captures copies rather than this, because the listener may be gone when the queue drains.
    RelayToMainThread([callback, args...] { callback(args...); });
  }
};

}  // namespace bridge

class RewardAdCloseListener : public bridge::HostListener<bool, std::int32_t> {
 public:
  static constexpr const char* kInterface = bridge::host_classes::kRewardAdCloseListener;
  explicit RewardAdCloseListener(Callback callback = nullptr)
      : HostListener(kInterface, "adClose", std::move(callback)) {}
  // Shares the closed flag with Invoke, so whichever report comes first wins.
  void adClose(bool fromAd, std::int32_t rewardCount) { Report(fromAd, rewardCount); }
};

class AdCloseListener : public bridge::HostListener<bool> {
 public:
  static constexpr const char* kInterface = bridge::host_classes::kAdCloseListener;
  explicit AdCloseListener(Callback callback = nullptr) : HostListener(kInterface, "adClose", std::move(callback)) {}
  void adClose(bool fromAd) { Report(fromAd); }
};

class GetCashOutConfigListener : public bridge::HostListener<bool, std::string> {
 public:
  static constexpr const char* kInterface = bridge::host_classes::kGetCashOutConfigListener;
  explicit GetCashOutConfigListener(Callback callback = nullptr)
      : HostListener(kInterface, "onResult", std::move(callback)) {}
  // A failed result is delivered too, so the callback must check isSuccess before it uses the
  // text.
  void onResult(bool isSuccess, std::string cashOutConfig) { Report(isSuccess, std::move(cashOutConfig)); }
};

class GetCashOutRecordsListener : public bridge::HostListener<bool, std::string> {
 public:
  static constexpr const char* kInterface = bridge::host_classes::kGetCashOutRecordsListener;
  explicit GetCashOutRecordsListener(Callback callback = nullptr)
      : HostListener(kInterface, "onResult", std::move(callback)) {}
  void onResult(bool isSuccess, std::string cashOutRecords) { Report(isSuccess, std::move(cashOutRecords)); }
};

class ApplyCashOutListener : public bridge::HostListener<bool> {
 public:
  static constexpr const char* kInterface = bridge::host_classes::kApplyCashOutListener;
  // The method name differs from the "onResult" of its neighbours; Invoke compares it exactly.
  explicit ApplyCashOutListener(Callback callback = nullptr)
      : HostListener(kInterface, "applyCashOutResult", std::move(callback)) {}
  void applyCashOutResult(bool isSuccess) { Report(isSuccess); }
};

class FeedbackListener : public bridge::HostListener<bool> {
 public:
  static constexpr const char* kInterface = bridge::host_classes::kFeedbackListener;
  explicit FeedbackListener(Callback callback = nullptr) : HostListener(kInterface, "onResult", std::move(callback)) {}
  void onResult(bool isSuccess) { Report(isSuccess); }
};
