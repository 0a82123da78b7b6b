/*
 * Fills a message dialog and binds its close button, whose click runs the stored action once,
 * plays the click tone and closes the form.
 */
#include "game/screens/tips_ui_ctrl.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "game/screens/screen_helpers.h"
#include "ui/form/ui_form_names.h"

void TipsUICtrl::Show(const std::string& text, std::function<void()> callBack) {
  Text = screens::TextAt(sceneObject(), "Bg/Text");
  CloseBtn = sceneObject()->Find("Bg/CloseBtn");
  // Show can run again on an open form; without the flag a second listener would be added for the
  // same button.
  if (CloseBtn && !bound_) {
    UIEventListener::AddOnClickListener(CloseBtn.Get(), UIVoidPointerEvent::Bind(this, &TipsUICtrl::CloseBtnOn));
    bound_ = true;
  }
  CallBack = std::move(callBack);
  if (Text) Text->SetText(text);
}

void TipsUICtrl::OnClose() {
  BaseUIForm::OnClose();
  if (CloseBtn && bound_) UIEventListener::RemoveOnClickListener(CloseBtn.Get(), UIVoidPointerEvent::Bind(this, &TipsUICtrl::CloseBtnOn));
  bound_ = false;
}

void TipsUICtrl::CloseBtnOn(engine::PointerEventData&) {
  // Taken first: the action may open another dialog that sets a new one.
  auto action = std::move(CallBack);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly.
  CallBack = nullptr;
  if (action) action();
  screens::ClickTone();
  screens::CloseForm(UGUI::UIFormName::TipUI);
}
