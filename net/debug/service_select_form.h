#pragma once
// ServiceSelectForm: a developer form for picking the server environment and the resource
// environment of the running application, and for replacing the device id and the login
// token the API facade sends. OK writes the choices; the form stays open after it. It
// looks its controls up by child path when it opens. Nothing in the game opens it.

#include <functional>
#include <string>

#include "engine/scene/ref.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "ui/form/base_ui_form.h"

namespace net {

class ServiceSelectForm : public UGUI::BaseUIForm {
 public:
  // The form path it opens under.
  static constexpr const char* kFormPath = "Debug/Canvas_ServiceSelect";
  static constexpr float kIpadScale = 0.7f;
  // Shorter texts are taken as not typed at all.
  static constexpr std::size_t kMinIdLength = 11;
  static constexpr std::size_t kMinTokenLength = 6;

  void OnOpen() override;
  void OnClose() override;

  void OnOkClick();
  static std::string ReplaceSpaceTxt(const std::string& value);
  void SetCallBack(std::function<void()> action) { mCallBack = std::move(action); }
  void DoResult(int /*value*/) {}

  engine::Ref<engine::RectTransform> FrameTrans;
  engine::Ref<engine::SceneObject> BtnOK;
  engine::Ref<engine::Toggle> SerDebug, SerCorvaleDebug, SerTest, SerRelease;
  engine::Ref<engine::Toggle> ResLocal, ResDebug, ResCorvaleDebug, ResTest, ResRelease;
  engine::Ref<engine::InputField> IdInput, TokenInput;
  std::function<void()> mCallBack;
};

}  // namespace net
