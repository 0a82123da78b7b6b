#pragma once
// StateTracer: with --trace-state, prints after every frame a digest of what game logic
// can see (frame, engine time, timers, the scene), plus the frames at which a probe timer
// and a probe delayed call fire. Two headless runs with the same arguments must print the
// same lines; game logic reads time only through the host.

#include <cstdint>
#include <string>

#include "engine/scene/component.h"

namespace app {

class StateTracer : public engine::Behaviour {
 public:
  void Start() override;
  void LateUpdate() override;

  // FNV-1a over the state; exposed for the app's own use.
  static std::uint64_t Digest();

 private:
  void PostProbeCall();
};

}  // namespace app
