#pragma once
// Integer arithmetic that wraps like two's-complement hardware, and conversions from
// floating point with a defined result for every input. Signed overflow is undefined in
// C++, so every wrapping operation goes through the unsigned type; divisions that would
// trap (by zero, or the most negative value by -1) give a fixed answer instead.

#include <cmath>
#include <cstdint>
#include <limits>

namespace GameLogic::wrap {

constexpr std::int64_t Add(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
constexpr std::int32_t Add(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int64_t Sub(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}
constexpr std::int32_t Sub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
constexpr std::int64_t Mul(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}
constexpr std::int32_t Mul(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
constexpr std::int64_t Neg(std::int64_t a) {
  return static_cast<std::int64_t>(0u - static_cast<std::uint64_t>(a));
}
constexpr std::int32_t Neg(std::int32_t a) {
  return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(a));
}
// Two's-complement absolute value: the most negative value stays itself.
constexpr std::int64_t Abs(std::int64_t a) { return a < 0 ? Neg(a) : a; }
constexpr std::int32_t Abs(std::int32_t a) { return a < 0 ? Neg(a) : a; }
// Left shift within the width, bits shifted out are lost.
constexpr std::int64_t Shl(std::int64_t a, int s) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) << s);
}

// Truncating division. A zero divisor gives 0; the most negative value divided by -1
// wraps to itself, as the hardware result would if it did not trap.
constexpr std::int64_t Div(std::int64_t a, std::int64_t b) {
  if (b == 0) return 0;
  if (b == -1) return Neg(a);
  return a / b;
}
constexpr std::int32_t Div(std::int32_t a, std::int32_t b) {
  if (b == 0) return 0;
  if (b == -1) return Neg(a);
  return a / b;
}
// Truncated remainder (the sign of the dividend). A zero divisor gives 0.
constexpr std::int64_t Rem(std::int64_t a, std::int64_t b) {
  if (b == 0 || b == -1) return 0;
  return a % b;
}
constexpr std::int32_t Rem(std::int32_t a, std::int32_t b) {
  if (b == 0 || b == -1) return 0;
  return a % b;
}

// Double to 64-bit integer by truncation toward zero. NaN gives 0; values beyond the
// range (infinities included) give the nearest end of the range.
inline std::int64_t TruncToInt64(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 0x1p63) return std::numeric_limits<std::int64_t>::max();
  if (v < -0x1p63) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(v);
}

// Double to 32-bit integer by truncation toward zero, with the same rules.
inline std::int32_t TruncToInt32(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 0x1p31) return std::numeric_limits<std::int32_t>::max();
  if (v <= -0x1p31) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

// Double to the nearest 32-bit integer, an exact half going to the even neighbour,
// whatever the floating-point rounding mode. NaN gives 0; values beyond the range give
// the nearest end of the range.
inline std::int32_t RoundHalfEvenToInt32(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 0x1p31) return std::numeric_limits<std::int32_t>::max();
  if (v <= -0x1p31) return std::numeric_limits<std::int32_t>::min();
  double f = std::floor(v);
  double rest = v - f;  // exact for |v| < 2^31
  if (rest > 0.5 || (rest == 0.5 && std::fmod(f, 2.0) != 0.0)) f += 1.0;
  return TruncToInt32(f);
}

}  // namespace GameLogic::wrap
