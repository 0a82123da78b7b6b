/*
 * Calls each type's own Register, which has to happen before a template naming these types is
 * loaded.
 */
#include "ui/paged/paged_types.h"

#include "ui/paged/scroll_view_page.h"
#include "ui/paged/scroll_view_page_bar.h"
#include "ui/paged/ui_double_scroll_rect.h"

namespace UGUI {

void RegisterPagedTypes() {
  ScrollViewPage::Register();
  ScrollViewPageBar::Register();
  UIDoubleScrollRect::Register();
}

}  // namespace UGUI
