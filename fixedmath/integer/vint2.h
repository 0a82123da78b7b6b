#pragma once
// VInt2: a 2D integer vector in thousandths of a world unit. int arithmetic wraps;
// the "Long" forms widen each factor to 64 bits first.

#include <array>
#include <cstdint>
#include <string>

#include "fixedmath/integer/float_vectors.h"
#include "fixedmath/integer/vfactor.h"

namespace GameLogic {

class VInt3;

class VInt2 {
 public:
  static const VInt2 zero;
  // Four 2x2 matrices, row by row, for 0 to 3 quarter turns.
  static constexpr std::array<std::int32_t, 16> Rotations = {1, 0, 0, 1, 0, 1, -1, 0, -1, 0, 0, -1, 0, -1, 1, 0};

  std::int32_t x = 0;
  std::int32_t y = 0;

  constexpr VInt2() = default;
  constexpr VInt2(std::int32_t _x, std::int32_t _y) : x(_x), y(_y) {}
  // Each coordinate round(f * 1000), halves to even.
  explicit VInt2(const Vector2& v);
  explicit operator Vector2() const;

  constexpr std::int32_t sqrMagnitude() const { return wrap::Add(wrap::Mul(x, x), wrap::Mul(y, y)); }
  constexpr std::int64_t sqrMagnitudeLong() const {
    return wrap::Add(std::int64_t{x} * x, std::int64_t{y} * y);
  }
  std::int32_t magnitude() const;
  VInt2 normalized() const;
  // In place, to length 1000.
  void Normalize();

  static constexpr std::int32_t Dot(VInt2 a, VInt2 b) { return wrap::Add(wrap::Mul(a.x, b.x), wrap::Mul(a.y, b.y)); }
  static constexpr std::int64_t DotLong(const VInt2& a, const VInt2& b) {
    return wrap::Add(std::int64_t{a.x} * b.x, std::int64_t{a.y} * b.y);
  }
  static constexpr std::int64_t DetLong(const VInt2& a, const VInt2& b) {
    return wrap::Sub(std::int64_t{a.x} * b.y, std::int64_t{a.y} * b.x);
  }
  // v turned by r quarter turns: 1 gives (y, -x). Negative counts turn the same way
  // as the equal positive count modulo 4 (-1 is 3).
  static VInt2 Rotate(VInt2 v, std::int32_t r);
  static constexpr VInt2 Min(VInt2 a, VInt2 b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
  static constexpr VInt2 Max(VInt2 a, VInt2 b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
  constexpr void Min(const VInt2& r) { *this = Min(*this, r); }
  constexpr void Max(const VInt2& r) { *this = Max(*this, r); }
  static VInt2 FromInt3XZ(const VInt3& o);
  static VInt3 ToInt3XZ(const VInt2& o);
  static VInt2 ClampMagnitude(VInt2 v, std::int32_t maxLength);

  friend constexpr VInt2 operator+(VInt2 a, VInt2 b) { return {wrap::Add(a.x, b.x), wrap::Add(a.y, b.y)}; }
  friend constexpr VInt2 operator-(VInt2 a, VInt2 b) { return {wrap::Sub(a.x, b.x), wrap::Sub(a.y, b.y)}; }
  friend constexpr VInt2 operator-(VInt2 v) { return {wrap::Neg(v.x), wrap::Neg(v.y)}; }
  friend constexpr VInt2 operator*(VInt2 v, std::int32_t r) { return {wrap::Mul(v.x, r), wrap::Mul(v.y, r)}; }
  friend constexpr bool operator==(VInt2 a, VInt2 b) { return a.x == b.x && a.y == b.y; }
  // v * nom / den and v * den / nom per coordinate, rounded.
  friend VInt2 operator*(VInt2 v, VFactor f);
  friend VInt2 operator/(VInt2 v, VFactor f);

  constexpr bool Equals(const VInt2& other) const { return *this == other; }
  constexpr std::int32_t GetHashCode() const { return wrap::Add(wrap::Mul(x, 49157), wrap::Mul(y, 98317)); }
  // "(3, -4)"
  std::string ToString() const;
};

inline constexpr VInt2 VInt2::zero{0, 0};

}  // namespace GameLogic
