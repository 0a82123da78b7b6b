#include "game/screens/screens_types.h"

#include "core/data/player_data_manger.h"
#include "core/state/game_state_mgr.h"
#include "engine/template/component_registry.h"
#include "game/screens/loading_ctrl.h"
#include "game/screens/loading_state.h"
#include "game/screens/main_form_ctrl.h"
#include "game/screens/tost_ui_ctrl.h"

namespace game {

void RegisterScreensTypes() {
  CGameStateMgr::MarkGameState<CLoadingState>();
  engine::RegisterComponentType<LoadingCtrl>("LoadingCtrl");
  engine::RegisterComponentType<MainFormCtrl>("MainFormCtrl");
  engine::RegisterComponentType<TostUICtrl>("TostUICtrl");
  PlayerDataManger::s_showToast = &TostUICtrl::ShowOnToastForm;
}

}  // namespace game
