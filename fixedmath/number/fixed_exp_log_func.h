#pragma once
// Natural logarithm, logarithm to any base, exponential and power of FixedNumbers, from
// a table of e^k and integer series, so results are the same on every machine.

#include <array>

#include "fixedmath/number/fixed_number.h"

namespace GameLogic {

class FixedExpLogFunc {
 public:
  static const FixedNumber TEN;
  static const FixedNumber LIN10;      // ln 10, truncated
  static const FixedNumber MAX_EXP_X;  // ln 2^31, truncated: the largest |x| Exp accepts
  static const std::array<FixedNumber, 22> EXP_TAB;  // e^k for k = 0..21

  // Arguments are brought into [0.1, 1] by powers of ten first. Callers pass x > 0.
  static FixedNumber Log(FixedNumber x);
  // newBase must be above zero and not one; otherwise an error is logged and the
  // result is Zero.
  static FixedNumber Log(FixedNumber x, FixedNumber newBase);
  // |x| above MAX_EXP_X logs an error and gives Zero.
  static FixedNumber Exp(FixedNumber x);
  static FixedNumber Pow(FixedNumber a, FixedNumber x);

  // ln x = 2 atanh((x - 1) / (x + 1)), at most 20 terms.
  static FixedNumber _ln(FixedNumber x);
  // The Taylor series of e^x, at most 10 terms.
  static FixedNumber _exp(FixedNumber x);
};

inline constexpr FixedNumber FixedExpLogFunc::TEN{std::int64_t{655360}};
inline constexpr FixedNumber FixedExpLogFunc::LIN10{std::int64_t{150902}};
inline constexpr FixedNumber FixedExpLogFunc::MAX_EXP_X{std::int64_t{1408208}};

}  // namespace GameLogic
