#include "app/debug_panel_opener.h"

#include "content/ui_res/ab_ui_system.h"
#include "content/res/ab_mgr.h"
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
  // The dump forms the panel opens come from the bundle store, whose manifest the game
  // itself never asks for.
  if (!ABSystem::ui().bundle.resConfig)
    ABSystem::ui().LoadBundleConfig([](bool ok) {
      if (!ok) {
        LOG::Error("the bundle manifest cannot be read: the dump forms will not open", false);
        return;
      }
      // A bundle that is not read from files opens at once only once it is loaded.
      ABSystem::ui().PreLoadAsset(enResType::ePrefab, UGUI::CUIID::Canvas_Dump_Res);
      ABSystem::ui().PreLoadAsset(enResType::ePrefab, UGUI::CUIID::Canvas_Dump_AB);
    });
  // As the debug overlay's frame-rate button opens it.
  UGUI::CUIForm* form = UGUI::CUIManager::Instance()->OpenForm(UGUI::UIFormName::Canvas_Test, true, false, false);
  if (form)
    LOG::Info(kOpenedLine, false);
  else
    LOG::Error(std::string("the developer test panel cannot be opened: ") + UGUI::UIFormName::Canvas_Test, false);
}

}  // namespace app
