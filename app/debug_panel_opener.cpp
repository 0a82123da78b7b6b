#include "app/debug_panel_opener.h"

#include "core/log/log.h"
#include "ui/form/ui_form.h"
#include "ui/form/ui_form_names.h"
#include "ui/form/ui_manager.h"

namespace app {

void DebugPanelOpener::Update() {
  if (!UGUI::CUIManager::HasInstance()) return;
  if (opened_) {
    if (!closed_ && !UGUI::CUIManager::Instance()->GetForm(UGUI::UIFormName::Canvas_Test)) {
      closed_ = true;
      LOG::Info(kClosedLine, false);
    }
    return;
  }
  opened_ = true;
  // As the debug overlay's frame-rate button opens it.
  UGUI::CUIForm* form = UGUI::CUIManager::Instance()->OpenForm(UGUI::UIFormName::Canvas_Test, true, false, false);
  if (form)
    LOG::Info(kOpenedLine, false);
  else
    LOG::Error(std::string("the developer test panel cannot be opened: ") + UGUI::UIFormName::Canvas_Test, false);
}

}  // namespace app
