#pragma once
// UIDebug: the debug overlay, a component on its form's root. Every frame it shows the
// frame rate against the target; once a second (in frames whose number is a multiple of
// the target rate) the engine's allocated and reserved memory and the heap's used and
// total size in MiB; and the application version. Its frame-rate button opens the test
// panel when clicked and is dragged around by dragging on the overlay, kept inside the
// view. Memory figures are 64-bit throughout, so large heaps read right.

#include <functional>
#include <memory>
#include <string>

#include "core/display/fps_counter.h"
#include "core/display/gc_tools.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/text.h"
#include "ui/form/ui_component.h"

namespace Framework {

class UIDebug : public UGUI::CUIComponent,
                public engine::IBeginDragHandler,
                public engine::IDragHandler,
                public engine::IEndDragHandler {
 public:
  static constexpr long long N = 1048576;  // bytes per MiB

  UIDebug();

  // Template fields.
  engine::Ref<engine::Text> txtFpsCur;
  engine::Ref<engine::Text> txtFpsMax;
  engine::Ref<engine::Text> txtAssetMenUsed;
  engine::Ref<engine::Text> txtAssetMenTotal;
  engine::Ref<engine::Text> txtMonoMenUsed;
  engine::Ref<engine::Text> txtMonoMenTotal;
  engine::Ref<engine::Text> txtConfigTimeStamp;
  engine::Ref<engine::Canvas> uiCanvas;  // not read
  engine::Ref<engine::SceneObject> btnFPS;
  engine::Ref<engine::Text> txtInfo;  // not read

  EFPSCounter fps{0.5f};
  std::unique_ptr<IGCTools> gcTools = std::make_unique<GCKorbit>();
  std::string strConfigTimeStamp;
  // Where the engine figures come from (the heap measure; tests put in their own).
  std::function<long long()> allocatedBytes;
  std::function<long long()> reservedBytes;

  void Awake() override;
  void Initialize(UGUI::CUIForm* formScript) override;
  void CustomUpdate() override;

  // Moves the frame-rate button under the pointer, kept inside the view.
  void SetPosition(engine::PointerEventData& eventData);
  void OnBeginDrag(engine::PointerEventData&) override {}
  void OnDrag(engine::PointerEventData& eventData) override { SetPosition(eventData); }
  void OnEndDrag(engine::PointerEventData&) override {}

  // The position (relative to the view's centre) moved so that a button of halfButton
  // half-size stays inside a view of halfView half-size.
  static engine::Vector2 ClampIntoView(engine::Vector2 position, engine::Vector2 halfView, engine::Vector2 halfButton);

 private:
  void OnFpsFixedPosition(engine::Vector2 position);
  void ClampPending();
  bool gcFailed_ = false;
  bool clampPending_ = false;
};

}  // namespace Framework
