/*
 * Gives one canvas, or the renderers at and below the object, a sorting order at a fixed distance
 * from the form's. The form pushes its order through SetSortingOrder, which stores it as the base
 * and reapplies the sum: a form at 3010 with order 1 gives 3011.
 */
#include "ui/form/ui_depth.h"

#include "engine/render/renderer_component.h"
#include "engine/ui/canvas.h"
#include "ui/form/ui_form.h"

namespace UGUI {

void UIDepth::Start() {
  if (autoSetOrder) ResetOrder();
}

void UIDepth::Init() {
  if (!myForm()) Initialize(GetComponentInParent<CUIForm>(true));
  // Zero means that no base is known yet; a base already pushed by the form is kept.
  if (addSortingOrder == 0) {
    // Outside a form the nearest canvas gives the base, once.
    if (auto* canvas = GetComponentInParent<engine::Canvas>(true)) addSortingOrder = canvas->sortingOrder();
  }
}

void UIDepth::ResetOrder() {
  Init();
  if (isUI) {
    auto* canvas = GetComponent<engine::Canvas>();
    if (!canvas) canvas = sceneObject()->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(GetSortingOrder());
  } else {
    for (auto* r : sceneObject()->GetComponentsInChildren<engine::RendererComponent>(true))
      r->SetSortingOrder(GetSortingOrder());
  }
}

void UIDepth::SetSortingOrder(int sortingOrder) {
  addSortingOrder = sortingOrder;
  ResetOrder();
}

}  // namespace UGUI
