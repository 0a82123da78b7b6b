/*
 * Each call wraps two raw values as FixedNumber, applies one operator and returns the result's
 * bits; noinline keeps the call even under link-time optimisation.
 */
#include "bench/fixed_calls.h"

#include "fixedmath/number/fixed_number.h"

namespace bench {

using GameLogic::FixedNumber;

__attribute__((noinline)) std::int64_t FixedAdd(std::int64_t a, std::int64_t b) {
  return (FixedNumber(a) + FixedNumber(b)).bits;
}
// Raw operands keep their scale: 1.5 * 2 is 98304 and 131072 in, 196608 out.
__attribute__((noinline)) std::int64_t FixedMul(std::int64_t a, std::int64_t b) {
  return (FixedNumber(a) * FixedNumber(b)).bits;
}
__attribute__((noinline)) std::int64_t FixedDiv(std::int64_t a, std::int64_t b) {
  return (FixedNumber(a) / FixedNumber(b)).bits;
}

}  // namespace bench
