#pragma once
// PuaseUICtrl: the pause form over the in-level form: music and sound switches, close,
// restart, back to the main screen, and a level skip for a rewarded advertisement.

#include "engine/scene/ref.h"
#include "engine/ui/pointer_event_data.h"
#include "game/screens/rewarded_ad.h"
#include "ui/form/base_ui_form.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

class PuaseUICtrl : public UGUI::BaseUIForm {
 public:
  void OnOpen() override;
  void OnClose() override;

  void ShowMSBtnType();
  void Show() { ShowMSBtnType(); }
  void CloseBtnOn(engine::PointerEventData& eventData);
  void MusicTypeBtnOn(engine::PointerEventData& eventData);
  void SoundTypeBtnOn(engine::PointerEventData& eventData);
  void HomeBtnOn(engine::PointerEventData& eventData);
  void AgainBtnOn(engine::PointerEventData& eventData);
  void SkipBtnOn(engine::PointerEventData& eventData);
  void GoHome();
  void SkipSuccesse();

  engine::Ref<engine::SceneObject> CloseBtn, MusicTypeBtn, SoundTypeBtn, HomeBtn, AgainBtn, SkipBtn;
  engine::Ref<engine::Image> MusicTypeSprite, SoundTypeSprite;

 private:
  void Bind(bool bind);
  bool IsOpenForm() const;
  bool bound_ = false;
  RewardedAd ad_;
};
