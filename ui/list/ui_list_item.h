#pragma once
// CUIListItemBase: what the items of both list kinds share (CUIListElement on a CUIList,
// CUIListCell on a CUIListView): bound to an index and a rectangle when shown, hidden when
// spare (by deactivation or through a canvas group), told when its index is selected.

#include <string>

#include "engine/base/delegate.h"
#include "engine/scene/ref.h"
#include "ui/form/ui_component.h"
#include "ui/list/list_rect.h"

namespace engine {
class CanvasGroup;
}

namespace UGUI {

class CUIListItemBase : public CUIComponent {
 public:
  void Initialize(CUIForm* formScript) override;
  void UnInitialize() override;

  void InitRectTransform();
  virtual engine::Vector2 GetDefaultSize();
  // Tells every form component of the object and its children the item's list and index.
  void SetComponentBelongedList(engine::SceneObject* go);
  void SetRect(const stRect& rect);
  void Disable();
  // How an item shows that it is selected; items that show it override this.
  virtual void ChangeDisplay(bool /*selected*/) {}

  engine::Vector2 m_defaultSize;
  int m_index = 0;
  enPivotType m_pivotType = enPivotType::LeftTop;
  stRect m_rect;
  bool m_useSetActiveForDisplay = true;
  // Gives the object a pointer state script when it has none.
  bool m_autoAddUIEventScript = false;
  engine::Event<void()> onSelected;
  engine::Ref<engine::CanvasGroup> m_canvasGroup;

 protected:
  // Shows the item at the index and rectangle, named name + "_" + index.
  void Show(int index, const std::string& name, const stRect& rect, bool selected);
  // The list the item's form components are told they belong to.
  virtual engine::Ref<CUIList> BelongedList() const = 0;
};

}  // namespace UGUI
