#pragma once
// Dropdown: a button showing the chosen one of its options. A click opens its list (the
// `list` object, inactive while closed) with one entry per option, each a copy of
// `itemTemplate` (an object under the list, kept inactive) whose first text shows the
// option; a click on an entry chooses it and closes the list, a second click on the
// button closes it unchanged.

#include <string>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/scene/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  // "Dropdown": interactable, targetGraphic, captionText, list, itemTemplate, options, value.
  static void Register();

  const std::vector<std::string>& options() const { return options_; }
  void SetOptions(std::vector<std::string> options);
  // The chosen option's index; -1 with no options.
  int value() const { return value_; }
  // Clamped into the options; tells onValueChanged when it changes.
  void SetValue(int value);
  bool isShown() const;
  void Show();
  void Hide();

  Event<void(int)> onValueChanged;

  void Awake() override;
  void OnPointerClick(PointerEventData& eventData) override;

 private:
  void ShowCaption();
  void RebuildItems();

  Ref<Text> captionText_;
  Ref<SceneObject> list_;
  Ref<SceneObject> itemTemplate_;
  std::vector<std::string> options_;
  int value_ = 0;
  std::vector<Ref<SceneObject>> items_;
};

// The click target of one entry of an open list.
class DropdownItem : public UIBehaviour, public IPointerClickHandler {
 public:
  // "DropdownItem": dropdown, index.
  static void Register();
  Ref<Dropdown> dropdown;
  int index = 0;
  void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
