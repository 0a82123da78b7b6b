#pragma once
// LoadingCtrl: the loading form, a fixed three-second bar with its percentage label; when
// the bar is full it runs finishCall.

#include <functional>
#include <memory>

#include "engine/scene/ref.h"
#include "ui/form/base_ui_form.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class LoadingCtrl : public UGUI::BaseUIForm {
 public:
  static constexpr float kSeconds = 3;

  void OnOpen() override;

  std::function<void()> finishCall;

 private:
  engine::Ref<engine::Image> pross;
  engine::Ref<engine::Text> TextConten;
};
