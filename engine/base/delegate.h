#pragma once
// Callbacks with identity. Many callers remove or de-duplicate a handler by "the same
// target and the same method"; std::function cannot compare, so a Delegate carries a
// callable together with an identity:
//   - a member function bound to an object: (object pointer, member-function pointer);
//   - a free function: its address;
//   - a lambda with an explicit key: (target pointer, key text);
//   - a lambda without a key: unique to that delegate and its copies.

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

struct DelegateIdentity {
  const void* target = nullptr;
  std::uintptr_t unique = 0;      // non-zero only for anonymous lambdas
  unsigned char method[16] = {};  // member or free function pointer bytes
  std::string key;

  bool operator==(const DelegateIdentity& o) const {
    return target == o.target && unique == o.unique &&
           std::memcmp(method, o.method, sizeof method) == 0 && key == o.key;
  }
};

namespace detail {
inline std::uintptr_t NextDelegateId() {
  static std::atomic<std::uintptr_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}
template <class P>
void CopyPointerBytes(unsigned char (&out)[16], const P& p) {
  static_assert(sizeof(P) <= 16, "function pointer larger than expected");
  std::memcpy(out, &p, sizeof(P));
}
}  // namespace detail

template <class Sig>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
 public:
  using Function = std::function<R(A...)>;

  Delegate() = default;
  Delegate(std::nullptr_t) {}

  // A free function.
  Delegate(R (*f)(A...)) : fn_(f) {
    if (f) detail::CopyPointerBytes(id_.method, f);
  }

  // A lambda or other callable without a key. One without captures is identified by its
  // function, so the same lambda expression is always the same delegate; any other is
  // equal only to its own copies.
  template <class F, class = std::enable_if_t<
                         !std::is_same_v<std::decay_t<F>, Delegate> &&
                         !std::is_pointer_v<std::decay_t<F>> &&
                         std::is_invocable_r_v<R, F&, A...>>>
  Delegate(F&& f) {
    if constexpr (std::is_convertible_v<F, R (*)(A...)>) {
      R (*p)(A...) = f;
      fn_ = p;
      detail::CopyPointerBytes(id_.method, p);
    } else {
      fn_ = Function(std::forward<F>(f));
      id_.unique = detail::NextDelegateId();
    }
  }

  // A member function of an object.
  template <class T>
  static Delegate Bind(T* object, R (T::*method)(A...)) {
    Delegate d;
    d.fn_ = [object, method](A... args) -> R { return (object->*method)(std::forward<A>(args)...); };
    d.id_.target = object;
    detail::CopyPointerBytes(d.id_.method, method);
    return d;
  }
  template <class T>
  static Delegate Bind(const T* object, R (T::*method)(A...) const) {
    Delegate d;
    d.fn_ = [object, method](A... args) -> R { return (object->*method)(std::forward<A>(args)...); };
    d.id_.target = object;
    detail::CopyPointerBytes(d.id_.method, method);
    return d;
  }

  // Any callable with an explicit identity: equal to every delegate with the same
  // target and key.
  template <class F>
  static Delegate Keyed(const void* target, std::string_view key, F&& f) {
    Delegate d;
    d.fn_ = Function(std::forward<F>(f));
    d.id_.target = target;
    d.id_.key = std::string(key);
    return d;
  }

  R operator()(A... args) const { return fn_(std::forward<A>(args)...); }
  explicit operator bool() const { return static_cast<bool>(fn_); }

  const void* Target() const { return id_.target; }
  const DelegateIdentity& Identity() const { return id_; }

  bool operator==(const Delegate& o) const {
    if (!fn_ || !o.fn_) return !fn_ && !o.fn_;
    return id_ == o.id_;
  }
  bool operator==(std::nullptr_t) const { return !fn_; }

 private:
  Function fn_;
  DelegateIdentity id_;
};

// An ordered list of delegates. Invoke runs a copy of the list, so a handler may add or
// remove handlers (itself included) while being called.
template <class Sig>
class Event;

template <class... A>
class Event<void(A...)> {
 public:
  using Handler = Delegate<void(A...)>;

  void Add(Handler h) {
    if (h) handlers_.push_back(std::move(h));
  }
  void Remove(const Handler& h) {
    // The last matching entry goes, so adding twice and removing once leaves one.
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
      if (*it == h) {
        handlers_.erase(std::next(it).base());
        return;
      }
    }
  }
  bool Contains(const Handler& h) const {
    for (const auto& x : handlers_)
      if (x == h) return true;
    return false;
  }
  void Clear() { handlers_.clear(); }
  bool Empty() const { return handlers_.empty(); }
  std::size_t Size() const { return handlers_.size(); }

  void Invoke(A... args) const {
    auto copy = handlers_;
    for (const auto& h : copy) h(args...);
  }
  void operator()(A... args) const { Invoke(args...); }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace engine
