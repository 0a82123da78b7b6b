#pragma once
// IntMath: integer arithmetic for deterministic geometry in thousandths: rounded
// division, integer square roots, trigonometry read from tables, transforms, and 2D
// segment and polygon tests. int arithmetic wraps in 32 bits, long in 64; no division
// here can trap: a zero divisor gives 0.

#include <cstdint>
#include <span>

#include "fixedmath/base/wrapping.h"
#include "fixedmath/integer/vfactor.h"
#include "fixedmath/integer/vint2.h"
#include "fixedmath/integer/vint3.h"

namespace GameLogic {

class IntMath {
 public:
  IntMath() = default;

  // a / b to nearest, halves away from zero: (a + sign * (b / 2)) / b.
  static constexpr std::int64_t Divide(std::int64_t a, std::int64_t b) {
    std::int64_t half = b / 2;
    std::int64_t biased = (a ^ b) < 0 ? wrap::Sub(a, half) : wrap::Add(a, half);
    return wrap::Div(biased, b);
  }
  static constexpr std::int32_t Divide(std::int32_t a, std::int32_t b) {
    std::int32_t half = b / 2;
    std::int32_t biased = (a ^ b) < 0 ? wrap::Sub(a, half) : wrap::Add(a, half);
    return wrap::Div(biased, b);
  }
  static VInt3 Divide(const VInt3& a, std::int64_t m, std::int64_t b);
  static VInt2 Divide(const VInt2& a, std::int64_t m, std::int64_t b);
  static VInt3 Divide(const VInt3& a, std::int32_t b);
  static VInt3 Divide(const VInt3& a, std::int64_t b);
  static VInt2 Divide(const VInt2& a, std::int64_t b);

  // floor(sqrt(a)), digit by digit, two bits of the argument per step.
  static constexpr std::uint32_t Sqrt32(std::uint32_t a) {
    std::uint32_t rem = 0;
    std::uint32_t root = 0;
    for (int i = 0; i < 16; ++i) {
      root <<= 1;
      rem = (rem << 2) | (a >> 30);
      a <<= 2;
      std::uint32_t trial = (root << 1) + 1;
      if (rem >= trial) {
        rem -= trial;
        root += 1;
      }
    }
    return root;
  }
  static constexpr std::uint64_t Sqrt64(std::uint64_t a) {
    std::uint64_t rem = 0;
    std::uint64_t root = 0;
    for (int i = 0; i < 32; ++i) {
      root <<= 1;
      rem = (rem << 2) | (a >> 62);
      a <<= 2;
      std::uint64_t trial = (root << 1) + 1;
      if (rem >= trial) {
        rem -= trial;
        root += 1;
      }
    }
    return root;
  }
  // 0 for a <= 0.
  static constexpr std::int64_t SqrtLong(std::int64_t a) {
    if (a <= 0) return 0;
    if (a < (std::int64_t{1} << 32)) return Sqrt32(static_cast<std::uint32_t>(a));
    return static_cast<std::int64_t>(Sqrt64(static_cast<std::uint64_t>(a)));
  }
  // The same, truncated to 32 bits.
  static constexpr std::int32_t Sqrt(std::int64_t a) { return static_cast<std::int32_t>(SqrtLong(a)); }

  static constexpr std::int64_t Clamp(std::int64_t a, std::int64_t min, std::int64_t max) {
    return a < min ? min : (a > max ? max : a);
  }
  static constexpr std::int64_t Max(std::int64_t a, std::int64_t b) { return a > b ? a : b; }
  static constexpr std::int32_t Lerp(std::int32_t src, std::int32_t dest, std::int32_t nom, std::int32_t den) {
    return Divide(wrap::Add(wrap::Mul(wrap::Sub(dest, src), nom), wrap::Mul(src, den)), den);
  }
  static constexpr std::int64_t Lerp(std::int64_t src, std::int64_t dest, std::int64_t nom, std::int64_t den) {
    return Divide(wrap::Add(wrap::Mul(wrap::Sub(dest, src), nom), wrap::Mul(src, den)), den);
  }
  static constexpr bool IsPowerOfTwo(std::int32_t x) { return (x & wrap::Sub(x, 1)) == 0; }
  static constexpr std::int32_t CeilPowerOfTwo(std::int32_t x) {
    std::int32_t v = wrap::Sub(x, 1);
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return wrap::Add(v, 1);
  }

  // Sine and cosine of nom / den radians, over 10000.
  static VFactor sin(std::int64_t nom, std::int64_t den);
  static VFactor cos(std::int64_t nom, std::int64_t den);
  static void sincos(VFactor& s, VFactor& c, std::int64_t nom, std::int64_t den);
  static void sincos(VFactor& s, VFactor& c, VFactor angle) { sincos(s, c, angle.nom, angle.den); }
  // Arccosine and arcsine of nom / den (clamped to [-1, 1]), radians.
  static VFactor acos(std::int64_t nom, std::int64_t den);
  static VFactor asin(std::int64_t nom, std::int64_t den);
  // The angle of (x, y) in radians over 10000, to the resolution of a 128 x 128 grid.
  static VFactor atan2(std::int32_t y, std::int32_t x);

  // point (thousandths) through three axes of length 1000, then moved by trans.
  static VInt3 Transform(const VInt3& point, const VInt3& axis_x, const VInt3& axis_y, const VInt3& axis_z,
                         const VInt3& trans);
  // The same with the point first scaled by scale.x.
  static VInt3 Transform(const VInt3& point, const VInt3& axis_x, const VInt3& axis_y, const VInt3& axis_z,
                         const VInt3& trans, const VInt3& scale);
  // With the axes up, Cross(up, forward) and forward.
  static VInt3 Transform(const VInt3& point, const VInt3& forward, const VInt3& trans);
  static VInt3 Transform(const VInt3& point, const VInt3& forward, const VInt3& trans, const VInt3& scale);

  // The line a*X + b*Y + c = 0 through segSrc along segVec.
  static void SegvecToLinegen(const VInt2& segSrc, const VInt2& segVec, std::int64_t& a, std::int64_t& b,
                              std::int64_t& c);
  // For a point already on the segment's line: whether it lies on the segment.
  static bool IsPointOnSegment(const VInt2& segSrc, const VInt2& segVec, std::int64_t x, std::int64_t y);
  // Whether the two segments cross; interPoint gets the lines' crossing either way
  // (zero for parallel segments).
  static bool IntersectSegment(const VInt2& seg1Src, const VInt2& seg1Vec, const VInt2& seg2Src,
                               const VInt2& seg2Vec, VInt2& interPoint);
  // Even-odd test; an empty or too short polygon contains nothing.
  static bool PointInPolygon(const VInt2& pnt, std::span<const VInt2> plg);
  // The nearest edge the moving segment hits, the hit point, and the rest of the motion
  // projected on that edge.
  static bool SegIntersectPlg(const VInt2& segSrc, const VInt2& segVec, std::span<const VInt2> plg,
                              VInt2& nearPoint, VInt2& projectVec);
};

}  // namespace GameLogic
