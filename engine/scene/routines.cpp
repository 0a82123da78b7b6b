/*
 * Steps coroutines on behalf of behaviours: each started routine becomes an entry with its own id,
 * and the entry owns the root coroutine frame. The await_transform overloads record in the promise
 * what a suspended routine waits for; Step goes from each root to its innermost nested routine,
 * tests that wait and resumes it. Nested routines are linked by parent and child handles and hand
 * control to each other directly. Resumed code may start or stop routines itself, so entries are
 * looked up again by id afterwards and are erased only while nothing is stepping or running.
 */
#include "engine/scene/routines.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/host_state.h"
#include "engine/time/time.h"
#include "engine/log/log_store.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace engine {

// ---- promise ----

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  // Without a parent this is a root: control returns to Resume, which finds it done and frees it.
  // A nested routine first unlinks itself, because the parent's awaiter frees this frame soon
  // after and Leaf must not walk into it.
  Handle parent = h.promise().parent;
  if (!parent) return std::noop_coroutine();
  parent.promise().child = {};
  return parent;  // the awaiting routine goes on at once
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(std::nullptr_t) {
  return await_transform(WaitForFrames(1));
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = {};
  wait.kind = Wait::Kind::Seconds;
  wait.fromFrame = Time::frameCount();
  // At time 10.0 a wait of 0.5 gives until = 10.5; fromFrame additionally keeps a zero or negative
  // wait from ending in the frame it began.
  wait.until = Time::timeAsDouble() + w.seconds;
  return {this};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForFrames w) {
  wait = {};
  wait.kind = Wait::Kind::Frames;
  wait.fromFrame = Time::frameCount();
  // Zero and negative counts become 1. Two frames awaited in frame 10 are over in frame 12.
  wait.frames = std::max(1, w.frames);
  return {this};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
  wait = {};
  wait.kind = Wait::Kind::Until;
  wait.fromFrame = Time::frameCount();
  wait.predicate = std::move(w.predicate);
  return {this};
}

std::coroutine_handle<> Routine::promise_type::ChildAwaiter::await_suspend(Handle parent) noexcept {
  Handle c = child;
  c.promise().parent = parent;
  parent.promise().child = c;
  parent.promise().wait = {};
  parent.promise().wait.kind = Wait::Kind::Child;
  return c;  // the nested routine starts at once
}

void Routine::promise_type::ChildAwaiter::await_resume() {
  // Carries an exception that ended the nested routine into the awaiting one, which may catch it;
  // uncaught, it climbs level by level to the root's promise, where Resume logs it.
  if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

// ---- scheduler ----

struct RoutineScheduler::Impl {
  struct Entry {
    std::uint64_t id = 0;
    ObjectId owner;
    Routine::Handle root;
    bool stopped = false;
  };
  std::vector<Entry> entries;
  std::vector<std::uint64_t> running;  // routines being resumed, innermost last
  // Starts at 1 because 0 is the id of a default handle, which names no routine.
  std::uint64_t nextId = 1;
  // Above zero while Step loops over its routines, which holds back Compact.
  int stepping = 0;

  Entry* Find(std::uint64_t id) {
    for (auto& e : entries)
      if (e.id == id && e.root) return &e;
    return nullptr;
  }
  bool IsRunning(std::uint64_t id) const {
    return std::find(running.begin(), running.end(), id) != running.end();
  }
  // Destroying a coroutine while it executes is undefined behaviour, so a running one is only
  // marked here. Destroying a root frees its nested frames too, since each is owned by the awaiter
  // inside its parent's frame.
  void Kill(Entry& e) {
    if (IsRunning(e.id)) {
      e.stopped = true;  // freed once its resume returns
      return;
    }
    if (e.root) e.root.destroy();
    e.root = {};
  }
  void Compact() {
    // Erasing shifts entries and would invalidate pointers into the vector held by calls further
    // up the stack.
    if (stepping > 0 || !running.empty()) return;
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.root; }),
                  entries.end());
  }

  static Routine::Handle Leaf(Routine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
  }
  static bool Ready(const Routine::Wait& w) {
    const std::uint64_t now = Time::frameCount();
    switch (w.kind) {
      case Routine::Wait::Kind::None:
        return true;
      case Routine::Wait::Kind::Frames:
        return now >= w.fromFrame + static_cast<std::uint64_t>(w.frames);
      case Routine::Wait::Kind::Seconds:
        return now > w.fromFrame && Time::timeAsDouble() + 1e-6 >= w.until;  // float delays, double clock
      case Routine::Wait::Kind::Until:
        // An empty predicate counts as not ready, as calling it would throw.
        return now > w.fromFrame && w.predicate && w.predicate();
      case Routine::Wait::Kind::Child:
        // A parent goes on when its nested routine ends, through the final awaiter, not by being
        // polled.
        return false;
    }
    return false;
  }

  // Resumes the routine's innermost part; afterwards frees it when it ended or was stopped.
  void Resume(std::uint64_t id, Routine::Handle leaf) {
    auto* owner = [&]() -> Behaviour* {
      Entry* e = Find(id);
      return e ? static_cast<Behaviour*>(World::Instance().Resolve(e->owner)) : nullptr;
    }();
    running.push_back(id);
    {
      World::HookScope scope;
      leaf.resume();
    }
    running.pop_back();
    // The resumed code may have started routines and so reallocated the vector; an entry pointer
    // taken before the resume could dangle.
    Entry* e = Find(id);
    if (!e) return;
    if (e->root.done()) {
      if (auto err = e->root.promise().error) {
        try {
          std::rethrow_exception(err);
        } catch (const std::exception& ex) {
          // The owner may have been freed during the resume, so the earlier pointer is used only
          // if its id still resolves.
          World::LogHookError(owner && World::Instance().Resolve(e->owner) ? owner : nullptr, "a routine", ex.what());
        } catch (...) {
          World::LogHookError(owner && World::Instance().Resolve(e->owner) ? owner : nullptr, "a routine",
                              "unknown exception");
        }
      }
      e = Find(id);
      if (e) {
        e->root.destroy();
        e->root = {};
      }
    } else if (e->stopped) {
      e->root.destroy();
      e->root = {};
    }
  }
};

