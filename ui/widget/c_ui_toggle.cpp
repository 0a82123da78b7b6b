/*
 * Keeps two object groups in step with one flag. Clicks and SetIsOn both go through Set, which
 * stores the flag, switches the groups and then notifies listeners.
 */
#include "ui/widget/c_ui_toggle.h"

#include "core/util/utility.h"
#include "engine/template/component_registry.h"

namespace UGUI {

void CUIToggle::Register() {
  engine::RegisterComponentType<CUIToggle>(
      "CUIToggle", engine::Field("onGroups", &CUIToggle::onGroups), engine::Field("offGroups", &CUIToggle::offGroups),
      engine::Field("m_IsOn", &CUIToggle::m_IsOn),
      engine::Field("interactable", static_cast<bool CUIToggle::*>(&CUIToggle::interactable_)),
      engine::Field("targetGraphic", static_cast<engine::Ref<engine::Graphic> CUIToggle::*>(&CUIToggle::targetGraphic_)));
}

void CUIToggle::Set(bool value, bool sendCallback) {
  if (value == m_IsOn) return;
  m_IsOn = value;
  SetGroups();
  // Called last, so listeners see the new state.
  if (sendCallback) onValueChanged(m_IsOn);
}

void CUIToggle::SetGroups() {
  for (auto& o : onGroups)
    if (o) Utility::SetActiveEx(o.Get(), m_IsOn);
  for (auto& o : offGroups)
    if (o) Utility::SetActiveEx(o.Get(), !m_IsOn);
}

// Applies the initial m_IsOn without raising onValueChanged.
void CUIToggle::Start() { SetGroups(); }

void CUIToggle::OnPointerClick(engine::PointerEventData& eventData) {
  if (eventData.button != engine::InputButton::Left) return;
  if (!IsActive() || !IsInteractable()) return;
  Set(!m_IsOn, true);
}

}  // namespace UGUI
