#pragma once
// The host's registrations, made explicitly at start-up (a static library drops objects
// that only register themselves): the component types Camera, SpriteRenderer,
// TextRenderer and RectTransform with their enums, the UI canvas types, and the scene
// reader that loads scenes as templates.
// The composition calls it before any layer above registers; calling it again is harmless.

namespace engine {

void RegisterEngineTypes();

}  // namespace engine
