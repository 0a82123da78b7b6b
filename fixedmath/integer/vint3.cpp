/*
 * Implements the 3D vector operations that need roots, rounding or trigonometry. Two styles live
 * side by side: integer methods take a 64-bit sum of squares, an integer root and a rounded
 * division, while the float and double ones compute in floating point and round half to even on
 * the way back to raw coordinates. MoveTowards and RotateY both finish through NormalizeTo, so its
 * rounding shows in their results.
 */
#include "fixedmath/integer/vint3.h"

#include <cmath>

#include "fixedmath/integer/int_math.h"

namespace GameLogic {

namespace {
std::int32_t FromFloat(float f) { return wrap::RoundHalfEvenToInt32(static_cast<double>(f * 1000.0f)); }
float ToFloat(std::int32_t raw) { return static_cast<float>(raw) * 0.001f; }
std::int32_t Narrow(std::int64_t v) { return static_cast<std::int32_t>(v); }
std::int32_t Round(double v) { return wrap::RoundHalfEvenToInt32(v); }
}  // namespace

VInt3::VInt3(const Vector3& position)
    : x(FromFloat(position.x)), y(FromFloat(position.y)), z(FromFloat(position.z)) {}

Vector3 VInt3::vec3() const { return {ToFloat(x), ToFloat(y), ToFloat(z)}; }

double VInt3::sqrMagnitude() const {
  const double dx = x;
  const double dy = y;
  const double dz = z;
  // The order y, x, z is part of the result: squares above 2^53 are rounded in double, so another
  // order could change the last bits.
  return dy * dy + dx * dx + dz * dz;
}

std::int32_t VInt3::magnitude() const { return IntMath::Sqrt(sqrMagnitudeLong()); }

std::int32_t VInt3::magnitude2D() const { return IntMath::Sqrt(sqrMagnitudeLong2D()); }

// The root is taken in double and only then narrowed to float. The result is still in thousandths;
// worldMagnitude scales it to units.
float VInt3::safeMagnitude() const { return static_cast<float>(std::sqrt(sqrMagnitude())); }

float VInt3::worldMagnitude() const { return safeMagnitude() * 0.001f; }

// Scales before squaring, so the result is in square world units: (3000, 4000, 0) gives about 25.
float VInt3::safeSqrMagnitude() const {
  const float fx = static_cast<float>(x) * 0.001f;
  const float fy = static_cast<float>(y) * 0.001f;
  const float fz = static_cast<float>(z) * 0.001f;
  return (fy * fy + fx * fx) + fz * fz;
}

// A product of two thousandths is in millionths, hence the division by 1000: (1000, 0, 0) and (0,
// 1000, 0) give z = 1000000 / 1000 = 1000. The subtraction comes before the division, so each
// coordinate is rounded once.
VInt3 VInt3::Cross(const VInt3& lhs, const VInt3& rhs) {
  return {IntMath::Divide(wrap::Sub(wrap::Mul(lhs.y, rhs.z), wrap::Mul(lhs.z, rhs.y)), std::int32_t{1000}),
          IntMath::Divide(wrap::Sub(wrap::Mul(lhs.z, rhs.x), wrap::Mul(lhs.x, rhs.z)), std::int32_t{1000}),
          IntMath::Divide(wrap::Sub(wrap::Mul(lhs.x, rhs.y), wrap::Mul(lhs.y, rhs.x)), std::int32_t{1000})};
}

float VInt3::Angle(const VInt3& lhs, const VInt3& rhs) {
  const std::int32_t a = IntMath::Sqrt(lhs.sqrMagnitudeLong());
  const std::int32_t b = IntMath::Sqrt(rhs.sqrMagnitudeLong());
  // The dot product in 64 bits: in 32 it wraps for vectors of some tens of units.
  const std::int64_t d = DotLong(lhs, rhs);
  double c = static_cast<double>(d) / (static_cast<double>(a) * static_cast<double>(b));
  // A zero vector makes this 0 / 0, and the NaN becomes -1, which acos turns into pi. The integer
  // lengths are inexact, so the ratio can also leave [-1, 1], where acos would return NaN.
  if (std::isnan(c) || c < -1.0) c = -1.0;
  if (c > 1.0) c = 1.0;
  return static_cast<float>(std::acos(c));
}

// Hands the cosine to IntMath::acos as a fraction, dot product over product of lengths, so no
// floating-point step occurs here.
VFactor VInt3::AngleInt(const VInt3& lhs, const VInt3& rhs) {
  const std::int64_t a = IntMath::Sqrt(lhs.sqrMagnitudeLong());
  const std::int64_t b = IntMath::Sqrt(rhs.sqrMagnitudeLong());
  return IntMath::acos(DotLong(lhs, rhs), wrap::Mul(a, b));
}

VInt3 VInt3::MoveTowards(const VInt3& from, const VInt3& to, std::int32_t dt) {
  VInt3 d = to - from;
  // A step that covers the whole distance lands exactly on the target instead of passing it. From
  // (0, 0, 0) to (3000, 0, 0) with dt 1000, 1000000 is below 9000000, so the result is (1000, 0,
  // 0).
  if (std::int64_t{wrap::Mul(dt, dt)} >= d.sqrMagnitudeLong()) return to;
  return from + d.NormalizeTo(dt);
}

// The factor 100 gives the integer root two more digits and cancels in the quotient. For (1, 1, 0)
// and newMagn 1000, len is 141 and x becomes 100000 / 141, or 709; unscaled, a length of 1 would
// give 1000.
VInt3 VInt3::NormalizeTo(std::int32_t newMagn) {
  const std::int32_t px = wrap::Mul(x, 100);
  const std::int32_t py = wrap::Mul(y, 100);
  const std::int32_t pz = wrap::Mul(z, 100);
  const std::int64_t s = wrap::Add(wrap::Add(std::int64_t{px} * px, std::int64_t{py} * py), std::int64_t{pz} * pz);
  // A zero vector is returned unchanged, so callers can't count on the result having length
  // newMagn.
  if (s == 0) return *this;
  const std::int64_t len = IntMath::Sqrt(s);
  x = Narrow(IntMath::Divide(std::int64_t{px} * newMagn, len));
  y = Narrow(IntMath::Divide(std::int64_t{py} * newMagn, len));
  z = Narrow(IntMath::Divide(std::int64_t{pz} * newMagn, len));
  return *this;
}

// Scales by 128 for a finer root, here in 64 bits throughout. The 128000 below is that 128 times
// the target length 1000. For (3, 4, 0), len is 640, giving (600, 800, 0), and 640 >> 7 returns
// the old length 5.
std::int64_t VInt3::Normalize() {
  const std::int64_t X = std::int64_t{x} * 128;
  const std::int64_t Y = std::int64_t{y} * 128;
  const std::int64_t Z = std::int64_t{z} * 128;
  const std::int64_t s = wrap::Add(wrap::Add(wrap::Mul(Y, Y), wrap::Mul(X, X)), wrap::Mul(Z, Z));
  if (s == 0) return 0;
  const std::int64_t len = IntMath::Sqrt(s);
  x = Narrow(IntMath::Divide(std::int64_t{x} * 128000, len));
  y = Narrow(IntMath::Divide(std::int64_t{y} * 128000, len));
  z = Narrow(IntMath::Divide(std::int64_t{z} * 128000, len));
  return len >> 7;
}

// Puts sine and cosine over the common denominator D, so each coordinate is divided just once: x'
// = z sin + x cos and z' = z cos - x sin. The input y is ignored, and a vector with x and z both
// zero gives zero, since NormalizeTo leaves it alone.
VInt3 VInt3::RotateY(const VFactor& radians) const {
  VFactor s;
  VFactor c;
  IntMath::sincos(s, c, radians.nom, radians.den);
  const std::int64_t D = wrap::Mul(s.den, c.den);
  const std::int64_t sc = wrap::Mul(s.nom, c.den);
  const std::int64_t cs = wrap::Mul(s.den, c.nom);
  const std::int64_t nx =
      IntMath::Divide(wrap::Add(wrap::Mul(sc, std::int64_t{z}), wrap::Mul(cs, std::int64_t{x})), D);
  const std::int64_t nz =
      IntMath::Divide(wrap::Sub(wrap::Mul(cs, std::int64_t{z}), wrap::Mul(sc, std::int64_t{x})), D);
  return VInt3(Narrow(nx), 0, Narrow(nz)).NormalizeTo(1000);
}

// Takes pi as 3.1416, so one degree is 31416 / 1800000 radians; 90 gives 2827440 / 1800000 =
// 1.5708.
VInt3 VInt3::RotateY(std::int32_t degree) const { return RotateY(VFactor(wrap::Mul(degree, 31416), 1800000)); }

// Each weighted end is rounded on its own before the sum, so 3 and 3 at f = 0.5 give 2 + 2 = 4. f
// is not clamped to [0, 1].
VInt3 VInt3::Lerp(const VInt3& a, const VInt3& b, float f) {
  const float g = 1.0f - f;
  auto one = [&](std::int32_t ac, std::int32_t bc) {
    return wrap::Add(Round(static_cast<double>(g * static_cast<float>(ac))),
                     Round(static_cast<double>(static_cast<float>(bc) * f)));
  };
  return {one(a.x, b.x), one(a.y, b.y), one(a.z, b.z)};
}

// Scales the difference in 64 bits and adds it to a, so a zero factor returns a exactly; 1000 to
// 2000 at 1/4 gives 1250.
VInt3 VInt3::Lerp(const VInt3& a, const VInt3& b, VFactor f) {
  auto one = [&](std::int32_t ac, std::int32_t bc) {
    return wrap::Add(ac, Narrow(IntMath::Divide(wrap::Mul(std::int64_t{wrap::Sub(bc, ac)}, f.nom), f.den)));
  };
  return {one(a.x, b.x), one(a.y, b.y), one(a.z, b.z)};
}

// Here the difference times factorNom is a 32-bit product, unlike in the VFactor overload.
VInt3 VInt3::Lerp(const VInt3& a, const VInt3& b, std::int32_t factorNom, std::int32_t factorDen) {
  auto one = [&](std::int32_t ac, std::int32_t bc) {
    return wrap::Add(ac, IntMath::Divide(wrap::Mul(wrap::Sub(bc, ac), factorNom), factorDen));
  };
  return {one(a.x, b.x), one(a.y, b.y), one(a.z, b.z)};
}

std::int64_t VInt3::XZSqrMagnitude(const VInt3& rhs) const {
  const std::int64_t dx = wrap::Sub(x, rhs.x);
  const std::int64_t dz = wrap::Sub(z, rhs.z);
  return wrap::Add(dx * dx, dz * dz);
}

// A float holds integers exactly up to 2^24, so larger coordinates may be rounded before the
// product; the double overload represents every 32-bit coordinate exactly.
VInt3 operator*(VInt3 v, float f) {
  return {Round(static_cast<double>(static_cast<float>(v.x) * f)), Round(static_cast<double>(static_cast<float>(v.y) * f)),
          Round(static_cast<double>(static_cast<float>(v.z) * f))};
}

VInt3 operator*(VInt3 v, double d) {
  return {Round(static_cast<double>(v.x) * d), Round(static_cast<double>(v.y) * d), Round(static_cast<double>(v.z) * d)};
}

// w holds plain factors, one per axis, not thousandths: w.x = 2 doubles x.
VInt3 operator*(VInt3 v, const Vector3& w) {
  return {Round(static_cast<double>(static_cast<float>(v.x) * w.x)),
          Round(static_cast<double>(static_cast<float>(v.y) * w.y)),
          Round(static_cast<double>(static_cast<float>(v.z) * w.z))};
}

VInt3 operator/(VInt3 v, float f) {
  return {Round(static_cast<double>(static_cast<float>(v.x) / f)), Round(static_cast<double>(static_cast<float>(v.y) / f)),
          Round(static_cast<double>(static_cast<float>(v.z) / f))};
}

VInt3 operator*(VInt3 v, VFactor f) { return IntMath::Divide(v, f.nom, f.den); }
VInt3 operator/(VInt3 v, VFactor f) { return IntMath::Divide(v, f.den, f.nom); }

std::string VInt3::ToString() const {
  return "( " + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
}

}  // namespace GameLogic
