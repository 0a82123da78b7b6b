#pragma once
// BitUtils: two numbers packed into one 32-bit mask, x above bit 14 and y in the low 15
// bits. y is not masked when packing, so a y of 0x8000 or more runs into x.

#include <cstdint>

class BitUtils {
 public:
  static std::int32_t GetInt32Mask(std::int32_t x, std::int32_t y) {
    // Shifted unsigned: the bits are the point, and a negative x must not be undefined.
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(x) << 15) | static_cast<std::uint32_t>(y));
  }
  static void PaseBit32Mask(std::int32_t i, std::int32_t& x, std::int32_t& y) {
    x = i >> 15;  // arithmetic: the sign is kept
    y = i & 0x7FFF;
  }
};
