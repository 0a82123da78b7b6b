#pragma once
// Tiny sound files written by the tests themselves.

#include <cstdint>
#include <string>

namespace audiotest {

inline void Put16(std::string& s, unsigned v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
inline void Put32(std::string& s, std::uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

// A PCM WAV of `frames` samples per channel (a quiet saw wave).
inline std::string Wav(std::uint32_t frames, int rate = 8000, int channels = 1, int bits = 16, int format = 1) {
  const std::uint32_t bytes = frames * static_cast<std::uint32_t>(channels * bits / 8);
  std::string s = "RIFF";
  Put32(s, 36 + bytes);
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, static_cast<unsigned>(format));
  Put16(s, static_cast<unsigned>(channels));
  Put32(s, static_cast<std::uint32_t>(rate));
  Put32(s, static_cast<std::uint32_t>(rate * channels * bits / 8));
  Put16(s, static_cast<unsigned>(channels * bits / 8));
  Put16(s, static_cast<unsigned>(bits));
  s += "data";
  Put32(s, bytes);
  for (std::uint32_t i = 0; i < bytes; ++i) s.push_back(static_cast<char>((i * 7) & 0x1F));
  return s;
}

}  // namespace audiotest
