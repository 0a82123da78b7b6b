/*
 * Shows a line of text on the toast form, then fades it out and closes the form with a delayed
 * tween. ShowOnToastForm opens the form and hands the text to ShowPhoneToast, which starts one
 * tween per toast. The tween's callbacks may run after the form has closed or a newer toast has
 * begun, so they check both before acting.
 */
#include "game/screens/tost_ui_ctrl.h"

#include "core/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui/form/ui_form.h"
#include "ui/form/ui_form_names.h"
#include "ui/form/ui_manager.h"

namespace {

// A fade may outlive its form by a frame (the manager destroys closed forms in its next
// update): a closing form is left as it is.
bool FormIsOpen(const engine::Ref<TostUICtrl>& self) {
  TostUICtrl* toast = self.Get();
  if (toast == nullptr) return false;
  UGUI::CUIForm* form = toast->myForm();
  return form != nullptr && !form->IsNeedClose() && !form->IsClosed();
}

}  // namespace

void TostUICtrl::ShowPhoneToast(const std::string& text) {
  engine::SceneObject* root = sceneObject();
  engine::SceneObject* maskObject = root->Find("Mask");
  engine::SceneObject* textObject = root->Find("Mask/Text");
  auto* mask = maskObject ? maskObject->GetComponent<engine::CanvasGroup>() : nullptr;
  auto* label = textObject ? textObject->GetComponent<engine::Text>() : nullptr;
  // Returns before the counter moves, so a toast already showing keeps its fade.
  if (mask == nullptr || label == nullptr) {
    LOG::Error(std::string("the toast form has no Mask group with a Mask/Text text"), false);
    return;
  }
  // Undoes whatever part of an earlier toast's fade has already been applied.
  mask->SetAlpha(1);
  label->SetText(text);
  // The number identifies this toast: the first captures 1, and when a second raises shown_ to 2
  // the first one's callbacks find a mismatch and do nothing.
  const int toast = ++shown_;
  const engine::Ref<TostUICtrl> self(this);
  // An older toast's fade leaves the newer one alone.
  auto current = [self, toast] { return FormIsOpen(self) && self->shown_ == toast; };
  const engine::Ref<engine::CanvasGroup> group(mask);
  engine::Tweens::To(
      [group] { return group ? group->alpha() : 0.0f; },
      [current, group](float a) {
        if (current() && group) group->SetAlpha(a);
      },
      0.0f, kFadeSeconds, engine::Ref<engine::Object>(maskObject))
      ->SetDelay(kShowSeconds)
      .OnComplete([current] {
        // Without this check an old toast's tween, ending 1.8 s after its start, would close the
        // form under a newer one.
        if (!current()) return;
        if (UGUI::CUIManager* ui = UGUI::CUIManager::Instance()) ui->CloseForm(UGUI::UIFormName::TostUI);
      });
}

void TostUICtrl::ShowOnToastForm(const std::string& text) {
  UGUI::CUIManager* ui = UGUI::CUIManager::Instance();
  if (ui == nullptr) return;
  ui->OpenForm(UGUI::UIFormName::TostUI, false, true, false);
  if (auto* toast = ui->GetForm<TostUICtrl>(UGUI::UIFormName::TostUI)) toast->ShowPhoneToast(text);
}
