/*
 * Rescales, clamps, turns and converts 2D vectors. Lengths start from a 64-bit sum of squares and
 * become an integer root, which then serves as the divisor when a vector is rescaled. Quarter
 * turns need no root, just a row of the matrix table.
 */
#include "fixedmath/integer/vint2.h"

#include "fixedmath/integer/int_math.h"
#include "fixedmath/integer/vint3.h"

namespace GameLogic {

namespace {
std::int32_t FromFloat(float f) { return wrap::RoundHalfEvenToInt32(static_cast<double>(f * 1000.0f)); }
float ToFloat(std::int32_t raw) { return static_cast<float>(raw) * 0.001f; }
std::int32_t Narrow(std::int64_t v) { return static_cast<std::int32_t>(v); }
}  // namespace

VInt2::VInt2(const Vector2& v) : x(FromFloat(v.x)), y(FromFloat(v.y)) {}

VInt2::operator Vector2() const { return {ToFloat(x), ToFloat(y)}; }

std::int32_t VInt2::magnitude() const { return IntMath::Sqrt(sqrMagnitudeLong()); }

VInt2 VInt2::normalized() const {
  VInt2 copy = *this;
  copy.Normalize();
  return copy;
}

// For (3, 4) the scaled pair is (300, 400), s is 250000 and len is 500, so the result is (600,
// 800).
void VInt2::Normalize() {
  // Two extra digits for the length.
  const std::int32_t px = wrap::Mul(x, 100);
  const std::int32_t py = wrap::Mul(y, 100);
  const std::int64_t s = wrap::Add(std::int64_t{px} * px, std::int64_t{py} * py);
  // A zero vector has no direction and stays zero; going on would divide by a zero length.
  if (s == 0) return;
  const std::int64_t len = IntMath::Sqrt(s);
  x = Narrow(IntMath::Divide(std::int64_t{px} * 1000, len));
  y = Narrow(IntMath::Divide(std::int64_t{py} * 1000, len));
}

VInt2 VInt2::Rotate(VInt2 v, std::int32_t r) {
  // The remainder keeps the sign of r, so -1 stays -1 and becomes 3, whose matrix (0, -1, 1, 0)
  // gives (-y, x).
  std::int32_t m = r % 4;
  if (m < 0) m += 4;
  const auto* R = &Rotations[static_cast<std::size_t>(4 * m)];
  return {wrap::Add(wrap::Mul(R[0], v.x), wrap::Mul(R[1], v.y)), wrap::Add(wrap::Mul(R[2], v.x), wrap::Mul(R[3], v.y))};
}

VInt2 VInt2::FromInt3XZ(const VInt3& o) { return {o.x, o.z}; }

VInt3 VInt2::ToInt3XZ(const VInt2& o) { return {o.x, 0, o.y}; }

VInt2 VInt2::ClampMagnitude(VInt2 v, std::int32_t maxLength) {
  const std::int64_t s = v.sqrMagnitudeLong();
  // Comparing squares spares short vectors the root. A zero vector also returns here, so it never
  // reaches the division by len.
  if (std::int64_t{maxLength} * maxLength >= s) return v;
  const std::int64_t len = IntMath::Sqrt(s);
  return {Narrow(IntMath::Divide(std::int64_t{wrap::Mul(v.x, maxLength)}, len)),
          Narrow(IntMath::Divide(std::int64_t{wrap::Mul(v.y, maxLength)}, len))};
}

VInt2 operator*(VInt2 v, VFactor f) { return IntMath::Divide(v, f.nom, f.den); }
VInt2 operator/(VInt2 v, VFactor f) { return IntMath::Divide(v, f.den, f.nom); }

std::string VInt2::ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

}  // namespace GameLogic
