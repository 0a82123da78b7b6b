/*
 * Makes the screens' types known to the engine: it marks the loading state, registers the form and
 * item components under string names, and gives the player data its toast function. Two of the
 * components also list fields, each pairing a name with a member pointer. It has to run before a
 * lookup by these names can succeed.
 */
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
#include "game/screens/add_strength_ui_ctrl.h"
#include "game/screens/level_ui_ctrl.h"
#include "game/screens/puase_ui_ctrl.h"
#include "game/screens/shop_ctrl.h"
#include "game/screens/succes_ctrl.h"
#include "game/screens/tips_ui_ctrl.h"

namespace game {

void RegisterScreensTypes() {
  CGameStateMgr::MarkGameState<CLoadingState>();
  // The name is a plain string, so renaming the class does not change the name it is registered
  // under.
  engine::RegisterComponentType<LoadingCtrl>("LoadingCtrl");
  engine::RegisterComponentType<MainFormCtrl>("MainFormCtrl");
  engine::RegisterComponentType<TostUICtrl>("TostUICtrl");
  // The member pointers are checked by the compiler, the strings are not: removing a member breaks
  // the build here, while a mistyped field name goes unnoticed.
  engine::RegisterComponentType<LaunchLoadingForm>(
      "LaunchLoadingForm", engine::Field("LoadDuration", &LaunchLoadingForm::LoadDuration),
      engine::Field("progressBar", &LaunchLoadingForm::progressBar),
      engine::Field("Percentage", &LaunchLoadingForm::Percentage),
      engine::Field("orignalString", &LaunchLoadingForm::orignalString),
      engine::Field("BgGroup", &LaunchLoadingForm::BgGroup));
  engine::RegisterComponentType<AddStrengthUICtrl>("AddStrengthUICtrl");
  engine::RegisterComponentType<PuaseUICtrl>("PuaseUICtrl");
  engine::RegisterComponentType<ShopCtrl>("ShopCtrl");
  engine::RegisterComponentType<ShopItemCtrl>("ShopItemCtrl");
  engine::RegisterComponentType<TipsUICtrl>("TipsUICtrl");
  engine::RegisterComponentType<SuccesCtrl>("SuccesCtrl");
  engine::RegisterComponentType<LevelUICtrl>("LevelUICtrl");
  engine::RegisterComponentType<LevelItemCtrl>("LevelItemCtrl");
  engine::RegisterComponentType<ItemCtrl>("ItemCtrl");
  // Lists the tuning values and object references only. Paging and drag state such as
  // listPageValue, m_targetPos and isDrag is not exposed by name, and neither is sRect.
  engine::RegisterComponentType<ScrollViewListener>(
      "ScrollViewListener", engine::Field("normalSpeed", &ScrollViewListener::normalSpeed),
      engine::Field("highSpeed", &ScrollViewListener::highSpeed), engine::Field("pageCount", &ScrollViewListener::pageCount),
      engine::Field("onePageCount", &ScrollViewListener::onePageCount),
      engine::Field("sensitivity", &ScrollViewListener::sensitivity),
      engine::Field("listItem", &ScrollViewListener::listItem), engine::Field("nextPage", &ScrollViewListener::nextPage),
      engine::Field("prePage", &ScrollViewListener::prePage), engine::Field("pageNumber", &ScrollViewListener::pageNumber),
      engine::Field("descriptionUICtrl", &ScrollViewListener::descriptionUICtrl));
  // Handing over a function pointer lets the player data show a toast without its code including a
  // screen header.
  PlayerDataManger::s_showToast = &TostUICtrl::ShowOnToastForm;
}

}  // namespace game
