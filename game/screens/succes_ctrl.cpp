/*
 * Moves the player on from a won level. Opening the form compares the played level with the
 * frontier, remembers the result in isNewLevel and raises the frontier if they were equal; the
 * next button later relies on that remembered result. Closing unbinds the buttons and then
 * announces CleanComponent.
 */
#include "game/screens/succes_ctrl.h"

#include <any>

#include "content/text/res_manager.h"
#include "core/data/key_name.h"
#include "core/data/player_data_manger.h"
#include "core/event/event_dispatcher.h"
#include "engine/scene/scene_object.h"
#include "game/level/game_mange.h"
#include "game/screens/screen_helpers.h"
#include "ui/form/ui_form_names.h"

using P = PlayerDataManger;
using UGUI::UIFormName;

void SuccesCtrl::OnOpen() {
  BaseUIForm::OnOpen();
  NextBtn = sceneObject()->Find("Bg/nextBtn");
  HomeBtn = sceneObject()->Find("Bg/HomeBtn");
  Bind(true);
  P* data = P::Instance();
  // Must be decided before the frontier moves, as the two would no longer be equal afterwards.
  isNewLevel = data->NowUseLevel() == data->GameLevel();
  if (isNewLevel) data->SetGameLevel(data->GameLevel() + 1);
}

void SuccesCtrl::OnClose() {
  BaseUIForm::OnClose();
  Bind(false);
  EventDispatcher::Dispatch(KeyName::CleanComponent, std::any(), "");
}

void SuccesCtrl::Bind(bool bind) {
  // Makes repeated calls harmless: listeners are neither added twice nor removed twice.
  if (bind == bound_) return;
  bound_ = bind;
  using H = UIVoidPointerEvent;
  screens::BindClicks({{NextBtn, H::Bind(this, &SuccesCtrl::NextBtnOn)}, {HomeBtn, H::Bind(this, &SuccesCtrl::HomeBtnOn)}},
                      bind);
}

void SuccesCtrl::NextBtnOn(engine::PointerEventData&) {
  screens::ClickTone();
  screens::CloseForm(UIFormName::SuccessForm);
  P* data = P::Instance();
  // Both branches give the level after the one played. Winning 1 at frontier 1 has already raised
  // the frontier to 2; replaying 1 at frontier 4 takes 1 + 1 = 2, not 4.
  const int next = isNewLevel ? data->GameLevel() : data->NowUseLevel() + 1;
  if (next > P::MaxLevel) {
    // Past the last level there is nothing to place: the main screen says so.
    screens::OpenForm(UIFormName::MainForm);
    screens::CloseForm(UIFormName::GamePlay);
    GameMange::Instance()->LeaveLevel();
    P::ShowTost(ResManager::GetTazmerelStringById(1, nullptr, 1));
    return;
  }
  data->SetNowUseLevel(next);
  GameMange::Instance()->SpwanLevel();
}

void SuccesCtrl::HomeBtnOn(engine::PointerEventData&) {
  screens::ClickTone();
  screens::CloseForm(UIFormName::SuccessForm);
  screens::OpenForm(UIFormName::MainForm);
  screens::CloseForm(UIFormName::GamePlay);
}
