/*
 * Drives an InputField through simulated frames and checks its text, its caret, its placeholder
 * and its end-of-edit callback. The fixture builds a clickable image that carries the field, with
 * a child Text that shows the content. Input goes in through queues, then the event system settles
 * the focus, and only then does the field take the typed text. Tests either click the field or
 * call ActivateInputField to focus it.
 */
#include "engine/ui/input_field.h"

#include <string>
#include <vector>

#include "engine/input/text_input.h"
#include "engine/ui/text.h"
#include "ui_test_support.h"

namespace {

using engine::InputEvent;
using engine::KeyCode;
using engine::Vector2;

class InputFields : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    MakeEventSystem();
    canvas = MakeCanvas("Canvas");
    engine::Image* back = MakeImage(canvas->sceneObject(), "Field", kAt, {300, 60});
    engine::SceneObject* label = engine::SceneObject::Create("Text", back->sceneObject());
    label->AddComponent<engine::RectTransform>();
    shown = label->AddComponent<engine::Text>();
    // The label lies over the field's image, so it is kept out of pointer hits and the press
    // reaches the image.
    shown->SetRaycastTarget(false);
    field = back->sceneObject()->AddComponent<engine::InputField>();
    field->SetTextComponent(shown);
    field->onEndEdit.Add([this](const std::string& t) { ended.push_back(t); });
  }
  // One frame: the typed text and keys, the event system, the field's frame.
  void Step(const std::string& typed, std::vector<InputEvent> events = {}) {
    engine::TextInput::Queue(typed);
    for (const auto& e : events) engine::Input::Queue(e);
    engine::Input::Update();
    engine::EventSystem::current()->Process();
    field->Update();
  }
  // Press and release take a frame each, so a second call with the same key is a new press.
  void Key(KeyCode k) {
    Step("", {InputEvent::KeyDownEvent(k)});
    Step("", {InputEvent::KeyUpEvent(k)});
  }
  static constexpr Vector2 kAt{400, 300};
  engine::Canvas* canvas = nullptr;
  engine::Text* shown = nullptr;
  engine::InputField* field = nullptr;
  std::vector<std::string> ended;
};

TEST_F(InputFields, TypesOnlyWhileFocusedAndEndsTheEditOnReturn) {
  Step("ignored");  // not focused yet
  EXPECT_EQ(field->text(), "");
  Step("", {Down(0, kAt)});
  Step("ab c", {Up(0, kAt)});
  EXPECT_TRUE(field->isFocused());
  Key(KeyCode::Backspace);
  Step("好");
  EXPECT_EQ(field->text(), "ab 好");
  EXPECT_EQ(shown->text(), "ab 好|");  // the caret at the end
  // Backspace removes the whole last character, not a byte of it.
  Key(KeyCode::Backspace);
  Key(KeyCode::Return);
  Step("z");
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(field->text(), "ab ");
  EXPECT_EQ(shown->text(), "ab ");
  // The edit ended once, with the text as it stood after the second Backspace; the later "z"
  // neither changed it nor ended it again.
  EXPECT_EQ(ended, (std::vector<std::string>{"ab "}));
}

TEST_F(InputFields, TheLimitCountsCharactersAndDropsControlBytes) {
  struct Case {
    int limit;
    std::string typed;
    std::string expect;
  };
  // A limit of 0 means no limit. The last literal is split because "\x7fb" would be read as one
  // longer hex escape.
  const Case cases[] = {
      {3, "abcdef", "abc"},
      {2, "红蓝色", "红蓝"},  // never cut inside a character
      {0, "a\r\nb\t", "ab"},
      {5, "a\x7f" "b", "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    field->SetText("");
    field->SetCharacterLimit(c.limit);
    field->ActivateInputField();
    Step(c.typed);
    EXPECT_EQ(field->text(), c.expect);
  }
  // Typing at the limit adds nothing; a text set from code is cut too.
  field->SetCharacterLimit(2);
  field->SetText("xyz");
  EXPECT_EQ(field->text(), "xy");
  // The field still has the focus from the loop's last activation, so it is the limit that keeps
  // the "q" out.
  Step("q");
  EXPECT_EQ(field->text(), "xy");
}

TEST_F(InputFields, ThePlaceholderShowsOnlyWhileEmptyAndNotFocused) {
  engine::SceneObject* hint = engine::SceneObject::Create("Placeholder", field->sceneObject());
  hint->AddComponent<engine::RectTransform>();
  field->SetPlaceholder(hint->AddComponent<engine::Text>());
  EXPECT_TRUE(hint->activeSelf());
  field->ActivateInputField();
  EXPECT_FALSE(hint->activeSelf()) << "focused";
  Step("a");
  // Return takes the focus away, so from here only the text keeps the placeholder hidden.
  Key(KeyCode::Return);
  EXPECT_FALSE(hint->activeSelf()) << "holds text";
  // No frame runs before the check: SetText itself has to bring the placeholder back.
  field->SetText("");
  EXPECT_TRUE(hint->activeSelf());
}

}  // namespace
