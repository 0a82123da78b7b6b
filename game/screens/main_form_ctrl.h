#pragma once
// MainFormCtrl: the main screen. Start plays the frontier level (or, once the last level
// is won, says there are no more); the play button opens the level select; gold, strength
// and shop open the shop. The gold and strength readouts follow the stored values.

#include "engine/scene/ref.h"
#include "engine/ui/pointer_event_data.h"
#include "ui/form/base_ui_form.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine
class Notification;

class MainFormCtrl : public UGUI::BaseUIForm {
 public:
  static constexpr const char* kHadGoMaxLevel = "hadGoMaxLevel";

  void OnOpen() override;
  void OnClose() override;

  void StartBtnOn(engine::PointerEventData& eventData);
  void PlayBtnOn(engine::PointerEventData& eventData);
  void GoldBtnOn(engine::PointerEventData& eventData);
  void StrengtBtnOn(engine::PointerEventData& eventData);
  void ShopBtnOn(engine::PointerEventData& eventData);
  void GoldChange(Notification* notification);
  void StrengthChange(Notification* notification);
  void AddStrengthCallbacke();

  engine::Ref<engine::SceneObject> PlayBtn;
  engine::Ref<engine::Text> GoldText;
  engine::Ref<engine::Text> StrengtText;
  engine::Ref<engine::SceneObject> GoldBtn;
  engine::Ref<engine::SceneObject> StrengtBtn;
  engine::Ref<engine::SceneObject> ShopBtn;
  engine::Ref<engine::SceneObject> StartBtn;
  engine::Ref<engine::SceneObject> AddStrenthStartPoint;
  engine::Ref<engine::SceneObject> flyStart;

 private:
  // The buttons and their handlers, bound at opening and unbound at closing.
  void BindButtons(bool bind);
  bool bound_ = false;
};
