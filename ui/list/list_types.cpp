#include "ui/list/list_types.h"

#include "ui/list/ui_list.h"
#include "ui/list/ui_list_element.h"

namespace UGUI {

void RegisterListTypes() {
  CUIList::Register();
  CUIListElement::Register();
}

}  // namespace UGUI
