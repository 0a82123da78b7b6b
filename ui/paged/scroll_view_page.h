#pragma once
// ScrollViewPage: a horizontal scroll view whose content children are pages. A quick
// horizontal swipe turns one page, a slow drag snaps to the nearest page, and between
// drags the view eases to the target page every frame.

#include "engine/base/delegate.h"
#include "engine/ui/scroll_rect.h"

namespace UGUI {

class ScrollViewPage : public engine::ScrollRect {
 public:
  // "ScrollViewPage": the scroll view's fields and hasPrefabChild.
  static void Register();

  int GetCount() const;
  void MoveToNext();
  void MoveToL();
  void MoveToIndex(int vIndex);

  int Index() const { return m_index; }
  bool isDragging() const { return !canAbsorb; }
  float targetPosition() const { return closestHorizontalNormalPosition; }

  void Start() override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void LateUpdate() override;

  engine::Event<void(int)> onPageIndexChange;

  // The content holds one extra child that is a template, not a page.
  bool hasPrefabChild = false;

 private:
  float PageStep() const;
  void SetIndex(int value);
  void GoTo(int index);

  bool canAbsorb = true;
  float closestHorizontalNormalPosition = 0;
  int m_index = 0;
  engine::Vector2 m_scrollDelta;
  float lastScrollTime = 0;
};

}  // namespace UGUI
