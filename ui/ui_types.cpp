#include "ui/ui_types.h"

#include "engine/template/component_registry.h"
#include "ui/debug/debug_types.h"
#include "ui/form/base_ui_form.h"
#include "ui/form/global_form.h"
#include "ui/form/ui_component.h"
#include "ui/form/ui_depth.h"
#include "ui/form/ui_form.h"
#include "ui/list/list_types.h"
#include "ui/paged/paged_types.h"
#include "ui/pointer/pointer_types.h"
#include "ui/table/table_types.h"
#include "ui/widget/widget_types.h"

namespace ui {

void RegisterUiTypes() {
  using UGUI::CUIForm;
  engine::RegisterComponentType<CUIForm>(
      "CUIForm", engine::Field("m_referenceResolution", &CUIForm::m_referenceResolution),
      engine::Field("m_isSingleton", &CUIForm::m_isSingleton), engine::Field("m_isModal", &CUIForm::m_isModal),
      engine::Field("m_priority", &CUIForm::m_priority), engine::Field("m_group", &CUIForm::m_group),
      engine::Field("m_disableInput", &CUIForm::m_disableInput),
      engine::Field("m_hideUnderForms", &CUIForm::m_hideUnderForms),
      engine::Field("m_alwaysKeepVisible", &CUIForm::m_alwaysKeepVisible),
      engine::Field("m_isExceptionOfRaycastSorting", &CUIForm::m_isExceptionOfRaycastSorting),
      engine::Field("m_isAlwaysExit", &CUIForm::m_isAlwaysExit));
  engine::RegisterComponentType<UGUI::BaseUIForm>("BaseUIForm");
  using UGUI::UIDepth;
  engine::RegisterComponentType<UIDepth>("UIDepth", engine::Field("order", &UIDepth::order),
                                         engine::Field("addSortingOrder", &UIDepth::addSortingOrder),
                                         engine::Field("isUI", &UIDepth::isUI),
                                         engine::Field("autoSetOrder", &UIDepth::autoSetOrder));
  engine::RegisterComponentType<UGUI::GlobalForm>("GlobalForm",
                                                  engine::Field("touchEffect", &UGUI::GlobalForm::touchEffect));
  UGUI::RegisterWidgetTypes();
  UGUI::RegisterListTypes();
  UGUI::RegisterTableTypes();
  UGUI::RegisterPagedTypes();
  RegisterPointerTypes();
  UGUI::RegisterDebugTypes();
}

}  // namespace ui
