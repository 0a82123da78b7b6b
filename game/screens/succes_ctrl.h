#pragma once
// SuccesCtrl: the success form after a won level, with a next-level and a home button.
// Opening it advances the frontier when the won level was the frontier.

#include "engine/scene/ref.h"
#include "engine/ui/pointer_event_data.h"
#include "ui/form/base_ui_form.h"

namespace engine {
class SceneObject;
}

class SuccesCtrl : public UGUI::BaseUIForm {
 public:
  void OnOpen() override;
  void OnClose() override;

  void NextBtnOn(engine::PointerEventData& eventData);
  void HomeBtnOn(engine::PointerEventData& eventData);

  engine::Ref<engine::SceneObject> NextBtn, HomeBtn;
  bool isNewLevel = false;

 private:
  void Bind(bool bind);
  bool bound_ = false;
};
