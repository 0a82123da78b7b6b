#pragma once
// AddStrengthUICtrl: the strength top-up form, opened when a character has died in water
// with no strength left. 5 strength for 50 gold or for a rewarded advertisement brings the
// dead character (goPlayer) back; the close button gives the level up for the main screen.

#include "engine/scene/ref.h"
#include "engine/ui/pointer_event_data.h"
#include "game/screens/rewarded_ad.h"
#include "ui/form/base_ui_form.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine
class PlayerCtrl;

class AddStrengthUICtrl : public UGUI::BaseUIForm {
 public:
  void OnOpen() override;
  void OnClose() override;

  void Init(PlayerCtrl* player);
  void GoldBtnOn(engine::PointerEventData& eventData);
  void ADSBtnOn(engine::PointerEventData& eventData);
  void CloseBtnOn(engine::PointerEventData& eventData);
  void AddStrength();
  void CloseForm();

  engine::Ref<engine::SceneObject> CloseBtn, GoldBtn, ADSBtn;
  engine::Ref<engine::Text> Text;
  int needGold = 50;
  int addHeart = 5;
  engine::Ref<PlayerCtrl> goPlayer;

 private:
  void Bind(bool bind);
  bool IsOpenForm() const;
  bool bound_ = false;
  bool done_ = false;  // topped up or given up: no second top-up from this form
  RewardedAd ad_;
};
