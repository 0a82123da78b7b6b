#pragma once
// CUIListCell: the component on a list view's cell template and on every cell object;
// like a list item, but owned by a CUIListView.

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

class CUIListView;

class CUIListCell : public CUIComponent {
 public:
  enum class enPivotType : int { Centre = 0, LeftTop = 1 };

  // "CUIListCell": m_pivotType, m_useSetActiveForDisplay, m_autoAddUIEventScript.
  static void Register();

  void Initialize(CUIForm* formScript) override;
  void UnInitialize() override;

  void InitRectTransform();
  virtual engine::Vector2 GetDefaultSize();
  void Enable(CUIListView* belongedList, int index, const std::string& name, const stRect& rect, bool selected);
  void SetComponentBelongedList(engine::SceneObject* go);
  void SetRect(const stRect& rect);
  void Disable();
  // For binding to a pointer event in a template: selects this cell's index in its list view.
  void OnSelected(engine::PointerEventData* eventData);
  virtual void ChangeDisplay(bool /*selected*/) {}

  CUIListView* listView() const { return m_belongedListScript.Get(); }

  engine::Vector2 m_defaultSize;
  int m_index = 0;
  enPivotType m_pivotType = enPivotType::LeftTop;
  stRect m_rect;
  bool m_useSetActiveForDisplay = true;
  // Gives the object a pointer state script when it has none.
  bool m_autoAddUIEventScript = false;
  engine::Event<void()> onSelected;
  engine::Ref<engine::CanvasGroup> m_canvasGroup;

 private:
  // The owning list view (the inherited list reference stays empty for cells).
  engine::Ref<CUIListView> m_belongedListScript;
};

}  // namespace UGUI

template <>
struct engine::EnumNames<UGUI::CUIListCell::enPivotType> {
  static constexpr std::pair<UGUI::CUIListCell::enPivotType, std::string_view> values[] = {
      {UGUI::CUIListCell::enPivotType::Centre, "Centre"}, {UGUI::CUIListCell::enPivotType::LeftTop, "LeftTop"}};
};
