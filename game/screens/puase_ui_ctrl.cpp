/*
 * Drives the pause form: opening looks up its widgets, binds its buttons, draws both switches and
 * dispatches KeyRestore. Each button plays the click sound and then acts through the stored
 * settings, the audio manager, the level or a dispatched message. The skip button goes through
 * ad_, which reaches SkipSuccesse only while IsOpenForm still holds.
 */
#include "game/screens/puase_ui_ctrl.h"

#include <any>

#include "core/data/key_name.h"
#include "core/data/player_data_manger.h"
#include "core/event/event_dispatcher.h"
#include "core/log/game_log.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/settings/settings.h"
#include "engine/ui/image.h"
#include "game/audio/audio_manager.h"
#include "game/level/game_mange.h"
#include "game/screens/screen_helpers.h"
#include "ui/form/ui_form.h"
#include "ui/form/ui_form_names.h"

using UGUI::UIFormName;

namespace {

void Send(const char* message) { EventDispatcher::Dispatch(message, std::any(), ""); }

// A nonzero value means off, the same reading as in Flip, so a key that was never stored shows the
// on picture.
void ShowSwitch(const engine::Ref<engine::Image>& image, const char* key) {
  if (!image) return;
  image->SetSprite(engine::Sprite::Load(engine::Settings::Instance().GetInt(key) != 0 ? "UI/off" : "UI/on"));
  // Takes its size from the sprite just set, so it must follow SetSprite.
  image->SetNativeSize();
}

// Flips a stored switch (0 or absent: on) and tells whether it was off before.
bool Flip(const char* key) {
  // The old off state is also the new on state: a stored 1 becomes 0 and gives true, a stored 0
  // becomes 1 and gives false.
  engine::Settings& store = engine::Settings::Instance();
  const bool wasOff = store.GetInt(key) != 0;
  store.SetInt(key, wasOff ? 0 : 1);
  return wasOff;
}

}  // namespace

void PuaseUICtrl::OnOpen() {
  BaseUIForm::OnOpen();
  engine::SceneObject* root = sceneObject();
  CloseBtn = root->Find("Bg/CloseBtn");
  MusicTypeBtn = root->Find("Bg/MusicRoot/MusicType");
  SoundTypeBtn = root->Find("Bg/SoundRoot/SoundType");
  MusicTypeSprite = screens::ImageAt(root, "Bg/MusicRoot/MusicType");
  SoundTypeSprite = screens::ImageAt(root, "Bg/SoundRoot/SoundType");
  HomeBtn = root->Find("Bg/HomeBtn");
  AgainBtn = root->Find("Bg/AgainBtn");
  SkipBtn = root->Find("Bg/SkipBtn");
  Bind(true);
  ShowMSBtnType();
  Send(KeyName::KeyRestore);
}

void PuaseUICtrl::OnClose() {
  BaseUIForm::OnClose();
  Bind(false);
}

// bound_ keeps bind and unbind calls paired, so a repeated OnOpen does not make one press run a
// handler twice.
void PuaseUICtrl::Bind(bool bind) {
  if (bind == bound_) return;
  bound_ = bind;
  using H = UIVoidPointerEvent;
  screens::BindClicks({{CloseBtn, H::Bind(this, &PuaseUICtrl::CloseBtnOn)},
                       {MusicTypeBtn, H::Bind(this, &PuaseUICtrl::MusicTypeBtnOn)},
                       {SoundTypeBtn, H::Bind(this, &PuaseUICtrl::SoundTypeBtnOn)},
                       {HomeBtn, H::Bind(this, &PuaseUICtrl::HomeBtnOn)},
                       {AgainBtn, H::Bind(this, &PuaseUICtrl::AgainBtnOn)},
                       {SkipBtn, H::Bind(this, &PuaseUICtrl::SkipBtnOn)}},
                      bind);
}

// A form that has been asked to close already counts as not open, so a reward arriving while it is
// on its way out is refused.
bool PuaseUICtrl::IsOpenForm() const {
  UGUI::CUIForm* form = myForm();
  return form != nullptr && !form->IsNeedClose() && !form->IsClosed();
}

void PuaseUICtrl::ShowMSBtnType() {
  ShowSwitch(MusicTypeSprite, KeyName::musicOn);
  ShowSwitch(SoundTypeSprite, KeyName::soundOn);
}

void PuaseUICtrl::CloseBtnOn(engine::PointerEventData&) {
  screens::ClickTone();
  screens::CloseForm(UIFormName::PuaseUI);
}

void PuaseUICtrl::MusicTypeBtnOn(engine::PointerEventData&) {
  screens::ClickTone();
  // True from Flip means the music has just been switched on, hence volume 1; switching it off
  // gives 0.
  AudioManager::Instance()->ChangVolumeBGM(Flip(KeyName::musicOn) ? 1.0f : 0.0f);
  ShowMSBtnType();
}

void PuaseUICtrl::SoundTypeBtnOn(engine::PointerEventData&) {
  screens::ClickTone();
  // Despite the method's name, this call is made in both directions: 1 when sound has just been
  // switched on, 0 when switched off.
  AudioManager::Instance()->StopAllSound(Flip(KeyName::soundOn) ? 1.0f : 0.0f);
  ShowMSBtnType();
}

void PuaseUICtrl::HomeBtnOn(engine::PointerEventData&) {
  screens::ClickTone();
  Log::Info("返回主界面");
  GoHome();
}

void PuaseUICtrl::GoHome() {
  screens::CloseForm(UIFormName::GamePlay);
  screens::CloseForm(UIFormName::PuaseUI);
  screens::OpenForm(UIFormName::MainForm);
  // Nothing of the level goes on beneath the main screen.
  GameMange::Instance()->LeaveLevel();
}

void PuaseUICtrl::AgainBtnOn(engine::PointerEventData&) {
  screens::ClickTone();
  Send(KeyName::GameRestart);
  Log::Info("重来");
  screens::CloseForm(UIFormName::PuaseUI);
}

void PuaseUICtrl::SkipBtnOn(engine::PointerEventData&) {
  screens::ClickTone();
  // A press that lands while the form is closing requests no advertisement.
  if (!IsOpenForm()) return;
  // The form may be gone when the host answers, so the first lambda tests self. The second can use
  // it directly because Request asks the first one immediately before granting.
  const engine::Ref<PuaseUICtrl> self(this);
  ad_.Request(
      eEntranceType::skip_ads, [self] { return self && self->IsOpenForm(); }, [self] { self->SkipSuccesse(); });
}

// isSuccess is set before VedioSkipLevel is sent, so listeners to that message find it already
// true.
void PuaseUICtrl::SkipSuccesse() {
  screens::CloseForm(UIFormName::PuaseUI);
  PlayerDataManger::isSuccess = true;
  Send(KeyName::VedioSkipLevel);
  Log::Info("skip");
}
