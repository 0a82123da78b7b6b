#pragma once
// Delayed calls: a function run once after a delay, in the frame loop's tween slot. A call
// with a target does nothing (and is dropped) once the target is destroyed.

#include <cstdint>
#include <functional>

#include "engine/scene/ref.h"

namespace engine {

class DelayedCalls {
 public:
  using Id = std::uint64_t;

  // Runs fn once `seconds` of scaled (or unscaled) time after this call, at the earliest
  // in the next frame. target may be null (no target). Returns an id for Kill.
  static Id Call(float seconds, std::function<void()> fn, Ref<Object> target = nullptr,
                 bool unscaled = false);
  static bool Kill(Id id);            // false when it already ran or was killed
  static int KillTarget(Ref<Object> target);  // every pending call of the target
  static bool IsPending(Id id);
  static std::size_t Count();

  // The frame loop's side: runs the calls that are due, in the order they were made.
  static void Step();
  static void Clear();
};

}  // namespace engine
