/*
 * Calls each type's own Register, so field lists stay beside their classes.
 */
#include "ui/table/table_types.h"

#include "ui/table/table_view_demo.h"
#include "ui/table/ui_table_view.h"

namespace UGUI {

void RegisterTableTypes() {
  CUITableView::Register();
  TableViewDemo::Register();
}

}  // namespace UGUI
