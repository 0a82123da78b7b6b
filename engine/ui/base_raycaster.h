#pragma once
// Raycasters: what the event system asks, for a pointer, which objects lie under it. Each
// enabled one on an active object takes part; results are ordered topmost first (see
// EventSystem::RaycastComparer).

#include <vector>

#include "engine/ui/pointer_event_data.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Camera;

class BaseRaycaster : public UIBehaviour {
 public:
  virtual void Raycast(PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) = 0;
  // The camera its hits are seen through; null for screen-space overlay.
  virtual Camera* eventCamera() const = 0;
  // Between raycasters: the higher first.
  virtual int sortOrderPriority() const;
  virtual int renderOrderPriority() const;

  static const std::vector<BaseRaycaster*>& Live();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
