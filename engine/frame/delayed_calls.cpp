/*
 * Keeps delayed calls in a list in the order they were made and runs the due ones from Step.
 * Entries are first marked dead and only erased by Compact once no Step is running, so handlers
 * may add or kill calls while the list is being walked.
 */
#include "engine/frame/delayed_calls.h"

#include <algorithm>
#include <vector>

#include "engine/base/host_state.h"
#include "engine/time/time.h"
#include "engine/log/log_store.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

namespace {
struct PendingCall {
  DelayedCalls::Id id = 0;
  // A point in time on the clock chosen by unscaled, not a remaining delay.
  double due = 0;
  std::uint64_t madeInFrame = 0;
  bool unscaled = false;
  // Tells a call made without a target from one whose target has since gone; both may read null.
  bool hasTarget = false;
  Ref<Object> target;
  std::function<void()> fn;
  bool dead = false;
};
struct State {
  std::vector<PendingCall> calls;
  DelayedCalls::Id nextId = 1;
  // Above zero while Step walks the list by index; erasing then would shift entries under it.
  int stepping = 0;
};
State& S() {
  return HostState::Get().Of<State>();
}
void Compact() {
  if (S().stepping > 0) return;
  auto& c = S().calls;
  c.erase(std::remove_if(c.begin(), c.end(), [](const PendingCall& x) { return x.dead; }), c.end());
}
bool TargetGone(const PendingCall& c) {
  if (!c.hasTarget) return false;
  Object* o = c.target.Get();
  return !o || o->IsDestroying();
}
}  // namespace

DelayedCalls::Id DelayedCalls::Call(float seconds, std::function<void()> fn, Ref<Object> target, bool unscaled) {
  PendingCall c;
  c.id = S().nextId++;
  c.unscaled = unscaled;
  // A negative delay counts as zero. At time 2 with 0.5 seconds, due is 2.5.
  c.due = (unscaled ? Time::unscaledTimeAsDouble() : Time::timeAsDouble()) + std::max(0.0f, seconds);
  c.madeInFrame = Time::frameCount();
  c.hasTarget = !target.id().IsNull();
  c.target = target;
  c.fn = std::move(fn);
  S().calls.push_back(std::move(c));
  return S().calls.back().id;
}

bool DelayedCalls::Kill(Id id) {
  for (auto& c : S().calls) {
    if (c.id == id && !c.dead) {
      c.dead = true;
      // May erase the entry c refers to, so the loop must not go on.
      Compact();
      return true;
    }
  }
  return false;
}

int DelayedCalls::KillTarget(Ref<Object> target) {
  int n = 0;
  for (auto& c : S().calls) {
    // A null target matches nothing, as calls without a target are skipped.
    if (!c.dead && c.hasTarget && c.target == target) {
      c.dead = true;
      ++n;
    }
  }
  Compact();
  return n;
}

bool DelayedCalls::IsPending(Id id) {
  for (const auto& c : S().calls)
    if (c.id == id && !c.dead) return true;
  return false;
}

std::size_t DelayedCalls::Count() {
  std::size_t n = 0;
  for (const auto& c : S().calls)
    if (!c.dead) ++n;
  return n;
}

void DelayedCalls::Step() {
  State& s = S();
  ++s.stepping;
  const std::uint64_t frame = Time::frameCount();
  const std::size_t n = s.calls.size();  // calls made by these handlers wait for a later frame
  // Indexes rather than iterators, since a handler's new call may reallocate the list.
  for (std::size_t i = 0; i < n; ++i) {
    if (s.calls[i].dead) continue;
    if (TargetGone(s.calls[i])) {
      s.calls[i].dead = true;
      continue;
    }
    const double now = s.calls[i].unscaled ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
    // A microsecond of slack, so a float delay meets a double clock summed from the same steps.
    if (frame <= s.calls[i].madeInFrame || now + 1e-6 < s.calls[i].due) continue;
    // Marked dead and moved out before it runs: the call cannot fire twice, killing itself returns
    // false, and the function survives a reallocation.
    s.calls[i].dead = true;
    auto fn = std::move(s.calls[i].fn);
    World::HookScope scope;
    try {
      if (fn) fn();
    } catch (const std::exception& e) {
      LogStore::Instance().Add(LogSeverity::Error, std::string("Exception in a delayed call: ") + e.what());
    } catch (...) {
      LogStore::Instance().Add(LogSeverity::Error, "Exception in a delayed call: unknown exception");
    }
  }
  --s.stepping;
  Compact();
}

void DelayedCalls::Clear() {
  S().calls.clear();
}

}  // namespace engine
