#pragma once
// CUIList: a form component showing a scrolling list of items cloned from one template,
// in one column, one row or a wrapping grid. Every SetCount lays out all rectangles in
// one pass; in optimised mode only the items touching the viewport are live, and items
// leaving it go to a spare list from which entering ones are taken. The owner fills the
// item objects through onInitElement and never creates or destroys them itself.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/scene/ref.h"
#include "ui/form/ui_component.h"
#include "ui/list/list_rect.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Scrollbar;
class SceneObject;
}  // namespace engine

namespace UGUI {

class CUIListElement;

class CUIList : public CUIComponent {
 public:
  // The owner's per-item sizes; shared so that the list can empty it when uninitialised.
  using Sizes = std::shared_ptr<std::vector<engine::Vector2>>;

  // "CUIList": the template fields below.
  static void Register();

  void Initialize(CUIForm* formScript) override;
  void UnInitialize() override;
  void CustomUpdate() override;

  // A size list whose length differs from the count changes nothing. The list keeps the
  // owner's size list and empties it when it is uninitialised.
  void SetCount(int amount) { SetCount(amount, nullptr); }
  virtual void SetCount(int amount, Sizes elementsSize);
  void SetPrefab(engine::SceneObject* prefab);
  virtual void SelectElement(int index, bool isDispatchSelectedChangeEvent);
  virtual bool IsSelectedIndex(int index) const { return index == m_selectedElementIndex; }

  CUIListElement* GetElemenet(int index) const;
  CUIListElement* GetSelectedElement() const { return GetElemenet(m_selectedElementIndex); }
  CUIListElement* GetLastSelectedElement() const { return GetElemenet(m_lastSelectedElementIndex); }
  int GetElementAmount() const { return m_elementAmount; }
  int GetSelectedIndex() const { return m_selectedElementIndex; }
  int GetLastSelectedIndex() const { return m_lastSelectedElementIndex; }
  engine::Vector2 GetEelementDefaultSize() const { return m_elementDefaultSize; }
  engine::Vector2 GetContentSize() const { return m_contentSize; }
  engine::Vector2 GetScrollAreaSize() const { return m_scrollAreaSize; }
  engine::Vector2 GetContentPosition() const { return m_lastContentPosition; }
  bool IsElementInScrollArea(int index) const;
  int GetMaxIndexInScrollArea() const;
  bool IsNeedScroll() const;
  void ResetContentPosition();
  void MoveElementInScrollArea(int index, bool moveImmediately);
  void MoveContent(engine::Vector2 offset);
  void SetCurrentDraggedElementIndex(int index) { m_currentDraggedElementIndex = index; }
  void RefreshContentSize();

  // The live items, and the spare ones, in list order.
  std::vector<CUIListElement*> usedElements() const;
  std::vector<CUIListElement*> unusedElements() const;
  // Every item's rectangle (optimised mode only).
  const std::vector<stRect>& elementRects() const { return m_elementsRect; }

  engine::Event<void(CUIList*, int, CUIListElement*)> onInitElement;
  engine::Event<void(engine::Vector2)> onResizeContent;

  // Template fields.
  engine::Ref<engine::ScrollRect> m_scrollRect;
  engine::Ref<engine::Scrollbar> m_scrollBar;
  engine::Ref<engine::SceneObject> m_content;
  engine::Ref<engine::SceneObject> m_ZeroTipsObj;
  engine::Ref<engine::SceneObject> m_elementTemplate;
  enUIListType m_listType = enUIListType::Vertical;
  int m_elementAmount = 0;
  engine::Vector2 m_elementSpacing;
  float m_elementLayoutOffset = 0;
  bool m_useOptimized = false;
  bool m_scrollDispathEvent = false;
  bool m_isDisableScrollRect = false;
  bool m_alwaysDispatchSelectedChangeEvent = false;
  bool m_autoCenteredElements = false;
  bool m_autoCenteredBothSides = false;
  float m_fSpeed = 0.2f;
  std::string rootName;

 protected:
  virtual void ProcessElements();
  virtual void ResizeContent(engine::Vector2& size, bool resetPosition);

 private:
  bool UpdateElementsScroll();
  bool IsRectInScrollArea(const stRect& rect) const;
  CUIListElement* CreateElement(int index, const stRect& rect);
  void RecycleElement(CUIListElement* element, bool disable);
  void RecycleElement(bool disable);
  void DetectScroll();
  stRect LayoutElement(int index, engine::Vector2& contentSize, engine::Vector2& offset) const;
  void ProcessUnUsedElement();
  engine::Vector2 ContentPosition() const;
  // The rectangle MoveElementInScrollArea and IsElementInScrollArea go by.
  std::optional<stRect> RectOf(int index) const;

  int m_selectedElementIndex = -1;
  int m_lastSelectedElementIndex = -1;
  std::vector<engine::Ref<CUIListElement>> m_usedElementList;
  std::vector<engine::Ref<CUIListElement>> m_unUsedElementList;
  std::string m_elementName;
  engine::Vector2 m_elementDefaultSize;
  Sizes m_elementsSize;
  std::vector<stRect> m_elementsRect;
  engine::Vector2 m_scrollAreaSize;
  engine::Ref<engine::RectTransform> m_contentRectTransform;
  engine::Vector2 m_contentSize;
  engine::Vector2 m_lastContentPosition;
  int m_currentDraggedElementIndex = -1;
  engine::Vector2 m_contentLastAnchoredPosition{16777215, 16777215};
  engine::Ref<CUIListElement> c;
};

}  // namespace UGUI
