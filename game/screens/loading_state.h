#pragma once
// CLoadingState: the game state the framework enters once at start-up and never leaves.
// It gathers the start-up record, fills the level component registry and shows the
// loading form; when the bar is full the main form opens and the music starts.

#include "core/state/game_state.h"

class CLoadingState : public FSM::GameStateBase {
 public:
  void OnStateEnter() override;

  // The loading form's finish action.
  static void LoadingFinis();
  // Places NowUseLevel and opens the in-level form.
  static void play();
};
