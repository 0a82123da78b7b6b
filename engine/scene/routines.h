#pragma once
// Routines: frame-stepped coroutines started on a behaviour. A routine is a C++20
// coroutine returning engine::Routine; it runs at once up to its first wait, then is
// resumed once per frame after the behaviours' frame steps, whenever its wait is over.
//
//   engine::Routine Blink(engine::Ref<Lamp> lamp) {
//     for (int i = 0; i < 3; ++i) {
//       co_await engine::WaitForSeconds(0.5f);   // scaled time
//       lamp->Toggle();
//     }
//     co_await nullptr;                           // one frame
//     co_await engine::WaitForFrames(2);
//     co_await engine::WaitUntil([&] { return lamp->ready; });
//     co_await OtherRoutine();                    // nested: runs to its end first
//   }
//   auto handle = behaviour->StartRoutine(Blink(lamp));
//
// A routine stops when it returns, when StopRoutine/StopAllRoutines names it, when its
// behaviour is destroyed or when the behaviour's object is deactivated. An exception that
// leaves a routine is logged with the object's path and ends that routine.
//
// A routine's frame keeps whatever it captured: hold scene objects as Ref<T>, not as
// references or raw pointers, since they may be gone when the routine resumes.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class HostState;

class Behaviour;

// Identifies a started routine; a default handle names none.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
};
struct WaitForFrames {
  explicit WaitForFrames(int n) : frames(n) {}
  int frames;
};
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // What the suspended routine waits for.
  struct Wait {
    enum class Kind { None, Frames, Seconds, Until, Child } kind = Kind::None;
    std::uint64_t fromFrame = 0;  // frame counter when the wait began
    int frames = 0;
    double until = 0;  // scaled time at which a seconds wait ends
    std::function<bool()> predicate;
  };

  struct promise_type {
    Wait wait;
    Handle parent;  // the routine awaiting this one
    Handle child;   // the nested routine this one awaits
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    // The waits a routine may await.
    struct WaitAwaiter {
      promise_type* self;
      bool await_ready() noexcept { return false; }
      void await_suspend(Handle) noexcept {}
      void await_resume() noexcept {}
    };
    WaitAwaiter await_transform(std::nullptr_t);
    WaitAwaiter await_transform(WaitForSeconds w);
    WaitAwaiter await_transform(WaitForFrames w);
    WaitAwaiter await_transform(WaitUntil w);
    // Owns the nested routine's frame until the awaiting routine goes on.
    struct ChildAwaiter {
      Handle child;
      explicit ChildAwaiter(Handle h) : child(h) {}
      ChildAwaiter(ChildAwaiter&& o) noexcept : child(std::exchange(o.child, {})) {}
      ChildAwaiter(const ChildAwaiter&) = delete;
      ChildAwaiter& operator=(const ChildAwaiter&) = delete;
      ChildAwaiter& operator=(ChildAwaiter&&) = delete;
      ~ChildAwaiter() {
        if (child) child.destroy();
      }
      bool await_ready() noexcept { return !child || child.done(); }
      std::coroutine_handle<> await_suspend(Handle parent) noexcept;
      void await_resume();
    };
    ChildAwaiter await_transform(Routine child);
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  // Gives up ownership of the coroutine frame (the scheduler takes it).
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine child) {
  return ChildAwaiter(child.Release());
}

// The routines of every behaviour, resumed by the frame loop. Behaviour::StartRoutine and
// StopRoutine are the ordinary way in.
class RoutineScheduler {
 public:
  static RoutineScheduler& Instance();

  RoutineHandle Start(Behaviour* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Behaviour* owner);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t Count() const;

  // One pass: resumes every routine whose wait is over, in start order.
  void Step();
  // Drops every routine (Engine::Reset).
  void Clear();

 private:
  friend class HostState;  // makes the one instance
  RoutineScheduler() = default;
  struct Impl;
  Impl& impl() const;
};

}  // namespace engine
