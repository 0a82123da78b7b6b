/*
 * Runs the offer made to a character that has run out of strength. Payment in gold and a watched
 * advertisement both lead to AddStrength, which closes the form, adds the strength and revives the
 * character handed over through Init. Giving up goes through CloseForm, which leaves the level.
 * The two ways out share done_, set before anything is closed, so whichever comes first shuts out
 * a later top-up.
 */
#include "game/screens/add_strength_ui_ctrl.h"

#include <string>

#include "content/text/res_manager.h"
#include "core/bridge/super_data_sdk.h"
#include "core/data/key_name.h"
#include "core/data/player_data_manger.h"
#include "core/event/event_dispatcher.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "game/level/game_mange.h"
#include "game/player/player_ctrl.h"
#include "game/screens/screen_helpers.h"
#include "ui/form/ui_form.h"
#include "ui/form/ui_form_names.h"

using UGUI::UIFormName;

namespace {

// Fills in the first {0} only, so "+{0}" with 5 becomes "+5"; a text without the mark comes back
// unchanged.
std::string WithAmount(std::string format, int amount) {
  const auto at = format.find("{0}");
  if (at != std::string::npos) format.replace(at, 3, std::to_string(amount));
  return format;
}

}  // namespace

void AddStrengthUICtrl::OnOpen() {
  BaseUIForm::OnOpen();
  engine::SceneObject* root = sceneObject();
  CloseBtn = root->Find("Bg/CloseBtn");
  GoldBtn = root->Find("Bg/GoldBtn");
  ADSBtn = root->Find("Bg/ADSBtn");
  Text = screens::TextAt(root, "Bg/Text");
  Bind(true);
  SuperDataSdk::DataAPI(APIstatEvent::show_fail_page);
  if (Text) Text->SetText(WithAmount(ResManager::GetTazmerelStringById(17, Text.Get(), 1), addHeart));
  EventDispatcher::Dispatch(KeyName::KeyRestore, std::any(), "");
}

void AddStrengthUICtrl::OnClose() {
  BaseUIForm::OnClose();
  Bind(false);
}

// Adds or removes all three click handlers. bound_ makes a repeated call with the same value do
// nothing, so no handler is added twice.
void AddStrengthUICtrl::Bind(bool bind) {
  if (bind == bound_) return;
  bound_ = bind;
  using H = UIVoidPointerEvent;
  screens::BindClicks({{CloseBtn, H::Bind(this, &AddStrengthUICtrl::CloseBtnOn)},
                       {GoldBtn, H::Bind(this, &AddStrengthUICtrl::GoldBtnOn)},
                       {ADSBtn, H::Bind(this, &AddStrengthUICtrl::ADSBtnOn)}},
                      bind);
}

bool AddStrengthUICtrl::IsOpenForm() const {
  UGUI::CUIForm* form = myForm();
  return !done_ && form != nullptr && !form->IsNeedClose() && !form->IsClosed();
}

void AddStrengthUICtrl::Init(PlayerCtrl* player) { goPlayer = engine::Ref<PlayerCtrl>(player); }

void AddStrengthUICtrl::GoldBtnOn(engine::PointerEventData&) {
  screens::ClickTone();
  if (!IsOpenForm()) return;
  PlayerDataManger* data = PlayerDataManger::Instance();
  // Exactly needGold is enough: 50 gold pays and leaves 0, while 49 shows the message and takes
  // nothing.
  if (data->GoldNumber() < needGold) {
    PlayerDataManger::ShowTost(ResManager::GetTazmerelStringById(9, nullptr, 1));
    return;
  }
  data->SetGoldNumber(data->GoldNumber() - needGold);
  AddStrength();
}

void AddStrengthUICtrl::ADSBtnOn(engine::PointerEventData&) {
  SuperDataSdk::DataAPI(APIstatEvent::click_fali_revive);
  screens::ClickTone();
  if (!IsOpenForm()) return;
  // The advertisement ends long after this click, when the form may be gone, so the callbacks hold
  // a Ref that can be tested instead of a bare this.
  const engine::Ref<AddStrengthUICtrl> self(this);
  ad_.Request(
      eEntranceType::add_strength_ads, [self] { return self && self->IsOpenForm(); },
      [self] { self->AddStrength(); });
}

void AddStrengthUICtrl::CloseBtnOn(engine::PointerEventData&) {
  screens::ClickTone();
  CloseForm();
}

void AddStrengthUICtrl::AddStrength() {
  if (!IsOpenForm()) return;
  done_ = true;
  screens::CloseForm(UIFormName::AddStrengthUI);
  PlayerDataManger* data = PlayerDataManger::Instance();
  data->SetStrength(data->Strength() + addHeart);
  // The character may have been destroyed while the form was open; the strength is added all the
  // same.
  if (PlayerCtrl* player = goPlayer.Get()) player->PlayRebirthForOther();
}

void AddStrengthUICtrl::CloseForm() {
  // An advertisement still running can no longer pay out, because AddStrength finds IsOpenForm
  // false.
  done_ = true;
  screens::CloseForm(UIFormName::AddStrengthUI);
  screens::CloseForm(UIFormName::GamePlay);
  screens::OpenForm(UIFormName::MainForm);
  // Nothing of the level goes on beneath the main screen.
  GameMange::Instance()->LeaveLevel();
}
