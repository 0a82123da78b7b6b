#pragma once
// What the game's forms share: looking up texts and images by path, the click sound, opening
// and closing forms as the game does, and binding a form's buttons as one table.

#include <initializer_list>
#include <utility>

#include "engine/scene/ref.h"
#include "ui/pointer/ui_event_listener.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace screens {

engine::Text* TextAt(engine::SceneObject* root, const char* path);
engine::Image* ImageAt(engine::SceneObject* root, const char* path);
void ClickTone();
void OpenForm(const char* path);
void CloseForm(const char* path);
// The open form's object (not one that is closing), or null.
bool IsFormOpen(const char* path);

using ButtonBinding = std::pair<engine::Ref<engine::SceneObject>, UIVoidPointerEvent>;
// Binds (or unbinds) each click handler on its button; missing buttons are skipped.
void BindClicks(std::initializer_list<ButtonBinding> buttons, bool bind);

}  // namespace screens
