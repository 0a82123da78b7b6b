#pragma once
// Resumable routines for CCoroutine: an object with a step operation that returns false
// once the routine has ended, and the value its last step produced. A step may produce
// nothing (wait one step), a nested routine (run it to its end first) or a wait object
// (CWaitForMillSeconds, CWaitForNextFrame, CHoldForSecond).
//
// core::Resumable is a C++20 coroutine that is such a routine:
//
//   core::Resumable Blink() {
//     co_yield CWaitForMillSeconds(100);
//     co_yield nullptr;
//     co_yield Fade();  // nested
//   }

#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

class CCoroutineYieldBase {
 public:
  virtual ~CCoroutineYieldBase() = default;
};

class CWaitForMillSeconds : public CCoroutineYieldBase {
 public:
  explicit CWaitForMillSeconds(int interval) : m_interval(interval) {}
  int m_interval;
};

class CWaitForNextFrame : public CCoroutineYieldBase {};

class CHoldForSecond : public CCoroutineYieldBase {
 public:
  explicit CHoldForSecond(float interval) : m_interval(interval) {}
  float m_interval;
};

namespace core {

class IResumable;

// What a step produced: nothing, a nested routine or a wait object.
using YieldValue = std::variant<std::monostate, std::shared_ptr<IResumable>, std::shared_ptr<CCoroutineYieldBase>>;

class IResumable {
 public:
  virtual ~IResumable() = default;
  virtual bool MoveNext() = 0;
  virtual const YieldValue& Current() const = 0;
};

class Resumable : public IResumable {
 public:
  struct promise_type {
    YieldValue current;
    std::exception_ptr error;

    Resumable get_return_object() { return Resumable(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always yield_value(std::nullptr_t) {
      current = std::monostate{};
      return {};
    }
    std::suspend_always yield_value(Resumable nested) {
      current = std::shared_ptr<IResumable>(std::make_shared<Resumable>(std::move(nested)));
      return {};
    }
    std::suspend_always yield_value(std::shared_ptr<IResumable> nested) {
      current = std::move(nested);
      return {};
    }
    template <class W, class = std::enable_if_t<std::is_base_of_v<CCoroutineYieldBase, std::decay_t<W>>>>
    std::suspend_always yield_value(W&& wait) {
      current = std::shared_ptr<CCoroutineYieldBase>(std::make_shared<std::decay_t<W>>(std::forward<W>(wait)));
      return {};
    }
  };

  Resumable(Resumable&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Resumable& operator=(Resumable&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Resumable(const Resumable&) = delete;
  Resumable& operator=(const Resumable&) = delete;
  ~Resumable() override {
    if (handle_) handle_.destroy();
  }

  // Runs up to the next yield; false once the body has returned. An exception from the
  // body reaches the caller.
  bool MoveNext() override {
    if (!handle_ || handle_.done()) return false;
    handle_.promise().current = std::monostate{};
    handle_.resume();
    if (auto error = std::exchange(handle_.promise().error, nullptr)) std::rethrow_exception(error);
    return !handle_.done();
  }
  const YieldValue& Current() const override {
    static const YieldValue none;
    return handle_ ? handle_.promise().current : none;
  }

 private:
  explicit Resumable(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace core
