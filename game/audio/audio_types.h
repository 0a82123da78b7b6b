#pragma once
// Registers the audio manager (no scene components; nothing to register yet).

namespace game {

void RegisterAudioTypes();

}  // namespace game
