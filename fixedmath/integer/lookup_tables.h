#pragma once
// The tables of the integer trigonometry, each filled on first use (thread-safely) and
// read-only afterwards. Every entry is the nearest integer to its value times 10000;
// no value lies near a half, so any correctly working libm gives the same tables.

#include <array>
#include <cstdint>

#include "fixedmath/integer/int_math.h"

namespace GameLogic {

class AcosLookupTable {
 public:
  static constexpr int COUNT = 1024;
  static constexpr int HALF_COUNT = COUNT / 2;
  // Entry i: acos(i / 512 - 1) * 10000, i = 0..1024.
  static const std::array<std::int32_t, COUNT + 1>& table();
  // The unrounded value of entry i.
  static double exact(int i);
};

class Atan2LookupTable {
 public:
  static constexpr int BITS = 7;
  static constexpr int BITS2 = 2 * BITS;
  static constexpr int MASK = (1 << BITS2) - 1;
  static constexpr int COUNT = MASK + 1;
  static constexpr int DIM = IntMath::Sqrt(COUNT);
  // Entry x + 128 * y (x, y = 0..127): atan2(y, x) * 10000, with atan2(0, 0) = 0.
  static const std::array<std::int32_t, COUNT>& table();
  static double exact(int i);
};

class SinCosLookupTable {
 public:
  static constexpr int BITS = 12;
  static constexpr int MASK = (1 << BITS) - 1;
  static constexpr int COUNT = MASK + 1;
  static constexpr int FACTOR = 10000;
  static constexpr int NOM_MUL = COUNT * FACTOR;
  // Entry i: sin and cos of 2 pi i / 4096, times 10000.
  static const std::array<std::int32_t, COUNT>& sin_table();
  static const std::array<std::int32_t, COUNT>& cos_table();
  static double exact_sin(int i);
  static double exact_cos(int i);
  // The angle nom / den radians in 4096ths of a turn, truncated toward zero and wrapped
  // into 0..4095. A zero den gives 0.
  static constexpr int getIndex(std::int64_t nom, std::int64_t den) {
    std::int64_t q = wrap::Div(wrap::Mul(nom, std::int64_t{NOM_MUL}), wrap::Mul(den, std::int64_t{62832}));
    return static_cast<int>(static_cast<std::int32_t>(q) & MASK);
  }
};

}  // namespace GameLogic
