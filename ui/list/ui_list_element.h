#pragma once
// CUIListElement: the component on a list's item template and on every item object. The
// list binds it to an index and a rectangle (Enable), hides it when it is spare (Disable)
// and tells it when its index is selected.

#include <string>

#include "engine/base/delegate.h"
#include "engine/scene/ref.h"
#include "engine/ui/pointer_event_data.h"
#include "ui/form/ui_component.h"
#include "ui/list/list_rect.h"

namespace engine {
class CanvasGroup;
}

namespace UGUI {

class CUIList;

class CUIListElement : public CUIComponent {
 public:
  // "CUIListElement": m_pivotType, m_useSetActiveForDisplay, m_autoAddUIEventScript.
  static void Register();

  void Initialize(CUIForm* formScript) override;
  void UnInitialize() override;

  void InitRectTransform();
  virtual engine::Vector2 GetDefaultSize();
  void Enable(CUIList* list, int index, const std::string& name, const stRect& rect, bool selected);
  void SetComponentBelongedList(engine::SceneObject* go);
  void SetRect(const stRect& rect);
  void Disable();
  // For binding to a pointer event in a template: selects this item's index in its list.
  void OnSelected(engine::PointerEventData* eventData);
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
};

}  // namespace UGUI
