#pragma once
// FixedNumber: a signed number with 16 fraction bits in one 64-bit integer. Every
// operation is integer arithmetic, so the same inputs give the same bits on every
// machine; floating point appears only where a value is converted in or out.
// Sums, products and quotients wrap on overflow and never throw.

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "fixedmath/base/wrapping.h"

namespace GameLogic {

class FixedNumber;

// The operand types that mix with a FixedNumber in arithmetic (there is no double).
template <class T>
concept FixedOperand = std::same_as<T, int> || std::same_as<T, float>;

namespace detail {
// The "/0" line of a quotient by zero; kept out of line so quotients stay small.
void ReportDivideByZero();
}  // namespace detail

class FixedNumber {
 public:
  static constexpr int FIX_FRAC_BITS = 16;

  static const FixedNumber Zero;
  static const FixedNumber One;
  static const FixedNumber FN_360;
  static const FixedNumber EPSILON;
  static const FixedNumber PI;
  static const FixedNumber E;

  std::int64_t bits = 0;

  constexpr FixedNumber() = default;
  // x units, exactly.
  constexpr explicit FixedNumber(std::int32_t x) : bits(std::int64_t{x} * 65536) {}
  // x * 65536 in single precision, truncated toward zero. NaN gives 0; values beyond
  // the range give its nearest end.
  explicit FixedNumber(float x) : bits(wrap::TruncToInt64(static_cast<double>(x * 65536.0f))) {}
  // x * 65536 in double precision, truncated toward zero; the same rules.
  explicit FixedNumber(double x) : bits(wrap::TruncToInt64(x * 65536.0)) {}
  // The raw value itself.
  constexpr explicit FixedNumber(std::int64_t _bits) : bits(_bits) {}

  constexpr std::int64_t GetBits() const { return bits; }
  constexpr void SetBits(std::int64_t _bits) { bits = _bits; }

  float ToFloat() const { return static_cast<float>(bits) * 0x1p-16f; }
  double ToDouble() const { return static_cast<double>(bits) * 0x1p-16; }
  // The floor, truncated to 32 bits.
  constexpr std::int32_t ToInt() const { return static_cast<std::int32_t>(bits >> 16); }
  constexpr std::int32_t Floor() const { return ToInt(); }
  constexpr std::int32_t Ceil() const {
    return wrap::Add(Floor(), (bits & 0xFFFF) != 0 ? std::int32_t{1} : std::int32_t{0});
  }
  // Nearest integer, halves away from zero, truncated to 32 bits.
  constexpr std::int32_t RoundToInt() const {
    std::uint64_t magnitude = bits < 0 ? 0u - static_cast<std::uint64_t>(bits) : static_cast<std::uint64_t>(bits);
    std::uint64_t rounded = (magnitude + 32768u) >> 16;
    return static_cast<std::int32_t>(bits < 0 ? 0u - rounded : rounded);
  }

  // The shortest text of ToDouble().
  std::string ToString() const;
  constexpr bool Equals(const FixedNumber& other) const { return bits == other.bits; }
  constexpr std::int32_t GetHashCode() const {
    return static_cast<std::int32_t>(bits) ^ static_cast<std::int32_t>(bits >> 32);
  }

  friend constexpr bool operator==(FixedNumber a, FixedNumber b) { return a.bits == b.bits; }
  friend constexpr std::strong_ordering operator<=>(FixedNumber a, FixedNumber b) { return a.bits <=> b.bits; }

  friend constexpr FixedNumber operator+(FixedNumber a, FixedNumber b) { return FixedNumber(wrap::Add(a.bits, b.bits)); }
  friend constexpr FixedNumber operator-(FixedNumber a, FixedNumber b) { return FixedNumber(wrap::Sub(a.bits, b.bits)); }
  // The low 64 bits of the raw product, shifted right arithmetically: rounds toward
  // minus infinity.
  friend constexpr FixedNumber operator*(FixedNumber a, FixedNumber b) {
    return FixedNumber(wrap::Mul(a.bits, b.bits) >> 16);
  }
  // (dividend << 16) / divisor, truncating toward zero; a zero divisor logs "/0" and
  // gives Zero.
  friend FixedNumber operator/(FixedNumber a, FixedNumber b) {
    if (b.bits == 0) [[unlikely]] {
      detail::ReportDivideByZero();
      return FixedNumber();
    }
    return FixedNumber(wrap::Div(wrap::Shl(a.bits, 16), b.bits));
  }
  // Raw truncated remainder; a zero divisor gives Zero.
  friend constexpr FixedNumber operator%(FixedNumber a, FixedNumber b) { return FixedNumber(wrap::Rem(a.bits, b.bits)); }
  friend constexpr FixedNumber operator-(FixedNumber a) { return FixedNumber(wrap::Neg(a.bits)); }
  friend constexpr FixedNumber operator+(FixedNumber a) { return a; }

