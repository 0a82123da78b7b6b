/*
 * Splits the parameter at its first underscore and parses both halves strictly, so one bad half
 * rejects the whole size.
 */
#include "game/level/point_size.h"

#include <charconv>
#include <cmath>

namespace level {
namespace {

std::optional<float> Number(const std::string& s, std::size_t begin, std::size_t end) {
  float v = 0;
  const char* first = s.data() + begin;
  const char* last = s.data() + end;
  auto [ptr, ec] = std::from_chars(first, last, v);
  // The number must fill its whole range: "2_3_4" leaves "3_4" as the width, which stops at the
  // underscore and fails.
  if (ec != std::errc() || ptr != last || !std::isfinite(v) || v <= 0) return std::nullopt;
  return v;
}

}  // namespace

std::optional<engine::Vector2> ParsePointSize(const std::string& parameter) {
  const auto cut = parameter.find('_');
  if (cut == std::string::npos) return std::nullopt;
  const auto height = Number(parameter, 0, cut);
  const auto width = Number(parameter, cut + 1, parameter.size());
  if (!height || !width) return std::nullopt;
  return engine::Vector2{*width, *height};
}

}  // namespace level
