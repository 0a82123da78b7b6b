/*
 * Runs the main screen: opening looks up the widgets by path, binds the buttons, subscribes to
 * gold and strength changes and fills both readouts once. The readout handlers read the player
 * data again instead of the notification, so the same methods serve the first fill and later
 * changes. StartBtnOn swaps this form for the in-level one, while the other buttons open a form
 * without closing this one.
 */
#include "game/screens/main_form_ctrl.h"

#include <string>

#include "content/text/res_manager.h"
#include "core/bridge/super_data_sdk.h"
#include "core/data/key_name.h"
#include "core/data/player_data_manger.h"
#include "core/event/notification.h"
#include "core/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/settings/settings.h"
#include "engine/ui/text.h"
#include "game/audio/audio_manager.h"
#include "game/level/game_mange.h"
#include "ui/form/ui_form_names.h"
#include "ui/form/ui_manager.h"
#include "ui/pointer/ui_event_listener.h"

namespace {

// root must not be null; a missing path, or an object without a Text, gives null.
engine::Text* TextAt(engine::SceneObject* root, const char* path) {
  engine::SceneObject* o = root->Find(path);
  return o ? o->GetComponent<engine::Text>() : nullptr;
}

void ClickTone() { AudioManager::Instance()->PlayTones(AudioTones::btn_click, 1, false); }

void Open(const char* path) {
  if (UGUI::CUIManager* ui = UGUI::CUIManager::Instance()) ui->OpenForm(path, false, true, false);
}

}  // namespace

void MainFormCtrl::OnOpen() {
  BaseUIForm::OnOpen();
  engine::SceneObject* root = sceneObject();
  PlayBtn = root->Find("Bg/PlayerBtn");
  GoldText = TextAt(root, "Bg/GoldRoot/GoldText");
  StrengtText = TextAt(root, "Bg/StrengthRoot/StrengthText");
  GoldBtn = root->Find("Bg/GoldRoot/bg");
  StrengtBtn = root->Find("Bg/StrengthRoot/bg");
  ShopBtn = root->Find("Bg/ShopBtn");
  StartBtn = root->Find("Bg/StartBtn");
  AddStrenthStartPoint = root->Find("Bg/AddStrenthStartPoint");
  flyStart = root->Find("Bg/StrengthRoot/flyStart");
  // AddStrenthStartPoint and flyStart are not part of this check, so the form works on without
  // them. If a listed widget is missing, nothing is bound or subscribed.
  if (!PlayBtn || !GoldText || !StrengtText || !GoldBtn || !StrengtBtn || !ShopBtn || !StartBtn) {
    LOG::Error(std::string("the main form lacks one of its buttons or readouts"), false);
    return;
  }
  BindButtons(true);
  addMessageListener(KeyName::GoldChange, EventDispatcher::Callback::Bind(this, &MainFormCtrl::GoldChange));
  addMessageListener(KeyName::StrengthChange, EventDispatcher::Callback::Bind(this, &MainFormCtrl::StrengthChange));
  SuperDataSdk::DataAPI(APIstatEvent::show_home_page);
  // The listeners above only act on later changes, so the current values are written here. Null is
  // fine because neither handler reads its argument.
  GoldChange(nullptr);
  StrengthChange(nullptr);
}

void MainFormCtrl::OnClose() {
  BaseUIForm::OnClose();
  BindButtons(false);
}

// bound_ turns a repeated call with the same value into a no-op, so opening twice in a row cannot
// add a handler twice. The table is rebuilt on each call, so unbinding passes fresh handlers made
// from the same object and methods.
void MainFormCtrl::BindButtons(bool bind) {
  if (bind == bound_) return;
  bound_ = bind;
  using Handler = UIVoidPointerEvent;
  const std::pair<engine::Ref<engine::SceneObject>, Handler> buttons[] = {
      {StartBtn, Handler::Bind(this, &MainFormCtrl::StartBtnOn)},
      {PlayBtn, Handler::Bind(this, &MainFormCtrl::PlayBtnOn)},
      {GoldBtn, Handler::Bind(this, &MainFormCtrl::GoldBtnOn)},
      {StrengtBtn, Handler::Bind(this, &MainFormCtrl::StrengtBtnOn)},
      {ShopBtn, Handler::Bind(this, &MainFormCtrl::ShopBtnOn)},
  };
  for (const auto& [button, handler] : buttons) {
    engine::SceneObject* o = button.Get();
    if (o == nullptr) continue;
    if (bind) UIEventListener::AddOnClickListener(o, handler);
    else UIEventListener::RemoveOnClickListener(o, handler);
  }
}

void MainFormCtrl::StartBtnOn(engine::PointerEventData&) {
  SuperDataSdk::DataAPI(APIstatEvent::click_startGame);
  ClickTone();
  PlayerDataManger* data = PlayerDataManger::Instance();
  const int g = data->GameLevel();
  // The flag is stored by the win of the last level; starting that level leaves it alone,
  // so a last level left unwon can be played again.
  if (g + 1 > PlayerDataManger::MaxLevel && engine::Settings::Instance().GetInt(kHadGoMaxLevel) > 0) {
    // Reached only when g is at least MaxLevel and the flag is set. Were MaxLevel 50, g = 49 gives
    // 50 > 50, which is false, and the level starts; g = 50 gives 51 > 50 and ends here.
    PlayerDataManger::ShowTost(ResManager::GetTazmerelStringById(1, nullptr, 1));
    return;
  }
  // Has to be stored before SpwanLevel below, which places NowUseLevel.
  data->SetNowUseLevel(g);
  UGUI::CUIManager* ui = UGUI::CUIManager::Instance();
  // Without a UI manager the level is chosen but not spawned.
  if (ui == nullptr) return;
  ui->CloseForm(UGUI::UIFormName::MainForm);
  ui->OpenForm(UGUI::UIFormName::GamePlay, false, true, false);
  GameMange::Instance()->SpwanLevel();
}

void MainFormCtrl::PlayBtnOn(engine::PointerEventData&) {
  ClickTone();
  Open(UGUI::UIFormName::LevelUI);
}

void MainFormCtrl::GoldBtnOn(engine::PointerEventData&) {
  ClickTone();
  Open(UGUI::UIFormName::ShopUI);
}

void MainFormCtrl::StrengtBtnOn(engine::PointerEventData&) {
  ClickTone();
  Open(UGUI::UIFormName::ShopUI);
}

void MainFormCtrl::ShopBtnOn(engine::PointerEventData&) {
  ClickTone();
  Open(UGUI::UIFormName::ShopUI);
}

void MainFormCtrl::GoldChange(Notification*) {
  if (GoldText) GoldText->SetText(std::to_string(PlayerDataManger::Instance()->GoldNumber()));
}

void MainFormCtrl::StrengthChange(Notification*) {
  if (StrengtText) StrengtText->SetText(std::to_string(PlayerDataManger::Instance()->Strength()));
}

// Rereads the stored strength instead of adding to the label, so repeated calls cannot make the
// readout drift.
void MainFormCtrl::AddStrengthCallbacke() { StrengthChange(nullptr); }
