#pragma once
// Selectable: the base of controls that take input only while interactable and while no
// canvas group above them turns interaction off.
// Toggle: a click flips isOn (and tells onValueChanged); its graphic (the check mark)
// shows only while on. In a ToggleGroup at most one toggle is on: turning one on turns
// the others off, and unless allowSwitchOff the one that is on cannot be turned off.

#include <vector>

#include "engine/base/delegate.h"
#include "engine/scene/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"

namespace engine {

class ToggleGroup;

class Selectable : public UIBehaviour {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  Graphic* targetGraphic() const { return targetGraphic_.Get(); }
  void SetTargetGraphic(Graphic* g) { targetGraphic_ = g; }
  bool IsInteractable() const;

 protected:
  bool interactable_ = true;
  Ref<Graphic> targetGraphic_;
};

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  // "Toggle": interactable, targetGraphic, isOn, graphic, group.
  static void Register();

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  Graphic* graphic() const { return graphic_.Get(); }
  void SetGraphic(Graphic* g);
  ToggleGroup* group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);

  Event<void(bool)> onValueChanged;

  void OnPointerClick(PointerEventData& eventData) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool isOn_ = true;
  Ref<Graphic> graphic_;
  Ref<ToggleGroup> group_;
};

class ToggleGroup : public UIBehaviour {
 public:
  // "ToggleGroup": allowSwitchOff.
  static void Register();

  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  // Turns every other registered toggle off.
  void NotifyToggleOn(Toggle* toggle, bool notify = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool notify = true);
  // Without allowSwitchOff and with none on, the first toggle goes on.
  void EnsureValidState();

  void Start() override { EnsureValidState(); }

 private:
  bool allowSwitchOff_ = false;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
