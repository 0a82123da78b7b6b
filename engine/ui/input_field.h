#pragma once
// InputField: a one-line text box. A click focuses it; while focused it takes the text
// typed this frame (text input events), Backspace removes the last character and Return
// ends the edit (the field loses focus and tells onEndEdit with its text); a frame's text
// comes before its Backspace. It shows its
// text in textComponent, with a caret at the end while focused. characterLimit counts
// characters (not bytes); 0 means no limit. Its placeholder text, when it has one, shows
// only while the field is empty and not focused.

#include <string>

#include "engine/base/delegate.h"
#include "engine/scene/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler {
 public:
  static constexpr const char* kCaret = "|";

  // "InputField": interactable, targetGraphic, text, characterLimit, textComponent,
  // placeholder.
  static void Register();

  const std::string& text() const { return text_; }
  // Sets the text as it stands, cut to the limit; tells no one.
  void SetText(std::string text);
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);
  Text* textComponent() const { return textComponent_.Get(); }
  void SetTextComponent(Text* t);
  Text* placeholder() const { return placeholder_.Get(); }
  void SetPlaceholder(Text* t);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  Event<void(const std::string&)> onEndEdit;

  void OnPointerClick(PointerEventData& eventData) override;
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Append(const std::string& typed);
  void ShowText();

  std::string text_;
  int characterLimit_ = 0;
  Ref<Text> textComponent_;
  Ref<Text> placeholder_;
  bool focused_ = false;
};

}  // namespace engine
