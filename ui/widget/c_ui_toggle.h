#pragma once
// CUIToggle: a selectable that switches two groups of objects: onGroups are shown while it
// is on, offGroups while it is off. A left click toggles it while it is interactable.

#include <vector>

#include "engine/base/delegate.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/toggle.h"

namespace UGUI {

class CUIToggle : public engine::Selectable, public engine::IPointerClickHandler {
 public:
  // "CUIToggle": onGroups, offGroups, m_IsOn, interactable, targetGraphic.
  static void Register();

  std::vector<engine::Ref<engine::SceneObject>> onGroups;
  std::vector<engine::Ref<engine::SceneObject>> offGroups;
  engine::Event<void(bool)> onValueChanged;
  bool m_IsOn = false;

  bool isOn() const { return m_IsOn; }
  void SetIsOn(bool value) { Set(value, true); }
  // Nothing happens when the state is already value.
  void Set(bool value, bool sendCallback = true);
  void SetGroups();

  void Start() override;
  void OnPointerClick(engine::PointerEventData& eventData) override;
};

}  // namespace UGUI
