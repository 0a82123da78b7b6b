#pragma once
// UIDepth: keeps its object's canvas (isUI) or the renderers below it at the form's
// sorting order plus `order`, following every change of the form's display order.

#include "ui/form/ui_component.h"

namespace UGUI {

class UIDepth : public CUIComponent {
 public:
  int order = 1;
  int addSortingOrder = 0;
  bool isUI = false;
  bool autoSetOrder = false;

  void Start() override;
  void Init();
  void ResetOrder();
  void SetSortingOrder(int sortingOrder) override;
  int GetSortingOrder() const { return order + addSortingOrder; }
};

}  // namespace UGUI
