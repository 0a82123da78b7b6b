#pragma once
// CUIListElement: the component on a list's item template and on every item object. The
// list binds it to an index and a rectangle (Enable), hides it when it is spare (Disable)
// and tells it when its index is selected.

#include <string>

#include "engine/ui/pointer_event_data.h"
#include "ui/list/ui_list_item.h"

namespace UGUI {

class CUIList;

class CUIListElement : public CUIListItemBase {
 public:
  // "CUIListElement": m_pivotType, m_useSetActiveForDisplay, m_autoAddUIEventScript.
  static void Register();

  void Enable(CUIList* list, int index, const std::string& name, const stRect& rect, bool selected);
  // For binding to a pointer event in a template: selects this item's index in its list.
  void OnSelected(engine::PointerEventData* eventData);

 protected:
  engine::Ref<CUIList> BelongedList() const override { return m_belongedListScript; }
};

}  // namespace UGUI
