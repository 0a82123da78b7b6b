#pragma once
// The standard numeric formats for an integer, as the invariant culture writes them:
// "D" (digits, zero-padded), "F" (fixed decimals), "N" (thousands groups), "E"
// (scientific), "P" (percent), "C" (currency), "X" (hexadecimal), "G" (general), each
// with an optional precision ("F2", "D5", "x8"). An empty or other format gives the
// plain decimal text.

#include <cstdint>
#include <string>
#include <string_view>

namespace GameLogic {

std::string FormatInteger(std::int32_t value, std::string_view format);

}  // namespace GameLogic
