/*
 * Binds a cell to its list view and turns a pointer event into a selection there.
 */
#include "ui/list/ui_list_cell.h"

#include "engine/template/component_registry.h"
#include "ui/list/ui_list_view.h"

namespace UGUI {

void CUIListCell::Register() {
  engine::RegisterComponentType<CUIListCell>(
      "CUIListCell", engine::Field("m_pivotType", &CUIListCell::m_pivotType),
      engine::Field("m_useSetActiveForDisplay", &CUIListCell::m_useSetActiveForDisplay),
      engine::Field("m_autoAddUIEventScript", &CUIListCell::m_autoAddUIEventScript));
}

void CUIListCell::Enable(CUIListView* belongedList, int index, const std::string& name, const stRect& rect,
                         bool selected) {
  m_belongedListScript = belongedList;
  Show(index, name, rect, selected);
}

void CUIListCell::OnSelected(engine::PointerEventData* /*eventData*/) {
  // Passing true makes the list view store the index in m_indexInlist as well as in its selection;
  // a cell without a list view ignores the event.
  if (CUIListView* list = m_belongedListScript.Get()) list->SelectElement(m_index, true);
}

}  // namespace UGUI
