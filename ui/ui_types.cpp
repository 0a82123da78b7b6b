/*
 * Ties type names to C++ component classes and field names to their members, so that components
 * named in a template can be created and filled in. RegisterUiTypes does this in one pass: the
 * form, depth, localization and particle types are listed field by field, and the widget, list,
 * table, paged, pointer, raycast and debug groups are left to their own functions. On the way it
 * fills the shared list AbUISystem::s_debugFormPaths. It has to run before a template that uses
 * one of these names is loaded.
 */
#include "ui/ui_types.h"

#include "content/ui_res/ab_ui_system.h"
#include "engine/template/component_registry.h"
#include "ui/debug/debug_types.h"
#include "ui/form/base_ui_form.h"
#include "ui/form/framework_particle_script.h"
#include "ui/form/global_form.h"
#include "ui/form/particle_scaler.h"
#include "ui/form/ui_component.h"
#include "ui/form/ui_depth.h"
#include "ui/form/ui_form.h"
#include "ui/form/ui_form_names.h"
#include "ui/form/ui_localization.h"
#include "ui/form/ui_particle_script.h"
#include "ui/list/list_types.h"
#include "ui/paged/paged_types.h"
#include "ui/pointer/pointer_types.h"
#include "ui/raycast/raycast_types.h"
#include "ui/table/table_types.h"
#include "ui/widget/widget_types.h"

namespace ui {

// The strings are the names that template data is matched against, so renaming a C++ member needs
// only its pointer changed here, while changing a string cuts off data that uses the old one.
void RegisterUiTypes() {
  using UGUI::CUIForm;
  // A field is given as a pointer to member, so each member listed must be accessible from this
  // free function.
  engine::RegisterComponentType<CUIForm>(
      "CUIForm", engine::Field("m_referenceResolution", &CUIForm::m_referenceResolution),
      engine::Field("m_isSingleton", &CUIForm::m_isSingleton), engine::Field("m_isModal", &CUIForm::m_isModal),
      engine::Field("m_priority", &CUIForm::m_priority), engine::Field("m_group", &CUIForm::m_group),
      engine::Field("m_disableInput", &CUIForm::m_disableInput),
      engine::Field("m_hideUnderForms", &CUIForm::m_hideUnderForms),
      engine::Field("m_alwaysKeepVisible", &CUIForm::m_alwaysKeepVisible),
      engine::Field("m_isExceptionOfRaycastSorting", &CUIForm::m_isExceptionOfRaycastSorting),
      engine::Field("m_isAlwaysExit", &CUIForm::m_isAlwaysExit));
  // Registered by name alone: this call exposes no fields to a template.
  engine::RegisterComponentType<UGUI::BaseUIForm>("BaseUIForm");
  using UGUI::UIDepth;
  engine::RegisterComponentType<UIDepth>("UIDepth", engine::Field("order", &UIDepth::order),
                                         engine::Field("addSortingOrder", &UIDepth::addSortingOrder),
                                         engine::Field("isUI", &UIDepth::isUI),
                                         engine::Field("autoSetOrder", &UIDepth::autoSetOrder));
  engine::RegisterComponentType<UGUI::GlobalForm>("GlobalForm",
                                                  engine::Field("touchEffect", &UGUI::GlobalForm::touchEffect));
  engine::RegisterComponentType<UGUI::CUILocalization>("CUILocalization",
                                                       engine::Field("m_key", &UGUI::CUILocalization::m_key));
  using UGUI::CUIParticleScript;
  // The namespace is part of the name because Framework has a class that is also called
  // CUIParticleScript; with the bare name the two registrations would clash.
  engine::RegisterComponentType<CUIParticleScript>(
      "UGUI.CUIParticleScript", engine::Field("m_resPath", &CUIParticleScript::m_resPath),
      engine::Field("m_isFixScaleToForm", &CUIParticleScript::m_isFixScaleToForm),
      engine::Field("m_isFixScaleToParticleSystem", &CUIParticleScript::m_isFixScaleToParticleSystem),
      engine::Field("m_isEndlessPlay", &CUIParticleScript::m_isEndlessPlay));
  using FxScript = Framework::CUIParticleScript;
  // Here prefabEffect and addSortingOrder are exposed and m_isEndlessPlay is not, so data for one
  // particle script does not fit the other field for field.
  engine::RegisterComponentType<FxScript>(
      "Framework.CUIParticleScript", engine::Field("prefabEffect", &FxScript::prefabEffect),
      engine::Field("m_resPath", &FxScript::m_resPath), engine::Field("m_isFixScaleToForm", &FxScript::m_isFixScaleToForm),
      engine::Field("m_isFixScaleToParticleSystem", &FxScript::m_isFixScaleToParticleSystem),
      engine::Field("addSortingOrder", &FxScript::addSortingOrder));
  using UGUI::ParticleScaler;
  engine::RegisterComponentType<ParticleScaler>(
      "ParticleScaler", engine::Field("particleScale", &ParticleScaler::particleScale),
      engine::Field("alsoScaleGameobject", &ParticleScaler::alsoScaleGameobject),
      engine::Field("initScale", &ParticleScaler::initScale),
      engine::Field("scriptGenerated", &ParticleScaler::scriptGenerated));
  // The launch preload takes the developer forms first.
  AbUISystem::s_debugFormPaths = {UGUI::CUIID::Canvas_Debug, UGUI::CUIID::Canvas_Log, UGUI::CUIID::Canvas_Test};
  // Each of these functions covers one directory of the framework.
  UGUI::RegisterWidgetTypes();
  UGUI::RegisterListTypes();
  UGUI::RegisterTableTypes();
  UGUI::RegisterPagedTypes();
  RegisterPointerTypes();
  RegisterRaycastTypes();
  UGUI::RegisterDebugTypes();
}

}  // namespace ui
