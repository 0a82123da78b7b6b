/*
 * Binds an item to its CUIList and passes a selection by pointer on to that list.
 */
#include "ui/list/ui_list_element.h"

#include "engine/template/component_registry.h"
#include "ui/list/ui_list.h"

namespace UGUI {

void CUIListElement::Register() {
  engine::RegisterComponentType<CUIListElement>(
      "CUIListElement", engine::Field("m_pivotType", &CUIListElement::m_pivotType),
      engine::Field("m_useSetActiveForDisplay", &CUIListElement::m_useSetActiveForDisplay),
      engine::Field("m_autoAddUIEventScript", &CUIListElement::m_autoAddUIEventScript));
}

void CUIListElement::Enable(CUIList* list, int index, const std::string& name, const stRect& rect, bool selected) {
  // Must precede Show, which hands the result of BelongedList() to the components of the item and
  // its children; otherwise they would get the previous list.
  m_belongedListScript = list;
  Show(index, name, rect, selected);
}

void CUIListElement::OnSelected(engine::PointerEventData* /*eventData*/) {
  if (CUIList* list = m_belongedListScript.Get()) list->SelectElement(m_index, true);
}

}  // namespace UGUI
