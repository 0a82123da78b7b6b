/*
 * Overlap tests for circles, boxes and rectangles, with the derived box data they read. Circle
 * tests take raw fixed-point bits into 128-bit integers and compare squares, so no square root is
 * needed. Box tests compare projections on the box axes, which UpdateInternal caches with the
 * corners; a change of centre or heading has to pass through it. A rectangle hands its box and
 * circle tests to an inner box of heading zero, whose centre must follow its own.
 */
#include "fixedmath/geometry/fixed_shapes.h"

#include <random>

namespace GameLogic {

namespace {

using Wide = __int128;
using UWide = unsigned __int128;

// (v * v) >> 16 of a raw value of magnitude below 2^64, without wrapping. Where the
// 64-bit product does not wrap this is exactly the FixedNumber product v * v.
UWide SquareWide(Wide v) {
  // A magnitude below 2^64 has a square below 2^128, which fits only the unsigned type. For 1.5,
  // raw 98304, the result is 147456, raw 2.25.
  UWide m = v < 0 ? static_cast<UWide>(-v) : static_cast<UWide>(v);
  return (m * m) >> 16;
}

// (a * b) >> 16 without wrapping, for |a| < 2^66 and |b| <= 2^16.
Wide ProductWide(Wide a, std::int64_t b) { return (a * b) >> 16; }

}  // namespace

bool FixedCircle::IsIntersectCircle(const FixedCircle& other) const {
  Wide s = Wide{radius.bits} + other.radius.bits;
  Wide dx = Wide{other.center.x.bits} - center.x.bits;
  Wide dy = Wide{other.center.y.bits} - center.y.bits;
  // Radii 1 and 2 with centres 3 apart compare 9 with 9, so touching counts.
  return SquareWide(s) >= SquareWide(dx) + SquareWide(dy);
}

FixedVector FixedCircle::GetRandomPosInside() const {
  thread_local std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<int> draw(0, 199);
  int a = draw(generator);
  int b = draw(generator);
  // Draws of 0 to 199 become -1.00 to 0.99 in steps of 0.01.
  FixedNumber u(static_cast<float>(a) / 100.0f - 1.0f);
  FixedNumber v(static_cast<float>(b) / 100.0f - 1.0f);
  FixedNumber px = radius * u;
  // Half the chord at px, so any v in range stays in the circle. With radius 5, u 0.6 and v -0.5,
  // px is 3, h is 4 and py is -2.
  FixedNumber h = FixedNumber::Sqrt(radius * radius - px * px);
  FixedNumber py = h * v;
  return center + FixedVector(px, py);
}

FixedObb::FixedObb() : FixedObb(FixedVector::Zero, FixedNumber::Zero, FixedNumber::Zero, FixedNumber::Zero) {}

FixedObb::FixedObb(FixedVector _center, FixedNumber _face, FixedNumber _sizeX, FixedNumber _sizeY)
    : center(_center), face(_face), sizeX(_sizeX), sizeY(_sizeY) {
  minAabbPoint = FixedVector::Zero;
  maxAabbPoint = FixedVector::Zero;
  UpdateInternal();
}

void FixedObb::SetCenter(FixedVector value) {
  if (value == center) return;
  center = value;
  UpdateInternal();
}

void FixedObb::SetFace(FixedNumber value) {
  if (value == face) return;
  face = value;
  UpdateInternal();
}

// Each step feeds the next: axes, then corners, then projections and bounds. Whatever changes
// center, face or a size must call this, or the tests would read old values.
void FixedObb::UpdateInternal() {
  FixedNumber c = FixedNumber::Cos(face);
  FixedNumber s = FixedNumber::Sin(face);
  axes[0] = FixedVector(c, -s);
  axes[1] = FixedVector(-axes[0].y, axes[0].x);
  FixedVector hx = axes[0] * (sizeX / 2);
  FixedVector hy = axes[1] * (sizeY / 2);
  corners[0] = (center - hx) - hy;
  corners[1] = (center + hx) - hy;
  corners[2] = (center + hx) + hy;
  corners[3] = (center - hx) + hy;
  // Corner 0 lies lowest along both axes and corner 2 highest, given sizes that are not negative,
  // so two corners are enough. A 4 by 2 box at (1, 1) with heading zero spans -1 to 3 and 0 to 2.
  minProjLen[0] = axes[0].Dot(corners[0]);
  maxProjLen[0] = axes[0].Dot(corners[2]);
  minProjLen[1] = axes[1].Dot(corners[0]);
  maxProjLen[1] = axes[1].Dot(corners[2]);
  minAabbPoint = corners[0];
  maxAabbPoint = corners[0];
  for (int i = 1; i < 4; ++i) {
    const FixedVector& p = corners[i];
    if (p.x < minAabbPoint.x) {
      minAabbPoint.x = p.x;
    } else if (p.x > maxAabbPoint.x) {
      maxAabbPoint.x = p.x;
    }
    if (p.y < minAabbPoint.y) {
      minAabbPoint.y = p.y;
    } else if (p.y > maxAabbPoint.y) {
      maxAabbPoint.y = p.y;
    }
  }
}

// Half of the separating-axis test: false proves a gap, but true only means that this box's own
// axes show none. The other box has to run its half as well.
bool FixedObb::TestOtherObb(const FixedObb& other) const {
  for (int i = 0; i < 2; ++i) {
    FixedNumber min = axes[i].Dot(other.corners[0]);
    FixedNumber max = min;
    for (int k = 1; k < 4; ++k) {
      FixedNumber p = axes[i].Dot(other.corners[k]);
      if (p < min) {
        min = p;
      } else if (p > max) {
        max = p;
      }
    }
    // Strict comparisons let ranges that share an end pass: 0 to 2 and 2 to 5 show no gap.
    if (maxProjLen[i] < min || max < minProjLen[i]) return false;
  }
  return true;
}

bool FixedObb::IsIntersectCircle(const FixedCircle& circle) const {
  Wide dx = Wide{circle.center.x.bits} - center.x.bits;
  Wide dy = Wide{circle.center.y.bits} - center.y.bits;
  std::int64_t c = FixedNumber::Cos(face).bits;
  std::int64_t s = FixedNumber::Sin(face).bits;
  // The centre in the box's frame, folded into the first quadrant.
  Wide px = ProductWide(dx, c) - ProductWide(dy, s);
  Wide py = ProductWide(dx, s) + ProductWide(dy, c);
  if (px < 0) px = -px;
  if (py < 0) py = -py;
  // The offset from the nearest point of the box.
  Wide qx = px - (sizeX / 2).bits;
  Wide qy = py - (sizeY / 2).bits;
  // Within the box's span on an axis the offset is zero, so a centre inside the box meets it even
  // with radius 0. With half sizes 2 and 1, a local centre of (5, 5) leaves (3, 4), which a radius
  // of 5 just reaches.
  if (qx < 0) qx = 0;
  if (qy < 0) qy = 0;
  // Beyond 2^64 raw the square exceeds any radius's square.
  constexpr Wide kFar = Wide{1} << 64;
  // Has to come before the squares, since SquareWide holds only below 2^64.
  if (qx >= kFar || qy >= kFar) return false;
  return SquareWide(qx) + SquareWide(qy) <= SquareWide(circle.radius.bits);
}

FixedRect::FixedRect() : FixedRect(FixedVector::Zero, FixedNumber::Zero, FixedNumber::Zero) {}

FixedRect::FixedRect(FixedVector _center, FixedNumber _sizeX, FixedNumber _sizeY)
    : center(_center), sizeX(_sizeX), sizeY(_sizeY), obb_internal(_center, FixedNumber::Zero, _sizeX, _sizeY) {}

void FixedRect::SetCenter(FixedVector value) {
  if (value == center) return;
  center = value;
  // Rectangle tests read center while box and circle tests read obb_internal, so both move
  // together.
  obb_internal.SetCenter(value);
}

bool FixedRect::IsIntersectRect(const FixedRect& other) const {
  FixedVector halfA(sizeX / 2, sizeY / 2);
  FixedVector minA = center - halfA;
  FixedVector maxA = center + halfA;
  FixedVector halfB(other.sizeX / 2, other.sizeY / 2);
  FixedVector minB = other.center - halfB;
  FixedVector maxB = other.center + halfB;
  return minA.x <= maxB.x && maxA.x >= minB.x && minA.y <= maxB.y && maxA.y >= minB.y;
}

}  // namespace GameLogic
