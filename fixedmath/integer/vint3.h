#pragma once
// VInt3: a 3D integer vector in thousandths of a world unit. int arithmetic wraps;
// the "Long" forms widen each factor to 64 bits first.

#include <cstdint>
#include <string>

#include "fixedmath/integer/float_vectors.h"
#include "fixedmath/integer/vfactor.h"
#include "fixedmath/integer/vint2.h"

namespace GameLogic {

class VInt3 {
 public:
  static constexpr std::int32_t Precision = 1000;
  static constexpr float FloatPrecision = 1000.0f;
  static constexpr float PrecisionFactor = 0.001f;

  static const VInt3 zero;
  static const VInt3 one;
  static const VInt3 half;
  static const VInt3 forward;
  static const VInt3 up;
  static const VInt3 right;

  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t z = 0;

  constexpr VInt3() = default;
  constexpr VInt3(std::int32_t _x, std::int32_t _y, std::int32_t _z) : x(_x), y(_y), z(_z) {}
  // Each coordinate round(f * 1000), halves to even.
  explicit VInt3(const Vector3& position);
  explicit operator Vector3() const { return vec3(); }
  Vector3 vec3() const;

  // 0 is x, 1 is y, anything else z.
  constexpr std::int32_t& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  constexpr std::int32_t operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  constexpr VInt2 xz() const { return {x, z}; }
  constexpr std::int64_t sqrMagnitudeLong() const {
    return wrap::Add(wrap::Add(std::int64_t{x} * x, std::int64_t{y} * y), std::int64_t{z} * z);
  }
  constexpr std::int64_t sqrMagnitudeLong2D() const { return wrap::Add(std::int64_t{x} * x, std::int64_t{z} * z); }
  constexpr std::int32_t unsafeSqrMagnitude() const {
    return wrap::Add(wrap::Add(wrap::Mul(x, x), wrap::Mul(y, y)), wrap::Mul(z, z));
  }
  double sqrMagnitude() const;
  std::int32_t magnitude() const;
  std::int32_t costMagnitude() const { return magnitude(); }
  std::int32_t magnitude2D() const;
  float safeMagnitude() const;
  float worldMagnitude() const;
  float safeSqrMagnitude() const;
  constexpr VInt3 abs() const { return {wrap::Abs(x), wrap::Abs(y), wrap::Abs(z)}; }
  // Halves each coordinate in place, rounding toward minus infinity (-3 gives -2).
  constexpr VInt3 DivBy2() {
    x >>= 1;
    y >>= 1;
    z >>= 1;
    return *this;
  }

  static constexpr std::int32_t Dot(const VInt3& lhs, const VInt3& rhs) {
    return wrap::Add(wrap::Add(wrap::Mul(lhs.x, rhs.x), wrap::Mul(lhs.y, rhs.y)), wrap::Mul(lhs.z, rhs.z));
  }
  static constexpr std::int64_t DotLong(const VInt3& lhs, const VInt3& rhs) {
    return wrap::Add(wrap::Add(std::int64_t{lhs.x} * rhs.x, std::int64_t{lhs.y} * rhs.y), std::int64_t{lhs.z} * rhs.z);
  }
  static constexpr std::int64_t DotXZLong(const VInt3& lhs, const VInt3& rhs) {
    return wrap::Add(std::int64_t{lhs.x} * rhs.x, std::int64_t{lhs.z} * rhs.z);
  }
  // The cross product, rescaled to thousandths.
  static VInt3 Cross(const VInt3& lhs, const VInt3& rhs);
  // The angle between the two in radians, [0, pi]; pi when either is zero.
  static float Angle(const VInt3& lhs, const VInt3& rhs);
  static VFactor AngleInt(const VInt3& lhs, const VInt3& rhs);
  // A step of length dt from from toward to, or to itself when it is that near.
  static VInt3 MoveTowards(const VInt3& from, const VInt3& to, std::int32_t dt);

  constexpr VInt3 Normal2D() const { return {z, y, wrap::Neg(x)}; }
  // In place, to length newMagn; returns the result.
  VInt3 NormalizeTo(std::int32_t newMagn);
  // In place, to length 1000; returns the old length.
  std::int64_t Normalize();
  // This direction turned about the y axis (carrying +z toward +x), flattened into the
  // xz plane at length 1000.
  VInt3 RotateY(const VFactor& radians) const;
  VInt3 RotateY(std::int32_t degree) const;

  static VInt3 Lerp(const VInt3& a, const VInt3& b, float f);
  static VInt3 Lerp(const VInt3& a, const VInt3& b, VFactor f);
  static VInt3 Lerp(const VInt3& a, const VInt3& b, std::int32_t factorNom, std::int32_t factorDen);

  std::int64_t XZSqrMagnitude(const VInt3& rhs) const;
  constexpr bool IsEqualXZ(const VInt3& rhs) const { return x == rhs.x && z == rhs.z; }

  friend constexpr VInt3 operator+(VInt3 a, VInt3 b) {
    return {wrap::Add(a.x, b.x), wrap::Add(a.y, b.y), wrap::Add(a.z, b.z)};
  }
  friend constexpr VInt3 operator-(VInt3 a, VInt3 b) {
    return {wrap::Sub(a.x, b.x), wrap::Sub(a.y, b.y), wrap::Sub(a.z, b.z)};
  }
  friend constexpr VInt3 operator-(VInt3 v) { return {wrap::Neg(v.x), wrap::Neg(v.y), wrap::Neg(v.z)}; }
  friend constexpr VInt3 operator*(VInt3 v, std::int32_t r) {
    return {wrap::Mul(v.x, r), wrap::Mul(v.y, r), wrap::Mul(v.z, r)};
  }
  // Each coordinate round(c * f), in single or double precision, halves to even.
  friend VInt3 operator*(VInt3 v, float f);
  friend VInt3 operator*(VInt3 v, double d);
  friend VInt3 operator*(VInt3 v, const Vector3& w);
  // Raw coordinate products, not divided by 1000.
  friend constexpr VInt3 operator*(VInt3 v, VInt3 w) {
    return {wrap::Mul(v.x, w.x), wrap::Mul(v.y, w.y), wrap::Mul(v.z, w.z)};
  }
  friend VInt3 operator/(VInt3 v, float f);
  // v * nom / den and v * den / nom per coordinate, rounded.
  friend VInt3 operator*(VInt3 v, VFactor f);
  friend VInt3 operator/(VInt3 v, VFactor f);
  friend constexpr bool operator==(VInt3 a, VInt3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

  constexpr bool Equals(const VInt3& other) const { return *this == other; }
  constexpr std::int32_t GetHashCode() const {
    return wrap::Mul(x, 73856093) ^ wrap::Mul(y, 19349663) ^ wrap::Mul(z, 83492791);
  }
  // "( 1, 2, 3)"
  std::string ToString() const;
  explicit operator std::string() const { return ToString(); }
};

inline constexpr VInt3 VInt3::zero{0, 0, 0};
inline constexpr VInt3 VInt3::one{1000, 1000, 1000};
inline constexpr VInt3 VInt3::half{500, 500, 500};
inline constexpr VInt3 VInt3::forward{0, 0, 1000};
inline constexpr VInt3 VInt3::up{0, 1000, 0};
inline constexpr VInt3 VInt3::right{1000, 0, 0};

}  // namespace GameLogic