RoutineScheduler& RoutineScheduler::Instance() {
  return HostState::Get().Of<RoutineScheduler>();
}

RoutineScheduler::Impl& RoutineScheduler::impl() const {
  return HostState::Get().Of<Impl>();
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
  // On refusal the parameter still owns the frame, and its destructor frees it without the body
  // having run.
  if (!owner || !routine.Valid()) return {};
  if (!owner->sceneObject() || !owner->sceneObject()->activeInHierarchy()) {
    std::string where = owner->sceneObject() ? owner->sceneObject()->Path() : std::string("(detached)");
    LogStore::Instance().Add(LogSeverity::Error,
                             "StartRoutine: \"" + where + "\" is inactive; the routine does not run");
    return {};
  }
  Impl& s = impl();
  Impl::Entry e;
  e.id = s.nextId++;
  e.owner = owner->id();
  e.root = routine.Release();
  s.entries.push_back(e);
  // A fresh root has no nested routine and so is its own leaf. It runs right here up to its first
  // wait, and may already have ended when the handle is returned.
  s.Resume(e.id, e.root);
  s.Compact();
  return {e.id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  Impl& s = impl();
  if (Impl::Entry* e = s.Find(handle.id)) s.Kill(*e);
  s.Compact();
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
  if (!owner) return;
  Impl& s = impl();
  const ObjectId id = owner->id();
  for (auto& e : s.entries)
    if (e.root && e.owner == id) s.Kill(e);
  s.Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  Impl::Entry* e = impl().Find(handle.id);
  // A routine stopped during its own resume is still executing but already counts as ended.
  return e && !e->stopped;
}

std::size_t RoutineScheduler::Count() const {
  std::size_t n = 0;
  for (const auto& e : impl().entries)
    if (e.root && !e.stopped) ++n;
  return n;
}

void RoutineScheduler::Step() {
  Impl& s = impl();
  ++s.stepping;
  // Ids are copied first because resumed routines can grow the entries; routines started during
  // this pass are not in the list and wait for the next one.
  std::vector<std::uint64_t> ids;
  for (const auto& e : s.entries)
    if (e.root && !e.stopped) ids.push_back(e.id);
  for (std::uint64_t id : ids) {
    Impl::Entry* e = s.Find(id);
    if (!e || e->stopped) continue;
    auto* owner = static_cast<Behaviour*>(World::Instance().Resolve(e->owner));
    // Deactivation ends the routine for good: it does not continue when the object is activated
    // again.
    if (!owner || !owner->sceneObject()->activeInHierarchy()) {
      s.Kill(*e);
      continue;
    }
    if (owner->IsDestroying()) continue;  // freed with its owner at the end of the frame
    Routine::Handle leaf = Impl::Leaf(e->root);
    bool ready = false;
    try {
      ready = Impl::Ready(leaf.promise().wait);
    } catch (const std::exception& ex) {
      World::LogHookError(owner, "a routine's wait condition", ex.what());
      s.Kill(*e);
      continue;
    }
    if (ready) s.Resume(id, leaf);
  }
  --s.stepping;
  s.Compact();
}

void RoutineScheduler::Clear() {
  Impl& s = impl();
  // A routine that triggers this from its own body is only marked, and freed once its resume
  // returns.
  for (auto& e : s.entries) s.Kill(e);
  s.Compact();
}

}  // namespace engine