  // An int or float operand is converted first, then the operator works on raw values.
  template <FixedOperand T> friend FixedNumber operator+(FixedNumber a, T b) { return a + FixedNumber(b); }
  template <FixedOperand T> friend FixedNumber operator+(T a, FixedNumber b) { return FixedNumber(a) + b; }
  template <FixedOperand T> friend FixedNumber operator-(FixedNumber a, T b) { return a - FixedNumber(b); }
  template <FixedOperand T> friend FixedNumber operator-(T a, FixedNumber b) { return FixedNumber(a) - b; }
  template <FixedOperand T> friend FixedNumber operator*(FixedNumber a, T b) { return a * FixedNumber(b); }
  template <FixedOperand T> friend FixedNumber operator*(T a, FixedNumber b) { return FixedNumber(a) * b; }
  template <FixedOperand T> friend FixedNumber operator/(FixedNumber a, T b) { return a / FixedNumber(b); }
  template <FixedOperand T> friend FixedNumber operator/(T a, FixedNumber b) { return FixedNumber(a) / b; }
  template <FixedOperand T> friend FixedNumber operator%(FixedNumber a, T b) { return a % FixedNumber(b); }
  template <FixedOperand T> friend FixedNumber operator%(T a, FixedNumber b) { return FixedNumber(a) % b; }

  // Newton's method from num / 2; a negative argument logs an error and gives Zero.
  static FixedNumber Sqrt(FixedNumber num);
  static constexpr FixedNumber Abs(FixedNumber num) { return FixedNumber(wrap::Abs(num.bits)); }
  static constexpr FixedNumber Max(FixedNumber p1, FixedNumber p2) { return p1 > p2 ? p1 : p2; }
  static constexpr FixedNumber Min(FixedNumber p1, FixedNumber p2) { return p1 < p2 ? p1 : p2; }
  // The min test comes first, so a reversed range gives min.
  static constexpr FixedNumber Clamp(FixedNumber num, FixedNumber min, FixedNumber max) {
    return num < min ? min : (num > max ? max : num);
  }
  static constexpr FixedNumber Clamp01(FixedNumber num) { return Clamp(num, FixedNumber(0), FixedNumber(1)); }
  static constexpr FixedNumber Precision() { return FixedNumber(std::int64_t{1}); }
  static constexpr FixedNumber MaxValue() { return FixedNumber(std::int64_t{INT64_MAX}); }

  static FixedNumber AngleToRadian(FixedNumber angle);
  static FixedNumber RadianToAngle(FixedNumber radian);
  // Degrees folded into [0, 360).
  static FixedNumber AngleClamp360(FixedNumber angle);

  static FixedNumber Sin(FixedNumber p1);
  static FixedNumber Cos(FixedNumber p1);
  static FixedNumber Asin_Angle(FixedNumber x);
  static FixedNumber Acos_Angle(FixedNumber x);
  static FixedNumber Log(FixedNumber x);
  static FixedNumber Exp(FixedNumber x);
  static FixedNumber Pow(FixedNumber a, FixedNumber x);
};

inline constexpr FixedNumber FixedNumber::Zero{std::int64_t{0}};
inline constexpr FixedNumber FixedNumber::One{std::int64_t{65536}};
inline constexpr FixedNumber FixedNumber::FN_360{std::int64_t{23592960}};
inline constexpr FixedNumber FixedNumber::EPSILON{std::int64_t{6}};
inline constexpr FixedNumber FixedNumber::PI{std::int64_t{205887}};
inline constexpr FixedNumber FixedNumber::E{std::int64_t{178145}};

}  // namespace GameLogic

template <>
struct std::hash<GameLogic::FixedNumber> {
  std::size_t operator()(const GameLogic::FixedNumber& n) const noexcept { return std::hash<std::int64_t>{}(n.bits); }
};
