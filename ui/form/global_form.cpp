/*
 * Hides the global touch effect at start and toggles it on request; an unset effect changes
 * nothing.
 */
#include "ui/form/global_form.h"

#include "core/util/utility.h"

namespace UGUI {

void GlobalForm::Init() { DisableTouchEffect(); }

void GlobalForm::EnableTouchEffect() {
  if (touchEffect) Utility::SetActiveEx(touchEffect.Get(), true);
}

void GlobalForm::DisableTouchEffect() {
  if (touchEffect) Utility::SetActiveEx(touchEffect.Get(), false);
}

}  // namespace UGUI
