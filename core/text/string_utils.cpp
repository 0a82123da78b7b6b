/*
 * Turns the game's text markers into rich-text tags and converts colours to and from eight hex
 * digits in the order red, green, blue, alpha. Each channel is scaled between 0 .. 255 and 0 .. 1.
 */
#include "core/text/string_utils.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace {

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  // The search goes on after the inserted text, so a replacement is never scanned again. An empty
  // from would match forever.
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

float Channel(std::string_view hex, std::size_t at) {
  // Tested before the digits are read: a six-digit colour throws at offset 6, where alpha would
  // start.
  if (hex.size() < at + 2) throw std::invalid_argument("colour text needs eight hex digits: " + std::string(hex));
  const int hi = HexDigit(hex[at]);
  const int lo = HexDigit(hex[at + 1]);
  if (hi < 0 || lo < 0) throw std::invalid_argument("not a hex colour: " + std::string(hex));
  return static_cast<float>(hi * 16 + lo) / 255.0f;
}

std::string Hex2(float channel) {
  // nearbyint rounds half to even in the default rounding mode.
  const auto v = static_cast<std::int32_t>(std::nearbyint(channel * 255.0f));
  // Room for eight hex digits and the 0. A channel above 1 prints more than two: 2.0 gives 510,
  // "1FE".
  char buf[12];
  std::snprintf(buf, sizeof buf, "%02X", static_cast<std::uint32_t>(v));
  return buf;
}

}  // namespace

std::string StringUtils::ReplaceChar(std::string_view vStr) {
  static const std::pair<std::string_view, std::string_view> kMarkers[] = {
      {"#B#", "<b>"},       {"#Be#", "</b>"},   {"#I#", "<i>"},         {"#Ie#", "</i>"},    {"#SIs#", "<size="},
      {"#SIv#", ">"},       {"#SIe#", "</size>"}, {"#COs#", "<color="}, {"#COv#", ">"},      {"#COe#", "</color>"},
  };
  std::string s(vStr);
  for (const auto& [from, to] : kMarkers) ReplaceAll(s, from, to);
  return s;
}

std::string StringUtils::GetPersonBySex(std::string_view) { return ""; }

std::string StringUtils::ColorToHex(const engine::Color& color) {
  return Hex2(color.r) + Hex2(color.g) + Hex2(color.b) + Hex2(color.a);
}

engine::Color StringUtils::HexToColor(std::string_view hex) const {
  // Digits start at the first character, so a leading "#" throws. "FF000080" gives red 1, green
  // and blue 0, and alpha 128 / 255, about 0.502.
  return engine::Color(Channel(hex, 0), Channel(hex, 2), Channel(hex, 4), Channel(hex, 6));
}
