#include "ui/form/ui_manager.h"

namespace UGUI {

void CUIManager::Update() {}

void CUIManager::LateUpdate() {}

}  // namespace UGUI
