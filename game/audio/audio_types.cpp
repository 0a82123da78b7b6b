#include "game/audio/audio_types.h"

namespace game {

void RegisterAudioTypes() {}

}  // namespace game
