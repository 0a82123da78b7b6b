/*
 * Wraps the calls that forms repeat and treats null as nothing to do: a missing root, path,
 * component or UI manager ends in null, false or no action.
 */
#include "game/screens/screen_helpers.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/audio_manager.h"
#include "ui/form/ui_manager.h"

namespace screens {

engine::Text* TextAt(engine::SceneObject* root, const char* path) {
  engine::SceneObject* o = root ? root->Find(path) : nullptr;
  return o ? o->GetComponent<engine::Text>() : nullptr;
}

engine::Image* ImageAt(engine::SceneObject* root, const char* path) {
  engine::SceneObject* o = root ? root->Find(path) : nullptr;
  return o ? o->GetComponent<engine::Image>() : nullptr;
}

void ClickTone() { AudioManager::Instance()->PlayTones(AudioTones::btn_click, 1, false); }

void OpenForm(const char* path) {
  if (UGUI::CUIManager* ui = UGUI::CUIManager::Instance()) ui->OpenForm(path, false, true, false);
}

void CloseForm(const char* path) {
  if (UGUI::CUIManager* ui = UGUI::CUIManager::Instance()) ui->CloseForm(path);
}

// Without a UI manager no form counts as open.
bool IsFormOpen(const char* path) {
  UGUI::CUIManager* ui = UGUI::CUIManager::Instance();
  return ui != nullptr && ui->GetForm(path) != nullptr;
}

// Keeps no record of what is bound, so the caller has to guard against binding twice, as
// PuaseUICtrl::Bind does with bound_.
void BindClicks(std::initializer_list<ButtonBinding> buttons, bool bind) {
  for (const auto& [button, handler] : buttons) {
    engine::SceneObject* o = button.Get();
    // One missing button does not stop the rest of the table from being bound or unbound.
    if (o == nullptr) continue;
    if (bind) UIEventListener::AddOnClickListener(o, handler);
    else UIEventListener::RemoveOnClickListener(o, handler);
  }
}

}  // namespace screens
