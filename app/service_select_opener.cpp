/*
 * Waits for the form manager, then makes a single attempt to open the form.
 */
#include "app/service_select_opener.h"

#include <string>

#include "core/log/log.h"
#include "net/debug/service_select_form.h"
#include "ui/form/ui_form.h"
#include "ui/form/ui_manager.h"

namespace app {

void ServiceSelectOpener::Update() {
  if (opened_ || !UGUI::CUIManager::HasInstance()) return;
  // Set before the attempt, so a failure is logged once and not repeated every frame.
  opened_ = true;
  if (!UGUI::CUIManager::Instance()->OpenForm(net::ServiceSelectForm::kFormPath, true, false, false))
    LOG::Error(std::string("the server selection form cannot be opened: ") + net::ServiceSelectForm::kFormPath, false);
}

}  // namespace app
