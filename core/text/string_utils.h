#pragma once
// StringUtils: the UI's rich-text markers and colour texts.

#include <string>
#include <string_view>

#include "engine/scene/math_types.h"

class StringUtils {
 public:
  StringUtils() = default;

  // The markers "#B#", "#Be#", "#I#", "#Ie#", "#SIs#", "#SIv#", "#SIe#", "#COs#", "#COv#",
  // "#COe#" turned into the rich-text tags they stand for, in that order.
  static std::string ReplaceChar(std::string_view vStr);
  static std::string GetPersonBySex(std::string_view vStr);
  // Eight upper-case hex digits RRGGBBAA, each channel times 255 rounded half to even.
  static std::string ColorToHex(const engine::Color& color);
  // The colour of the hex pairs at 0, 2, 4 and 6 over 255. Fewer than eight hex digits
  // there throw std::invalid_argument.
  engine::Color HexToColor(std::string_view hex) const;
};
