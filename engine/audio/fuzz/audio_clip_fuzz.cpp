// A sound file from outside: its format and length either read or throw AudioClipError.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/audio/audio_clip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const engine::AudioInfo info = engine::ReadAudioInfo(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.wav");
    if (info.channels <= 0 || info.frequency <= 0) __builtin_trap();  // a read clip is usable
  } catch (const engine::AudioClipError&) {
  }
  return 0;
}
