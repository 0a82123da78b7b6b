/*
 * Serves UTC and steady time from one of two modes: a pinned clock that moves only through
 * Advance, or a source that is read live. Both modes share one mutex-guarded state kept in
 * HostState, so a reset there also drops the pin and the sources.
 */
#include "engine/base/host_clock.h"

#include <chrono>
#include <cmath>
#include <mutex>

#include "engine/base/host_state.h"

namespace engine {

namespace {

struct ClockState {
  std::mutex mutex;
  bool pinned = false;
  std::int64_t pinnedStartMs = 0;
  double pinnedElapsed = 0;
  std::function<std::int64_t()> utc;
  std::function<double()> steady;
};

ClockState& State() { return HostState::Get().Of<ClockState>(); }

std::int64_t MachineUtcMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

double MachineSteady() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Plain division rounds toward zero; this rounds down, so -1 ms becomes second -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

std::int64_t HostClock::NowUtcMilliseconds() {
  ClockState& s = State();
  std::function<std::int64_t()> source;
  {
    std::lock_guard lock(s.mutex);
    // The small addend absorbs floating-point error: ten advances of 0.1 sum to just under 1.0,
    // which would otherwise floor to 999 ms instead of 1000.
    if (s.pinned) return s.pinnedStartMs + static_cast<std::int64_t>(std::floor(s.pinnedElapsed * 1000.0 + 1e-6));
    // Copied under the lock but called after it is released, so a source may itself use HostClock
    // without deadlocking.
    source = s.utc;
  }
  return source ? source() : MachineUtcMs();
}

std::int64_t HostClock::NowUtcSeconds() { return FloorDiv(NowUtcMilliseconds(), 1000); }

double HostClock::SteadySeconds() {
  ClockState& s = State();
  std::function<double()> source;
  {
    std::lock_guard lock(s.mutex);
    if (s.pinned) return s.pinnedElapsed;
    source = s.steady;
  }
  return source ? source() : MachineSteady();
}

void HostClock::Pin(std::int64_t startUtcMs) {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  s.pinned = true;
  s.pinnedStartMs = startUtcMs;
  s.pinnedElapsed = 0;
}

void HostClock::Advance(double seconds) {
  // Written as a negation so that NaN, which fails every comparison, is refused too.
  if (!(seconds > 0)) return;
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.pinned) s.pinnedElapsed += seconds;
}

void HostClock::Unpin() {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  s.pinned = false;
}

bool HostClock::Pinned() {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  return s.pinned;
}

void HostClock::SetUtcSource(std::function<std::int64_t()> utcMilliseconds) {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  s.utc = std::move(utcMilliseconds);
}

void HostClock::SetSteadySource(std::function<double()> seconds) {
  ClockState& s = State();
  std::lock_guard lock(s.mutex);
  s.steady = std::move(seconds);
}

}  // namespace engine
