#pragma once
// CUIListCell: the component on a list view's cell template and on every cell object;
// like a list item, but owned by a CUIListView.

#include <string>

#include "engine/ui/pointer_event_data.h"
#include "ui/list/ui_list_item.h"

namespace UGUI {

class CUIListView;

class CUIListCell : public CUIListItemBase {
 public:
  // "CUIListCell": m_pivotType, m_useSetActiveForDisplay, m_autoAddUIEventScript.
  static void Register();

  void Enable(CUIListView* belongedList, int index, const std::string& name, const stRect& rect, bool selected);
  // For binding to a pointer event in a template: selects this cell's index in its list view.
  void OnSelected(engine::PointerEventData* eventData);

  CUIListView* listView() const { return m_belongedListScript.Get(); }

 protected:
  // Cells belong to a list view, so their form components are told of no list.
  engine::Ref<CUIList> BelongedList() const override { return {}; }

 private:
  // The owning list view (the inherited list reference stays empty for cells).
  engine::Ref<CUIListView> m_belongedListScript;
};

}  // namespace UGUI
