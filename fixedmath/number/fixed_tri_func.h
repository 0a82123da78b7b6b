#pragma once
// Sine and cosine of an angle in radians, read from a table of whole degrees, and the
// arcsine and arccosine in whole degrees. Integer arithmetic only.

#include <array>

#include "fixedmath/number/fixed_number.h"

namespace GameLogic {

class FixedTriFunc {
 public:
  static constexpr int TAB_N = 360;
  // sin k degrees for k = 0..90: the sine rounded to five decimals, times 65536,
  // truncated. Fixed data, the same on every machine.
  static const std::array<FixedNumber, 91> SIN_TAB;

  static FixedNumber Sin(FixedNumber radian);
  static FixedNumber Cos(FixedNumber radian);
  // Arguments are clamped to [-1, 1]; the result is in whole degrees.
  static FixedNumber Asin_Angle(FixedNumber x);
  static FixedNumber Acos_Angle(FixedNumber x);
  // The degree in [start_index, end_index] whose sine is nearest x (x >= 0), ties to the
  // lower degree. Indexes outside the table are clamped to it.
  static int Asin_Angle_BinarySearch(int start_index, int end_index, FixedNumber x);
};

}  // namespace GameLogic
