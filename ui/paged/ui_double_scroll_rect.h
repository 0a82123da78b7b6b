#pragma once
// UIDoubleScrollRect: one drag surface for a horizontal and a vertical scroll view. Each
// drag step goes to the view whose direction it follows; the other is switched off until
// the drag ends.

#include "engine/scene/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {
class ScrollRect;
}

namespace UGUI {

class UIDoubleScrollRect : public engine::UIBehaviour,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
 public:
  // "UIDoubleScrollRect": hScroll, vScroll.
  static void Register();

  bool IsValid(engine::SceneObject* /*obj*/) const { return true; }

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

  engine::Ref<engine::ScrollRect> hScroll;
  engine::Ref<engine::ScrollRect> vScroll;
};

}  // namespace UGUI
