#pragma once
// The host clock: the one place the engine and the code above it read the wall clock
// (UTC) and steady time. The headless driver pins it to a fixed start instant and moves
// it on by the fixed frame delta, so a replay gives the same times on any day. Unpinned,
// it reads its source: the machine's clocks unless a test sets another. Safe from any
// thread (the desktop host stamps its events on its own thread).

#include <cstdint>
#include <functional>

namespace engine {

class HostClock {
 public:
  // Milliseconds and whole seconds (rounded down) since 1970-01-01 00:00:00 UTC.
  static std::int64_t NowUtcMilliseconds();
  static std::int64_t NowUtcSeconds();
  // Seconds on a clock that never goes back; only differences mean anything.
  static double SteadySeconds();

  // From now on the clock reads startUtcMs plus whatever Advance added; steady time
  // starts at 0.
  static void Pin(std::int64_t startUtcMs);
  static void Advance(double seconds);  // ignored unpinned, and for negative or NaN amounts
  static void Unpin();
  static bool Pinned();

  // Where the unpinned clock reads from; null restores the machine's clock.
  static void SetUtcSource(std::function<std::int64_t()> utcMilliseconds);
  static void SetSteadySource(std::function<double()> seconds);
};

}  // namespace engine
