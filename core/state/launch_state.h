#pragma once
// CLaunchState: the launch state. Registered with the others; nothing in the framework
// enters it. On entry it sets up logging and the asset system, applies anti-aliasing from
// the render quality and moves on to the loading state.

#include <functional>

#include "core/state/game_state.h"

class CLaunchState : public FSM::GameStateBase {
 public:
  // The asset system's initialisation (it lives in a higher layer, which sets this).
  static inline std::function<void()> s_initAssetSystem;

  void OnStateEnter() override;
  void OnStateLeave() override {}

  // Anti-aliasing samples for a render quality: high 4, medium 2, low 0; -1 for any other
  // value (leave it unchanged).
  static int AntiAliasingFor(int renderQuality);

 private:
  void OnConfigLoadFinish();
};
