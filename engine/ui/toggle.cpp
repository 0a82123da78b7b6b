/*
 * Keeps a toggle's on/off state, its graphic and its group in step. A click goes through SetIsOn
 * to Set, which stores the new state, has the group turn the other toggles off through their own
 * Set, and then updates the graphic and tells listeners. A group knows only the toggles registered
 * with it, which they do on enable and undo on disable.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/template/component_registry.h"
#include "engine/ui/canvas_group.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(sceneObject()); }

void Toggle::Register() {
  // The casts are needed because a pointer to an inherited member has the base's type, Selectable,
  // while the other fields here belong to Toggle.
  RegisterComponentType<Toggle>("Toggle", Field("interactable", static_cast<bool Toggle::*>(&Toggle::interactable_)),
                                Field("targetGraphic", static_cast<Ref<Graphic> Toggle::*>(&Toggle::targetGraphic_)),
                                Field("isOn", &Toggle::isOn_), Field("graphic", &Toggle::graphic_),
                                Field("group", &Toggle::group_));
}

void ToggleGroup::Register() {
  RegisterComponentType<ToggleGroup>("ToggleGroup", Field("allowSwitchOff", &ToggleGroup::allowSwitchOff_));
}

void Toggle::Awake() { ShowGraphic(); }

void Toggle::OnEnable() {
  if (ToggleGroup* g = group_.Get()) {
    // Registering comes before notifying: in a group that needs one toggle on, another toggle
    // agrees to go off only if it finds this one among the group's active toggles.
    g->RegisterToggle(this);
    // Enabling turns the others off silently, while joining through SetGroup raises their events.
    if (isOn_) g->NotifyToggleOn(this, false);
  }
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
}

void Toggle::SetGraphic(Graphic* g) {
  graphic_ = g;
  ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
  group_ = group;
  // An inactive toggle only remembers its group; OnEnable registers it later. A null group just
  // leaves the old one.
  if (group && isActiveAndEnabled()) {
    group->RegisterToggle(this);
    if (isOn_) group->NotifyToggleOn(this);
  }
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* g = group_.Get();
  const bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
  // The one toggle that is on in a group that needs one stays on.
  if (grouped && isOn_ && !on && !g->allowSwitchOff()) {
    bool otherOn = false;
    // With only A on, A finds no other and stays on. When B is turned on, A finds B in this list
    // and may go off.
    for (Toggle* t : g->ActiveToggles())
      if (t != this) otherOn = true;
    if (!otherOn) return;
  }
  // Has to be stored before the group is notified, or the toggle now on would not count and the
  // old one would refuse to go off.
  isOn_ = on;
  if (grouped && on) g->NotifyToggleOn(this, notify);
  ShowGraphic();
  // Comes last, so when B replaces A, A's listeners hear false before B's hear true.
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  Ref<Toggle> ref(toggle);
  if (std::find(toggles_.begin(), toggles_.end(), ref) == toggles_.end()) toggles_.push_back(ref);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  Ref<Toggle> ref(toggle);
  toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), ref), toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  // Works on a copy, because listeners called from the loop may register or unregister toggles and
  // so change the member list.
  const auto toggles = toggles_;
  for (const Ref<Toggle>& t : toggles) {
    Toggle* other = t.Get();
    if (!other || other == toggle) continue;
    if (notify) other->SetIsOn(false);
    else other->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& t : toggles_)
    if (Toggle* toggle = t.Get(); toggle && toggle->isOn()) out.push_back(toggle);
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool old = allowSwitchOff_;
  // Lifts the rule for the length of the loop; otherwise Set would refuse to turn off the last
  // toggle that is on.
  allowSwitchOff_ = true;
  const auto toggles = toggles_;
  for (const Ref<Toggle>& t : toggles)
    if (Toggle* toggle = t.Get()) notify ? toggle->SetIsOn(false) : toggle->SetIsOnWithoutNotify(false);
  allowSwitchOff_ = old;
}

void ToggleGroup::EnsureValidState() {
  if (allowSwitchOff_ || AnyTogglesOn() || toggles_.empty()) return;
  if (Toggle* first = toggles_.front().Get()) first->SetIsOn(true);
}

}  // namespace engine
