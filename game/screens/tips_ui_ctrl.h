#pragma once
// TipsUICtrl: a message dialog with one close button and an optional action run on closing.

#include <functional>
#include <string>

#include "engine/scene/ref.h"
#include "engine/ui/pointer_event_data.h"
#include "ui/form/base_ui_form.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class TipsUICtrl : public UGUI::BaseUIForm {
 public:
  void OnClose() override;

  void Show(const std::string& text, std::function<void()> callBack);
  void CloseBtnOn(engine::PointerEventData& eventData);

  engine::Ref<engine::Text> Text;
  engine::Ref<engine::SceneObject> CloseBtn;
  std::function<void()> CallBack;

 private:
  bool bound_ = false;
};
