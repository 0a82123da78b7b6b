/*
 * Keeps a chosen index into a list of options and shows it as a caption and as clickable entries.
 * Showing the list, or giving new options while it is open, rebuilds the entries from the
 * template; a click on an entry goes through DropdownItem to SetValue and Hide on the owner. Both
 * setters clamp the value, refresh the caption and then call onValueChanged, so listeners see the
 * dropdown already updated.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/template/component_registry.h"
#include "engine/template/template.h"

namespace engine {

void Dropdown::Register() {
  // interactable_ and targetGraphic_ are inherited, so their plain member pointers have a base
  // class's type; the casts make them members of Dropdown.
  RegisterComponentType<Dropdown>(
      "Dropdown", Field("interactable", static_cast<bool Dropdown::*>(&Dropdown::interactable_)),
      Field("targetGraphic", static_cast<Ref<Graphic> Dropdown::*>(&Dropdown::targetGraphic_)),
      Field("captionText", &Dropdown::captionText_), Field("list", &Dropdown::list_),
      Field("itemTemplate", &Dropdown::itemTemplate_), Field("options", &Dropdown::options_),
      Field("value", &Dropdown::value_));
}

void DropdownItem::Register() {
  RegisterComponentType<DropdownItem>("DropdownItem", Field("dropdown", &DropdownItem::dropdown),
                                      Field("index", &DropdownItem::index));
}

void Dropdown::Awake() {
  if (SceneObject* item = itemTemplate_.Get()) item->SetActive(false);
  if (SceneObject* list = list_.Get()) list->SetActive(false);
  // The empty case must be split off: clamp with an upper bound below the lower one is undefined.
  // A value of 4 with 2 options becomes 1.
  value_ = options_.empty() ? -1 : std::clamp(value_, 0, static_cast<int>(options_.size()) - 1);
  ShowCaption();
}

void Dropdown::SetOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  const int old = value_;
  value_ = options_.empty() ? -1 : std::clamp(value_, 0, static_cast<int>(options_.size()) - 1);
  if (isShown()) RebuildItems();
  ShowCaption();
  // Compares indexes, not texts: new options under the same index raise no event.
  if (value_ != old) onValueChanged.Invoke(value_);
}

void Dropdown::SetValue(int value) {
  if (options_.empty()) return;
  value = std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
  if (value == value_) return;
  value_ = value;
  ShowCaption();
  onValueChanged.Invoke(value_);
}

bool Dropdown::isShown() const {
  const SceneObject* list = list_.Get();
  return list && list->activeSelf();
}

void Dropdown::Show() {
  SceneObject* list = list_.Get();
  if (!list || !IsActive() || !IsInteractable()) return;
  RebuildItems();
  list->SetActive(true);
}

void Dropdown::Hide() {
  if (SceneObject* list = list_.Get()) list->SetActive(false);
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  if (isShown()) Hide();
  else Show();
}

void Dropdown::ShowCaption() {
  if (Text* caption = captionText_.Get())
    caption->SetText(value_ >= 0 && value_ < static_cast<int>(options_.size()) ? options_[value_] : "");
}

void Dropdown::RebuildItems() {
  // Out of the list's layout at once; freed at the end of the frame.
  for (auto& item : items_)
    if (SceneObject* o = item.Get()) {
      o->SetActive(false);
      Destroy(o);
    }
  items_.clear();
  SceneObject* tpl = itemTemplate_.Get();
  // Without a template the old entries are gone and the list opens with no new ones.
  if (!tpl) return;
  Transform* parent = tpl->transform().parent();
  for (int i = 0; i < static_cast<int>(options_.size()); ++i) {
    SceneObject* item = Instantiate(tpl, parent ? parent->sceneObject() : nullptr, false);
    item->SetActive(true);
    if (auto* text = item->GetComponentInChildren<Text>(true)) text->SetText(options_[i]);
    auto* target = item->AddComponent<DropdownItem>();
    target->dropdown = this;
    target->index = i;
    items_.emplace_back(item);
  }
}

void DropdownItem::OnPointerClick(PointerEventData& eventData) {
  Dropdown* owner = dropdown.Get();
  if (eventData.button != InputButton::Left || !owner) return;
  // SetValue ignores the option already chosen, so clicking it merely closes the list.
  owner->SetValue(index);
  owner->Hide();
}

}  // namespace engine
