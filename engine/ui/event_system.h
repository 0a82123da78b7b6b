#pragma once
// EventSystem: turns the pointers Input reports into events on UI objects, once a frame in
// its Update. Several pointers are followed at once: the mouse (pointer -1, left button)
// and every touch by its finger id, so two thumbs can hold two buttons together.
//
// Per pointer: the topmost hit of all raycasters is the object under it. Enter and exit
// follow it (for a touch only while it is down). A press sends down to the nearest object
// at or above the hit that handles it (or that handles clicks); the release sends up to
// that same object, and a click too when the release is over it. Moving a pressed pointer
// farther than pixelDragThreshold from where it went down begins a drag of the nearest
// drag handler; drags then follow every move and end with the release. The mouse wheel
// scrolls the nearest scroll handler under the mouse.

#include <map>
#include <memory>
#include <vector>

#include "engine/ui/pointer_event_data.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class EventSystem : public UIBehaviour {
 public:
  // "EventSystem": pixelDragThreshold.
  static void Register();

  // The first enabled event system on an active object; only it processes input.
  static EventSystem* current();

  int pixelDragThreshold() const { return pixelDragThreshold_; }
  void SetPixelDragThreshold(int pixels) { pixelDragThreshold_ = pixels < 0 ? 0 : pixels; }

  // Every active raycaster's hits, topmost first.
  void RaycastAll(PointerEventData& eventData, std::vector<RaycastResult>& results) const;
  static bool RaycastComparer(const RaycastResult& a, const RaycastResult& b);
  // Whether the pointer is over an object that a raycaster hit.
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // The state of a pointer the system follows now; null when none.
  const PointerEventData* PointerData(int pointerId) const;

  // One pass over the current input (Update calls it).
  void Process();

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  PointerEventData& DataFor(int pointerId);
  void ProcessPointer(PointerEventData& data, bool pressed, bool released, bool canceled, bool hoverWhileUp);
  void ProcessPress(PointerEventData& data, SceneObject* over);
  void ProcessRelease(PointerEventData& data, SceneObject* over, bool canceled);
  void ProcessDrag(PointerEventData& data);
  void HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newEnter);
  bool ShouldStartDrag(const PointerEventData& data) const;

  int pixelDragThreshold_ = 10;
  bool mouseSeen_ = false;
  std::map<int, std::unique_ptr<PointerEventData>> pointers_;
};

}  // namespace engine
