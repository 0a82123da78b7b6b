/*
 * Implements rounded vector division, table-based trigonometry, point transforms and 2D segment
 * and polygon tests on integers. Products are formed first and divided last, through the rounding
 * Divide, so that fractions survive until the final step. The trigonometric functions turn their
 * argument into a table index and return the entry over 10000. The segment tests build on each
 * other: SegIntersectPlg calls IntersectSegment for each edge, which solves for the lines'
 * crossing and has IsPointOnSegment check it against both segments. No state is kept between calls
 * apart from the read-only tables.
 */
#include "fixedmath/integer/int_math.h"

#include "fixedmath/integer/lookup_tables.h"

namespace GameLogic {

namespace {

// Keeps the low 32 bits, so 2^31 becomes -2^31 instead of saturating.
std::int32_t Narrow(std::int64_t v) { return static_cast<std::int32_t>(v); }

// Truncated magnitude of an int, in 64 bits so that -2^31 has one.
std::int64_t Magnitude(std::int32_t v) { return v < 0 ? -std::int64_t{v} : std::int64_t{v}; }

// (s + 500 * sign(s)) / 1000 with sign(0) = +1: s in thousandths, halves away from zero.
std::int32_t ScaleDown(std::int32_t s) {
  return wrap::Div(wrap::Add(s, s < 0 ? std::int32_t{-500} : std::int32_t{500}), std::int32_t{1000});
}
// For sums carrying two factors of 1000, one from the axis and one from the scale, hence the
// divisor of a million.
std::int64_t ScaleDown(std::int64_t s) {
  return wrap::Div(wrap::Add(s, s < 0 ? std::int64_t{-500000} : std::int64_t{500000}), std::int64_t{1000000});
}

}  // namespace

// Multiplying by m before dividing keeps the fraction: 7 * 2 / 4 is (14 + 2) / 4 = 4, while
// dividing 2 by 4 first would lose it.
VInt3 IntMath::Divide(const VInt3& a, std::int64_t m, std::int64_t b) {
  return {Narrow(Divide(wrap::Mul(std::int64_t{a.x}, m), b)), Narrow(Divide(wrap::Mul(std::int64_t{a.y}, m), b)),
          Narrow(Divide(wrap::Mul(std::int64_t{a.z}, m), b))};
}

VInt2 IntMath::Divide(const VInt2& a, std::int64_t m, std::int64_t b) {
  return {Narrow(Divide(wrap::Mul(std::int64_t{a.x}, m), b)), Narrow(Divide(wrap::Mul(std::int64_t{a.y}, m), b))};
}

VInt3 IntMath::Divide(const VInt3& a, std::int32_t b) { return {Divide(a.x, b), Divide(a.y, b), Divide(a.z, b)}; }

VInt3 IntMath::Divide(const VInt3& a, std::int64_t b) {
  return {Narrow(Divide(std::int64_t{a.x}, b)), Narrow(Divide(std::int64_t{a.y}, b)), Narrow(Divide(std::int64_t{a.z}, b))};
}

VInt2 IntMath::Divide(const VInt2& a, std::int64_t b) {
  return {Narrow(Divide(std::int64_t{a.x}, b)), Narrow(Divide(std::int64_t{a.y}, b))};
}

VFactor IntMath::sin(std::int64_t nom, std::int64_t den) {
  return VFactor(SinCosLookupTable::sin_table()[static_cast<std::size_t>(SinCosLookupTable::getIndex(nom, den))],
                 SinCosLookupTable::FACTOR);
}

VFactor IntMath::cos(std::int64_t nom, std::int64_t den) {
  return VFactor(SinCosLookupTable::cos_table()[static_cast<std::size_t>(SinCosLookupTable::getIndex(nom, den))],
                 SinCosLookupTable::FACTOR);
}

// Computes the index once for both tables; it gives the same results as separate calls to sin and
// cos.
void IntMath::sincos(VFactor& s, VFactor& c, std::int64_t nom, std::int64_t den) {
  auto i = static_cast<std::size_t>(SinCosLookupTable::getIndex(nom, den));
  s = VFactor(SinCosLookupTable::sin_table()[i], SinCosLookupTable::FACTOR);
  c = VFactor(SinCosLookupTable::cos_table()[i], SinCosLookupTable::FACTOR);
}

// Maps the ratio -1..1 onto entries 0..1024, rounding to the nearest. For 1 / 2 the index is 512 +
// 256 = 768, whose entry is 10472, or 1.0472 radians. A zero den gives index 512, a right angle.
VFactor IntMath::acos(std::int64_t nom, std::int64_t den) {
  std::int64_t i = wrap::Add(std::int64_t{AcosLookupTable::HALF_COUNT},
                             Divide(wrap::Mul(nom, std::int64_t{AcosLookupTable::HALF_COUNT}), den));
  // Without the clamp, a ratio slightly outside [-1, 1] would index past the table.
  i = Clamp(i, 0, AcosLookupTable::COUNT);
  return VFactor(AcosLookupTable::table()[static_cast<std::size_t>(i)], 10000);
}

// Fractions are not reduced, so the result is over 20000 * 10000, not over 10000 like acos.
VFactor IntMath::asin(std::int64_t nom, std::int64_t den) { return (VFactor::pi / 2) - acos(nom, den); }

VFactor IntMath::atan2(std::int32_t y, std::int32_t x) {
  // Magnitudes in 64 bits: -2^31 has none in 32, and would index outside the table.
  std::int64_t ax = x;
  std::int64_t sign;
  std::int64_t offset;
  // The table covers only the first quadrant, so sign and offset unfold its entry into the others.
  // For (-1, 1) both indices are 127, the entry is 7854, and -1 * (7854 - 31416) gives 23562, or
  // three quarters of pi.
  if (x >= 0) {
    sign = y >= 0 ? 1 : -1;
    offset = 0;
  } else {
    ax = -ax;
    sign = y >= 0 ? -1 : 1;
    offset = -31416;
  }
  const std::int64_t ay = Magnitude(y);
  // Scaling by the larger magnitude puts that coordinate at 127, using the grid's full resolution
  // whatever the vector's length.
  const std::int64_t m = ax > ay ? ax : ay;
  constexpr std::int64_t dim = Atan2LookupTable::DIM;
  // Both at most 127; a zero m (the origin) gives index 0, whose entry is 0.
  const std::int64_t xi = Divide((dim - 1) * ax, m);
  const std::int64_t yi = Divide((dim - 1) * ay, m);
  const std::int64_t entry = Atan2LookupTable::table()[static_cast<std::size_t>(xi + dim * yi)];
  return VFactor(sign * (entry + offset), 10000);
}

VInt3 IntMath::Transform(const VInt3& point, const VInt3& axis_x, const VInt3& axis_y, const VInt3& axis_z,
                         const VInt3& trans) {
  VInt3 result;
  for (int k = 0; k < 3; ++k) {
    // Component k of the rotated point, summed in 32 bits: against an axis component of 1000, a
    // coordinate beyond about 2147483 wraps. Rounding once, after the sum, avoids adding up three
    // rounding errors.
    std::int32_t s = wrap::Add(wrap::Add(wrap::Mul(point.x, axis_x[k]), wrap::Mul(point.y, axis_y[k])),
                               wrap::Mul(point.z, axis_z[k]));
    result[k] = wrap::Add(trans[k], ScaleDown(s));
  }
  return result;
}

VInt3 IntMath::Transform(const VInt3& point, const VInt3& axis_x, const VInt3& axis_y, const VInt3& axis_z,
                         const VInt3& trans, const VInt3& scale) {
  // Widened before multiplying, since point, scale and axis together soon pass 32 bits: 10000 *
  // 1000 * 1000 is 10^10.
  const std::int64_t px = wrap::Mul(std::int64_t{point.x}, std::int64_t{scale.x});
  const std::int64_t py = wrap::Mul(std::int64_t{point.y}, std::int64_t{scale.x});
  const std::int64_t pz = wrap::Mul(std::int64_t{point.z}, std::int64_t{scale.x});
  VInt3 result;
  for (int k = 0; k < 3; ++k) {
    std::int64_t s = wrap::Add(wrap::Add(wrap::Mul(px, std::int64_t{axis_x[k]}), wrap::Mul(py, std::int64_t{axis_y[k]})),
                               wrap::Mul(pz, std::int64_t{axis_z[k]}));
    result[k] = Narrow(wrap::Add(std::int64_t{trans[k]}, ScaleDown(s)));
  }
  return result;
}

// forward is used as given, without normalizing, so its length affects the size of the result.
VInt3 IntMath::Transform(const VInt3& point, const VInt3& forward, const VInt3& trans) {
  const VInt3 axis_x = VInt3::Cross(VInt3::up, forward);
  return Transform(point, axis_x, VInt3::up, forward, trans);
}

VInt3 IntMath::Transform(const VInt3& point, const VInt3& forward, const VInt3& trans, const VInt3& scale) {
  const VInt3 axis_x = VInt3::Cross(VInt3::up, forward);
  return Transform(point, axis_x, VInt3::up, forward, trans, scale);
}

void IntMath::SegvecToLinegen(const VInt2& segSrc, const VInt2& segVec, std::int64_t& a, std::int64_t& b,
                              std::int64_t& c) {
  a = segVec.y;
  b = -std::int64_t{segVec.x};
  c = wrap::Sub(std::int64_t{segVec.x} * segSrc.y, std::int64_t{segVec.y} * segSrc.x);
}

bool IntMath::IsPointOnSegment(const VInt2& segSrc, const VInt2& segVec, std::int64_t x, std::int64_t y) {
  const std::int64_t dx = wrap::Sub(x, std::int64_t{segSrc.x});
  const std::int64_t dy = wrap::Sub(y, std::int64_t{segSrc.y});
  // A negative dot product puts the point behind the segment's start. The distance check below
  // then bounds the far end; both endpoints count as on the segment.
  if (wrap::Add(wrap::Mul(dx, std::int64_t{segVec.x}), wrap::Mul(dy, std::int64_t{segVec.y})) < 0) return false;
  return wrap::Add(wrap::Mul(dx, dx), wrap::Mul(dy, dy)) <= segVec.sqrMagnitudeLong();
}

bool IntMath::IntersectSegment(const VInt2& seg1Src, const VInt2& seg1Vec, const VInt2& seg2Src,
                               const VInt2& seg2Vec, VInt2& interPoint) {
  // The cross product of the two directions. It is zero for parallel lines, so collinear segments
  // report no crossing even where they overlap, as does a segment of zero length.
  const std::int64_t e = wrap::Sub(std::int64_t{seg2Vec.y} * seg1Vec.x, std::int64_t{seg2Vec.x} * seg1Vec.y);
  if (e == 0) {
    interPoint = VInt2::zero;
    return false;
  }
  const std::int64_t m = wrap::Sub(std::int64_t{seg1Vec.x} * seg1Src.y, std::int64_t{seg1Vec.y} * seg1Src.x);
  const std::int64_t o = wrap::Sub(std::int64_t{seg2Vec.x} * seg2Src.y, std::int64_t{seg2Vec.y} * seg2Src.x);
  // Solves the two line equations by determinants. From (0, 0) along (4, 4) and from (0, 4) along
  // (4, -4): e = -32, m = 0, o = 16, so X = -64 / -32 = 2 and Y = 2.
  const std::int64_t X =
      Divide(wrap::Sub(wrap::Mul(std::int64_t{seg2Vec.x}, m), wrap::Mul(std::int64_t{seg1Vec.x}, o)), e);
  const std::int64_t Y =
      Divide(wrap::Sub(wrap::Mul(std::int64_t{seg2Vec.y}, m), wrap::Mul(std::int64_t{seg1Vec.y}, o)), e);
  interPoint = VInt2(Narrow(X), Narrow(Y));
  // Tests the 64-bit values, as a distant crossing could narrow to a point that seems to lie on a
  // segment.
  return IsPointOnSegment(seg1Src, seg1Vec, X, Y) && IsPointOnSegment(seg2Src, seg2Vec, X, Y);
}

bool IntMath::PointInPolygon(const VInt2& pnt, std::span<const VInt2> plg) {
  const std::size_t n = plg.size();
  if (n < 3) return false;
  bool inside = false;
  for (std::size_t i = 0; i < n; ++i) {
    const VInt2& p = plg[i];
    const VInt2& q = plg[i == 0 ? n - 1 : i - 1];
    // Each edge includes its lower end and excludes its upper one, so a vertex level with the
    // point is not counted twice where the outline passes through it. Horizontal edges never
    // match.
    if ((p.y <= pnt.y && pnt.y < q.y) || (q.y <= pnt.y && pnt.y < p.y)) {
      const std::int32_t dy = wrap::Sub(q.y, p.y);
      const std::int64_t h = std::int64_t{wrap::Sub(q.x, p.x)} * wrap::Sub(pnt.y, p.y);
      const std::int64_t l = std::int64_t{wrap::Sub(pnt.x, p.x)} * dy;
      // Toggles when the edge crosses the point's row to its right, comparing products instead of
      // dividing; the sign of dy reverses the comparison. For the edge (4, 0) to (4, 4) and the
      // point (1, 1), h = 0 exceeds l = -12, so it toggles.
      if ((dy > 0 && h > l) || (dy < 0 && h < l)) inside = !inside;
    }
  }
  return inside;
}

bool IntMath::SegIntersectPlg(const VInt2& segSrc, const VInt2& segVec, std::span<const VInt2> plg,
                              VInt2& nearPoint, VInt2& projectVec) {
  nearPoint = VInt2::zero;
  projectVec = VInt2::zero;
  const std::size_t n = plg.size();
  if (n < 2) return false;
  bool held = false;
  std::int64_t heldDistance = 0;
  VInt2 heldEdge;
  for (std::size_t k = 0; k < n; ++k) {
    // The modulo closes the outline with an edge from the last vertex to the first.
    const VInt2 edge = plg[(k + 1) % n] - plg[k];
    VInt2 p;
    if (!IntersectSegment(segSrc, segVec, plg[k], edge, p)) continue;
    const std::int64_t d = (p - segSrc).sqrMagnitudeLong();
    // The strict comparison keeps the earlier edge on a tie, such as a hit on a shared corner.
    if (!held || d < heldDistance) {
      held = true;
      heldDistance = d;
      heldEdge = edge;
      nearPoint = p;
    }
  }
  if (!held) return false;
  VInt2 e = heldEdge;
  const VInt2 r = (segSrc + segVec) - nearPoint;
  std::int64_t A = wrap::Add(std::int64_t{e.y} * r.y, std::int64_t{e.x} * r.x);
  // Flipping both e and A leaves their product unchanged while pointing e along the remaining
  // motion.
  if (A < 0) {
    e = -e;
    A = wrap::Neg(A);
  }
  // Not zero, because IntersectSegment rejects zero-length edges and so none is held. With e = (0,
  // 10) and r = (3, 4), A = 40 and L = 100, giving a projection of (0, 4).
  const std::int64_t L = e.sqrMagnitudeLong();
  projectVec = VInt2(Narrow(Divide(wrap::Mul(A, std::int64_t{e.x}), L)), Narrow(Divide(wrap::Mul(A, std::int64_t{e.y}), L)));
  return true;
}

}  // namespace GameLogic
