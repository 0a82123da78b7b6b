/*
 * Keeps a UTF-8 string and mirrors it into a text component. New text comes through SetText, or
 * through Update while the field has focus; both cut it to the limit on character boundaries
 * before ShowText refreshes the display. A left click or ActivateInputField gives focus, and
 * Update does nothing without it. The caret is added only to what is shown, so it never gets into
 * text_ or onEndEdit.
 */
#include "engine/ui/input_field.h"

#include <cstddef>

#include "engine/input/input.h"
#include "engine/input/text_input.h"
#include "engine/template/component_registry.h"

namespace engine {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx; any other byte starts a character.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

std::size_t CountCharacters(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if (!IsContinuation(c)) ++n;
  return n;
}

// The byte length of the first `count` characters of s.
std::size_t PrefixBytes(const std::string& s, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (IsContinuation(static_cast<unsigned char>(s[i]))) continue;
    // Stops at the lead byte after the prefix: for "aéb" and count 2 it returns 3, as é takes two
    // bytes.
    if (seen == count) return i;
    ++seen;
  }
  return s.size();
}

}  // namespace

void InputField::Register() {
  RegisterComponentType<InputField>(
      "InputField", Field("interactable", static_cast<bool InputField::*>(&InputField::interactable_)),
      Field("targetGraphic", static_cast<Ref<Graphic> InputField::*>(&InputField::targetGraphic_)),
      Field("text", &InputField::text_), Field("characterLimit", &InputField::characterLimit_),
      Field("textComponent", &InputField::textComponent_), Field("placeholder", &InputField::placeholder_));
}

void InputField::Awake() {
  SetText(text_);
}

void InputField::SetText(std::string text) {
  if (characterLimit_ > 0) text.resize(PrefixBytes(text, static_cast<std::size_t>(characterLimit_)));
  text_ = std::move(text);
  ShowText();
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  SetText(text_);
}

void InputField::SetTextComponent(Text* t) {
  textComponent_ = t;
  ShowText();
}

void InputField::SetPlaceholder(Text* t) {
  placeholder_ = t;
  ShowText();
}

void InputField::ActivateInputField() {
  if (!IsActive() || !IsInteractable()) return;
  focused_ = true;
  ShowText();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Focus goes before the event, so a listener sees isFocused() false, and a second call returns
  // early without another onEndEdit.
  focused_ = false;
  ShowText();
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  ActivateInputField();
}

// Drops focus without invoking onEndEdit, unlike DeactivateInputField.
void InputField::OnDisable() { focused_ = false; }

void InputField::Update() {
  if (!focused_) return;
  // A frame's typed text comes before its Backspace and Return.
  Append(TextInput::FrameText());
  if (Input::GetKeyDown(KeyCode::Backspace) && !text_.empty()) {
    // Steps back over continuation bytes so that a multi-byte character is removed whole.
    std::size_t at = text_.size() - 1;
    while (at > 0 && IsContinuation(static_cast<unsigned char>(text_[at]))) --at;
    text_.erase(at);
    ShowText();
  }
  if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

void InputField::Append(const std::string& typed) {
  std::string kept;
  for (unsigned char c : typed)
    if (c >= 0x20 && c != 0x7f) kept += static_cast<char>(c);  // no control characters in one line
  if (characterLimit_ > 0) {
    const std::size_t have = CountCharacters(text_);
    // With limit 5 and 4 characters held, room is 1; the test keeps the unsigned subtraction from
    // wrapping when text_ is over the limit.
    const std::size_t room = have >= static_cast<std::size_t>(characterLimit_) ? 0 : characterLimit_ - have;
    kept.resize(PrefixBytes(kept, room));
  }
  if (kept.empty()) return;
  text_ += kept;
  ShowText();
}

void InputField::ShowText() {
  if (Text* t = textComponent_.Get()) t->SetText(focused_ ? text_ + kCaret : text_);
  if (Text* p = placeholder_.Get()) p->sceneObject()->SetActive(text_.empty() && !focused_);
}

}  // namespace engine
