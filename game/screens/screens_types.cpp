#include "game/screens/screens_types.h"

#include "core/data/player_data_manger.h"
#include "core/state/game_state_mgr.h"
#include "engine/template/component_registry.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui/widget/progress_bar.h"
#include "game/screens/launch_loading_form.h"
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
  engine::RegisterComponentType<LaunchLoadingForm>(
      "LaunchLoadingForm", engine::Field("LoadDuration", &LaunchLoadingForm::LoadDuration),
      engine::Field("progressBar", &LaunchLoadingForm::progressBar),
      engine::Field("Percentage", &LaunchLoadingForm::Percentage),
      engine::Field("orignalString", &LaunchLoadingForm::orignalString),
      engine::Field("BgGroup", &LaunchLoadingForm::BgGroup));
  PlayerDataManger::s_showToast = &TostUICtrl::ShowOnToastForm;
}

}  // namespace game
