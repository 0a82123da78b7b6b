/*
 * Makes the four list component classes known to the template registry, so they can be created
 * from templates.
 */
#include "ui/list/list_types.h"

#include "ui/list/ui_list.h"
#include "ui/list/ui_list_element.h"
#include "ui/list/ui_list_cell.h"
#include "ui/list/ui_list_view.h"

namespace UGUI {

void RegisterListTypes() {
  CUIList::Register();
  CUIListElement::Register();
  CUIListView::Register();
  CUIListCell::Register();
}

}  // namespace UGUI
