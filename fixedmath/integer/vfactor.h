#pragma once
// VFactor: a fraction nom / den of two 64-bit integers, in which the integer
// trigonometry answers. Fractions are never reduced, den may have either sign, and the
// comparisons take that sign into account. All products wrap.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "fixedmath/base/wrapping.h"

namespace GameLogic {

class VFactor {
 public:
  static const VFactor zero;
  static const VFactor one;
  static const VFactor pi;
  static const VFactor twoPi;
  static const VFactor Deg2Rad;
  static const VFactor Rad2Deg;  // exactly 57

  static constexpr std::int64_t mask_ = INT64_MAX;
  static constexpr std::int64_t upper_ = 16777215;

  std::int64_t nom = 0;
  std::int64_t den = 1;

  constexpr VFactor() = default;
  constexpr VFactor(std::int64_t n, std::int64_t d) : nom(n), den(d) {}

  // nom / den rounded to nearest, halves away from zero, truncated to 32 bits.
  std::int32_t roundInt() const;
  // nom / den truncated toward zero, truncated to 32 bits (0 for a zero den).
  constexpr std::int32_t integer() const { return static_cast<std::int32_t>(wrap::Div(nom, den)); }
  float single() const { return static_cast<float>(static_cast<double>(nom) / static_cast<double>(den)); }
  constexpr bool IsPositive() const { return nom != 0 && ((nom < 0) != (den > 0)); }
  constexpr bool IsNegative() const { return nom != 0 && ((nom > 0) != (den > 0)); }
  constexpr bool IsZero() const { return nom == 0; }
  constexpr VFactor Inverse() const { return VFactor(den, nom); }
  // Halves both fields (arithmetic shift) while both, sign bit masked off, exceed upper_.
  void strip();

  constexpr bool Equals(const VFactor& o) const { return wrap::Mul(nom, o.den) == wrap::Mul(o.nom, den); }
  constexpr std::int32_t GetHashCode() const {
    return static_cast<std::int32_t>(nom ^ (nom >> 32)) ^ (static_cast<std::int32_t>(den ^ (den >> 32)) << 1);
  }
  // The shortest text of single().
  std::string ToString() const;

  friend constexpr VFactor operator+(VFactor a, VFactor b) {
    return {wrap::Add(wrap::Mul(a.nom, b.den), wrap::Mul(b.nom, a.den)), wrap::Mul(a.den, b.den)};
  }
  friend constexpr VFactor operator-(VFactor a, VFactor b) {
    return {wrap::Sub(wrap::Mul(a.nom, b.den), wrap::Mul(b.nom, a.den)), wrap::Mul(a.den, b.den)};
  }
  friend constexpr VFactor operator+(VFactor a, std::int64_t n) { return {wrap::Add(a.nom, wrap::Mul(a.den, n)), a.den}; }
  friend constexpr VFactor operator-(VFactor a, std::int64_t n) { return {wrap::Sub(a.nom, wrap::Mul(a.den, n)), a.den}; }
  friend constexpr VFactor operator*(VFactor a, std::int64_t n) { return {wrap::Mul(a.nom, n), a.den}; }
  friend constexpr VFactor operator/(VFactor a, std::int64_t n) { return {a.nom, wrap::Mul(a.den, n)}; }
  friend constexpr VFactor operator-(VFactor a) { return {wrap::Neg(a.nom), a.den}; }

  friend constexpr bool operator==(VFactor a, VFactor b) { return a.Equals(b); }
  friend constexpr bool operator<(VFactor a, VFactor b) { return Order(a, b) < 0; }
  friend constexpr bool operator>(VFactor a, VFactor b) { return Order(a, b) > 0; }
  friend constexpr bool operator<=(VFactor a, VFactor b) { return Order(a, b) <= 0; }
  friend constexpr bool operator>=(VFactor a, VFactor b) { return Order(a, b) >= 0; }

  friend constexpr bool operator==(VFactor a, std::int64_t n) { return a.nom == wrap::Mul(n, a.den); }
  friend constexpr bool operator<(VFactor a, std::int64_t n) { return Order(a, n) < 0; }
  friend constexpr bool operator>(VFactor a, std::int64_t n) { return Order(a, n) > 0; }
  friend constexpr bool operator<=(VFactor a, std::int64_t n) { return Order(a, n) <= 0; }
  friend constexpr bool operator>=(VFactor a, std::int64_t n) { return Order(a, n) >= 0; }

  // int i * a: i * nom / den rounded, truncated to 32 bits.
  friend std::int32_t operator*(std::int32_t i, VFactor a);

 private:
  // Cross-multiplied comparison: negative, zero or positive as a < b, a == b, a > b,
  // the relation reversed when exactly one denominator is positive.
  static constexpr int Order(VFactor a, VFactor b) {
    std::int64_t l = wrap::Mul(a.nom, b.den);
    std::int64_t r = wrap::Mul(b.nom, a.den);
    int order = l < r ? -1 : (l > r ? 1 : 0);
    return ((a.den > 0) != (b.den > 0)) ? -order : order;
  }
  static constexpr int Order(VFactor a, std::int64_t n) {
    std::int64_t r = wrap::Mul(n, a.den);
    int order = a.nom < r ? -1 : (a.nom > r ? 1 : 0);
    return a.den > 0 ? order : -order;
  }
};

inline constexpr VFactor VFactor::zero{0, 1};
inline constexpr VFactor VFactor::one{1, 1};
inline constexpr VFactor VFactor::pi{31416, 10000};
inline constexpr VFactor VFactor::twoPi{62832, 10000};
inline constexpr VFactor VFactor::Deg2Rad{175, 10000};
inline constexpr VFactor VFactor::Rad2Deg{570000, 10000};

}  // namespace GameLogic

template <>
struct std::hash<GameLogic::VFactor> {
  std::size_t operator()(const GameLogic::VFactor& f) const noexcept {
    return std::hash<std::int64_t>{}(f.nom) * 31u + std::hash<std::int64_t>{}(f.den);
  }
};
