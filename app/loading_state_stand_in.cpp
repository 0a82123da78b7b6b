// The loading state the framework enters at the end of start-up. The game replaces this
// stand-in with its own "CLoadingState"; until then entering it collects the start-up
// record (which asks the host for the device and install facts) and says so.

#include "app/loading_state_stand_in.h"

#include "core/data/utile.h"
#include "core/log/log.h"
#include "core/state/game_state.h"
#include "core/state/game_state_mgr.h"

namespace app {

class CLoadingState : public FSM::GameStateBase {
 public:
  void OnStateEnter() override {
    Utile record;
    LOG::Info("CLoadingState: entered (the game's screens are not part of this build)", false);
  }
};

}  // namespace app

void app::RegisterStandInStates() { CGameStateMgr::MarkGameState<CLoadingState>(); }
