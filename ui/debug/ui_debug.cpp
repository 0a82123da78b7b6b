/*
 * Drives the debug overlay: a button that shows frame-rate and memory figures, can be moved within
 * the view, and opens the test panel when clicked. Awake wires the button's pointer handlers, and
 * Initialize requests a first clamp that CustomUpdate carries out. That clamp and SetPosition both
 * go through OnFpsFixedPosition, so the same limits apply to either. CustomUpdate refreshes the
 * frame rate on every call but the memory and version texts only once per target-rate count of
 * frames.
 */
#include "ui/debug/ui_debug.h"

#include <algorithm>
#include <stdexcept>

#include "core/log/log.h"
#include "engine/device/application.h"
#include "engine/device/heap_measure.h"
#include "engine/scene/rect_transform.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform_utility.h"
#include "ui/form/ui_form.h"
#include "ui/form/ui_form_names.h"
#include "ui/form/ui_manager.h"
#include "ui/pointer/event_trigger_listener.h"

namespace Framework {

namespace {
// A readout missing from the template is skipped, so the others still update.
void Show(const engine::Ref<engine::Text>& text, long long value) {
  if (engine::Text* t = text.Get()) t->SetText(std::to_string(value));
}
}  // namespace

// The byte sources are replaceable fields that default to the engine's heap measures. CustomUpdate
// shows 0 for one that has been emptied.
UIDebug::UIDebug()
    : allocatedBytes(&engine::HeapMeasure::AllocatedBytes), reservedBytes(&engine::HeapMeasure::HeapSizeBytes) {
  m_customUpdateFlags = UGUI::eUpdate | UGUI::eLateUpdate;
}

void UIDebug::Awake() {
  CUIComponent::Awake();
  engine::SceneObject* button = btnFPS.Get();
  if (!button) return;
  EventTriggerListener* trigger = EventTriggerListener::AddTrigger(button);
  trigger->longPressThreshold = 0.5f;
  // The handler is empty on purpose: a press held past the threshold counts as a long press and
  // must not open the test panel on release.
  trigger->SetOnLongPress(EventTriggerListener::VoidDelegate::Keyed(this, "UIDebug.longPress", [](engine::SceneObject*) {}));
  trigger->onClick = EventTriggerListener::VoidDelegate::Keyed(this, "UIDebug.click", [](engine::SceneObject*) {
    if (UGUI::CUIManager* ui = UGUI::CUIManager::Instance())
      ui->OpenForm(UGUI::UIFormName::Canvas_Test, true, false, false);
  });
}

void UIDebug::Initialize(UGUI::CUIForm* formScript) {
  CUIComponent::Initialize(formScript);
  // Clamped in the first frame step: the canvas gives the view its size in its layout pass.
  clampPending_ = true;
}

void UIDebug::ClampPending() {
  auto* view = sceneObject()->GetComponent<engine::RectTransform>();
  // The request stays pending while the view has no rect transform, so a later frame tries again.
  if (!clampPending_ || !view) return;
  clampPending_ = false;
  if (engine::SceneObject* button = btnFPS.Get())
    if (auto* rt = button->GetComponent<engine::RectTransform>()) OnFpsFixedPosition(rt->anchoredPosition());
}

engine::Vector2 UIDebug::ClampIntoView(engine::Vector2 p, engine::Vector2 halfView, engine::Vector2 halfButton) {
  // A button larger than the view sits at the centre rather than past an edge.
  const float xMax = std::max(halfView.x - halfButton.x, 0.0f);
  // The lower bound of 0 also keeps std::clamp valid, as its low limit must not exceed its high
  // one. Half sizes of 375 and 50 give a limit of 325, so 900 becomes 325.
  const float yMax = std::max(halfView.y - halfButton.y, 0.0f);
  return {std::clamp(p.x, -xMax, xMax), std::clamp(p.y, -yMax, yMax)};
}

void UIDebug::OnFpsFixedPosition(engine::Vector2 position) {
  engine::SceneObject* button = btnFPS.Get();
  auto* rt = button ? button->GetComponent<engine::RectTransform>() : nullptr;
  auto* view = sceneObject()->GetComponent<engine::RectTransform>();
  if (!rt || !view) return;
  const engine::Rect v = view->rect();
  const engine::Rect b = rt->rect();
  // The limits are symmetric about zero, so they match the view's edges only when the position is
  // measured from the view's centre to the button's centre.
  rt->SetAnchoredPosition(
      ClampIntoView(position, {v.width * 0.5f, v.height * 0.5f}, {b.width * 0.5f, b.height * 0.5f}));
}

void UIDebug::SetPosition(engine::PointerEventData& eventData) {
  auto* view = sceneObject()->GetComponent<engine::RectTransform>();
  if (!view) return;
  UGUI::CUIForm* form = myForm();
  engine::Vector2 local;
  // If the pointer cannot be mapped into the view's plane, the button stays where it is.
  if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position,
                                                                       form ? form->GetCamera() : nullptr, local))
    OnFpsFixedPosition(local);
}

void UIDebug::CustomUpdate() {
  CUIComponent::CustomUpdate();
  ClampPending();
  fps.Update();
  int target = engine::Application::TargetFrameRate();
  // An unset or unlimited target counts as 60. This also keeps the modulo below from dividing by
  // zero.
  if (target <= 0) target = 60;
  Show(txtFpsCur, std::min(fps.currentFPS, target));
  Show(txtFpsMax, target);
  if (engine::Time::frameCount() % static_cast<std::uint64_t>(target) != 0) return;
  // Whole units only: the integer division drops the remainder. The figures from gcTools further
  // down are shown as they come, undivided.
  Show(txtAssetMenUsed, (allocatedBytes ? allocatedBytes() : 0) / N);
  Show(txtAssetMenTotal, (reservedBytes ? reservedBytes() : 0) / N);
  long long used = 0, heap = 0;
  if (gcTools && !gcFailed_) {
    try {
      used = gcTools->used_size();
      heap = gcTools->heap_size();
    } catch (const std::exception& e) {
      // Said once; the figures then stay at 0.
      gcFailed_ = true;
      LOG::Error(std::string("the heap figures cannot be read: ") + e.what());
    }
  }
  Show(txtMonoMenUsed, used);
  Show(txtMonoMenTotal, heap);
  // The version is read once and kept, and a stamp set beforehand is shown instead of it.
  if (strConfigTimeStamp.empty()) strConfigTimeStamp = engine::Application::Version();
  if (engine::Text* t = txtConfigTimeStamp.Get()) t->SetText(strConfigTimeStamp);
}

}  // namespace Framework
