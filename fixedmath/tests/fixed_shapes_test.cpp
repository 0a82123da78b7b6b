/*
 * Tests vectors, circles, oriented boxes and rectangles built on FixedNumber, mainly whether two
 * shapes meet. Touching counts as meeting, so many cases come in pairs: an exact contact and the
 * same contact one raw step apart. Intersections are mostly asked from both sides to show that the
 * order does not matter. Random shapes are also compared with simpler reference formulas, and
 * distant shapes check that large squares do not wrap into false hits.
 */
#include "fixedmath/geometry/fixed_shapes.h"

#include <gtest/gtest.h>

#include <random>

#include "fixedmath/geometry/fixed_vector.h"
#include "fixedmath/tests/log_capture.h"

namespace {

using engine::LogSeverity;
using fixedmath_test::LogCapture;
using GameLogic::FixedCircle;
using GameLogic::FixedNumber;
using GameLogic::FixedObb;
using GameLogic::FixedRect;
using GameLogic::FixedVector;

FixedNumber Raw(std::int64_t bits) { return FixedNumber(bits); }
// Fractions of a unit that are multiples of 1/65536, such as 0.625, are exact; others truncate, so
// N(0.1f) is raw 6553.
FixedNumber N(float v) { return FixedNumber(v); }
FixedVector V(float x, float y) { return FixedVector(x, y); }
FixedNumber Degrees(int d) { return FixedNumber::AngleToRadian(FixedNumber(d)); }

TEST(FixedVectorOps, LengthsDirectionsAndText) {
  EXPECT_EQ(V(1, 2).ToString(), "[x=1, y=2]");
  EXPECT_EQ(FixedVector::Zero.Normalized(), FixedVector::Zero);
  // A 3-4-5 triangle has a whole length, which allows exact comparison. Its normalised parts,
  // 39321.6 and 52428.8 steps, are not whole, so those get a tolerance of two steps.
  FixedVector v(3, 4);
  EXPECT_EQ(v.GetLengthSqr(), FixedNumber(25));
  EXPECT_EQ(v.GetLength(), FixedNumber(5));
  EXPECT_EQ(v.Dot(FixedVector(2, -1)), FixedNumber(2));
  EXPECT_EQ(FixedVector(1, 1).Distance(FixedVector(4, 5)), FixedNumber(5));
  v.Normalize();
  EXPECT_NEAR(static_cast<double>(v.x.GetBits()), 0.6 * 65536, 2.0);
  EXPECT_NEAR(static_cast<double>(v.y.GetBits()), 0.8 * 65536, 2.0);
  EXPECT_EQ(FixedVector::Angle(FixedVector(1, 0), FixedVector(0, 5)), FixedNumber(90));
  // A zero vector has no direction; its angle to anything is expected to be that of a zero cosine,
  // which is 90 degrees.
  EXPECT_EQ(FixedVector::Angle(FixedVector(1, 0), FixedVector::Zero), FixedNumber::Acos_Angle(FixedNumber::Zero));
  // Face zero looks along +y with its right side along +x. A face of 90 degrees looks along +x, so
  // positive angles turn clockwise.
  EXPECT_EQ(FixedVector::Forward(FixedNumber::Zero), FixedVector(0, 1));
  EXPECT_EQ(FixedVector::Right(FixedNumber::Zero), FixedVector(1, 0));
  EXPECT_EQ(FixedVector::Forward(Degrees(90)), FixedVector(1, 0));
  EXPECT_EQ(FixedVector(2, 4) * FixedNumber(3), FixedVector(6, 12));
  EXPECT_EQ(FixedNumber(3) * FixedVector(2, 4), FixedVector(6, 12));
  EXPECT_EQ(-(FixedVector(2, 4) - FixedVector(1, 1)), FixedVector(-1, -3));
}

TEST(FixedVectorOps, DivisionByZeroLogsPerCoordinate) {
  LogCapture log;
  EXPECT_EQ(FixedVector(3, 4) / FixedNumber::Zero, FixedVector::Zero);
  EXPECT_EQ(log.Messages(LogSeverity::Error), (std::vector<std::string>{"/0", "/0"}));
}

TEST(FixedCircleTest, CirclesTouchingIntersectAndFarOnesDoNot) {
  struct Case {
    FixedCircle a;
    FixedCircle b;
    bool meet;
  };
  // Centres at (0, 0) and (3, 4) are 5 apart: radii 2 and 3 just touch, and one raw step less must
  // miss. The distant rows would go wrong if squares were kept in 64 bits, as 50000 units is about
  // 3.3e9 steps and its square exceeds 2^63.
  const Case cases[] = {
      {{V(0, 0), N(1)}, {V(2, 0), N(1)}, true},                  // exactly the sum apart
      {{V(0, 0), N(2)}, {V(3, 4), N(3)}, true},
      {{V(0, 0), N(2)}, {V(3, 4), FixedNumber(3) - Raw(1)}, false},
      {{V(0, 0), N(1)}, {V(50000, 0), N(1)}, false},             // the squared distance wraps 64 bits
      {{V(-30000, -30000), N(1)}, {V(30000, 30000), N(1)}, false},
      {{V(0, 0), N(40000)}, {V(80000, 0), N(40000)}, true},      // huge, touching
      {{V(0, 0), N(40000)}, {V(80001, 0), N(40000)}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a.IsIntersectCircle(c.b), c.meet) << c.b.center.ToString();
    EXPECT_EQ(c.b.IsIntersectCircle(c.a), c.meet) << c.b.center.ToString();
  }
}

// The circle tests written with plain FixedNumber arithmetic, valid where nothing wraps.
bool NarrowCircleCircle(const FixedCircle& a, const FixedCircle& b) {
  FixedNumber s = a.radius + b.radius;
  return s * s >= (b.center - a.center).GetLengthSqr();
}
// Works in the box's own frame, where the box is an upright rectangle around the origin, and
// compares the distance from the circle's centre to the nearest point of the box with the radius.
bool NarrowObbCircle(const FixedObb& obb, const FixedCircle& circle) {
  FixedVector d = circle.center - obb.Center();
  FixedNumber c = FixedNumber::Cos(obb.Face());
  FixedNumber s = FixedNumber::Sin(obb.Face());
  // Rotates the offset by the face. Taking absolute values folds the four symmetric quarters into
  // one, so a single corner stands for all of them.
  FixedVector p(FixedNumber::Abs(d.x * c - d.y * s), FixedNumber::Abs(d.x * s + d.y * c));
  FixedVector q = p - FixedVector(obb.SizeX() / 2, obb.SizeY() / 2);
  // Negative parts mean the centre lies within the box on that axis and must add no distance;
  // squared unclamped, -1 would count as 1. For a 2 by 2 box and centre (1.375, 1.5) this leaves
  // (0.375, 0.5), whose squared length is 0.390625, or 0.625 squared.
  q = FixedVector(FixedNumber::Max(q.x, FixedNumber::Zero), FixedNumber::Max(q.y, FixedNumber::Zero));
  return q.GetLengthSqr() <= circle.radius * circle.radius;
}

TEST(FixedCircleTest, WideSquaresChangeNothingWhereNothingWraps) {
  // A fixed seed makes a failure repeatable. Coordinates within 20 units and sizes up to 8 keep
  // the squares far below the 64-bit limit, which the reference formulas require.
  std::mt19937 rng(7);
  std::uniform_int_distribution<std::int64_t> coord(-20 * 65536, 20 * 65536);
  std::uniform_int_distribution<std::int64_t> size(0, 8 * 65536);
  std::uniform_int_distribution<int> degree(0, 359);
  int meets = 0;
  for (int i = 0; i < 4000; ++i) {
    FixedCircle a({Raw(coord(rng)), Raw(coord(rng))}, Raw(size(rng)));
    FixedCircle b({Raw(coord(rng)), Raw(coord(rng))}, Raw(size(rng)));
    FixedObb box({Raw(coord(rng)), Raw(coord(rng))}, Degrees(degree(rng)), Raw(size(rng)), Raw(size(rng)));
    // A mismatch ends the test at once instead of repeating for thousands of pairs.
    ASSERT_EQ(a.IsIntersectCircle(b), NarrowCircleCircle(a, b));
    ASSERT_EQ(box.IsIntersectCircle(a), NarrowObbCircle(box, a));
    meets += box.IsIntersectCircle(a) ? 1 : 0;
  }
  // The bounds are wide because the standard does not fix the sequence a distribution draws, so
  // the count can differ between libraries.
  EXPECT_GT(meets, 100);  // both answers occur
  EXPECT_LT(meets, 3900);
}

TEST(FixedObbTest, AxisAlignedBoxDerivedData) {
  // Half sizes are 2 and 1, so around (1, 2) the corners run counterclockwise from (-1, 1) to (-1,
  // 3).
  FixedObb box(V(1, 2), FixedNumber::Zero, N(4), N(2));
  EXPECT_EQ(box.Axes()[0], FixedVector(1, 0));
  EXPECT_EQ(box.Axes()[1], FixedVector(0, 1));
  EXPECT_EQ(box.Corners()[0], V(-1, 1));
  EXPECT_EQ(box.Corners()[1], V(3, 1));
  EXPECT_EQ(box.Corners()[2], V(3, 3));
  EXPECT_EQ(box.Corners()[3], V(-1, 3));
  EXPECT_EQ(box.MinAabbPoint(), box.Corners()[0]);
  EXPECT_EQ(box.MaxAabbPoint(), box.Corners()[2]);
  // Corners and bounds are derived from centre and face, so both setters must refresh them; stale
  // data would show up here.
  box.SetCenter(V(0, 0));
  EXPECT_EQ(box.Corners()[0], V(-2, -1));
  // A quarter turn swaps the extents: the 4 by 2 box now reaches 1 along x and 2 along y.
  box.SetFace(Degrees(90));
  EXPECT_EQ(box.Axes()[0], FixedVector(0, -1));
  EXPECT_EQ(box.MinAabbPoint(), V(-1, -2));
  EXPECT_EQ(box.MaxAabbPoint(), V(1, 2));
}

TEST(FixedObbTest, SeparatingAxesCountTouchingAsMeeting) {
  const FixedObb unit(V(0, 0), FixedNumber::Zero, N(2), N(2));
  const FixedObb diamond(V(0, 0), Degrees(45), N(2), N(2));
  struct Case {
    FixedObb a;
    FixedObb b;
    bool meet;
  };
  // The diamond's faces lie 1 from the origin along the diagonal. The box at (1.3, 1.3) has its
  // nearest corner at (0.8, 0.8), 1.13 along that diagonal, so only the diamond's own axes
  // separate them. At (1, 1) the nearest corner is 0.71 along it and they meet.
  const Case cases[] = {
      {unit, FixedObb(V(2, 0), FixedNumber::Zero, N(2), N(2)), true},       // shared edge
      {unit, FixedObb(V(2, 2), FixedNumber::Zero, N(2), N(2)), true},       // shared corner
      {unit, FixedObb(V(2, 0) + FixedVector(Raw(1), Raw(0)), FixedNumber::Zero, N(2), N(2)), false},
      {diamond, FixedObb(V(1.3f, 1.3f), FixedNumber::Zero, N(1), N(1)), false},  // bounding boxes overlap
      {diamond, FixedObb(V(1.0f, 1.0f), FixedNumber::Zero, N(1), N(1)), true},
      {diamond, FixedObb(V(0, 0), FixedNumber::Zero, N(0.5f), N(0.5f)), true},   // inside
  };
  for (const auto& c : cases) {
    // Asking from both boxes catches a test that uses the axes of one box only.
    EXPECT_EQ(c.a.IsIntersectObb(c.b), c.meet) << c.b.Center().ToString();
    EXPECT_EQ(c.b.IsIntersectObb(c.a), c.meet) << c.b.Center().ToString();
  }
}

TEST(FixedObbTest, BoxAgainstCircle) {
  const FixedObb unit(V(0, 0), FixedNumber::Zero, N(2), N(2));
  struct Case {
    FixedCircle circle;
    bool meet;
  };
  // Contact is tested on a face and on a corner, each followed by a radius one raw step smaller.
  // The corner row needs a true distance to the corner, since a bounding-box test would accept
  // both radii.
  const Case cases[] = {
      {{V(2, 0), N(1)}, true},                   // touches a face
      {{V(2, 0), Raw(65535)}, false},
      {{V(1.375f, 1.5f), N(0.625f)}, true},      // touches a corner exactly
      {{V(1.375f, 1.5f), N(0.625f) - Raw(1)}, false},
      {{V(0, 0), N(0.1f)}, true},                // inside
      {{V(0, 60000), N(1)}, false},              // far: the squared offset wraps 64 bits
      {{V(-100000, 100000), N(1)}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(unit.IsIntersectCircle(c.circle), c.meet) << c.circle.center.ToString();
    EXPECT_EQ(c.circle.IsIntersectObb(unit), c.meet) << c.circle.center.ToString();
  }
  const FixedObb diamond(V(0, 0), Degrees(45), N(2), N(2));
  // The centre is about 1.70 from the origin along the diagonal, hence 0.70 from the diamond's
  // face: radius 0.2 falls short and 0.75 reaches it.
  EXPECT_FALSE(diamond.IsIntersectCircle({V(1.2f, 1.2f), N(0.2f)}));  // inside the bounding box only
  EXPECT_TRUE(diamond.IsIntersectCircle({V(1.2f, 1.2f), N(0.75f)}));
}

TEST(FixedRectTest, InclusiveOverlapAndMovingBox) {
  FixedRect a(V(0, 0), N(2), N(2));
  EXPECT_TRUE(a.IsIntersectRect(FixedRect(V(2, 0), N(2), N(2))));  // shared edge
  EXPECT_TRUE(a.IsIntersectRect(FixedRect(V(-2, -2), N(2), N(2))));
  EXPECT_FALSE(a.IsIntersectRect(FixedRect(V(2, 0) + FixedVector(Raw(1), Raw(0)), N(2), N(2))));
  // The centres are 3 apart on y while the half heights add up to only 1.95.
  EXPECT_FALSE(a.IsIntersectRect(FixedRect(V(0, 3), N(2), N(1.9f))));
  const FixedObb far(V(10, 0), FixedNumber::Zero, N(2), N(2));
  EXPECT_FALSE(a.IsIntersectObb(far));
  // With width 2 the moved rectangle reaches x = 9, exactly where the box around x = 10 begins.
  // The hit appears only if SetCenter also updates the data used against oriented boxes.
  a.SetCenter(V(8, 0));
  EXPECT_EQ(a.Center(), V(8, 0));
  EXPECT_TRUE(a.IsIntersectObb(far));  // the internal box moved along
  EXPECT_TRUE(far.IsIntersectRect(a));
  EXPECT_TRUE(a.IsIntersectCircle({V(10, 0), N(1)}));
  EXPECT_TRUE(FixedCircle(V(10, 0), N(1)).IsIntersectRect(a));
}

TEST(FixedCircleTest, RandomPointsLieInside) {
  // With a radius of zero the centre is the one possible point, so the result is exact.
  const FixedCircle point(V(3, -2), FixedNumber::Zero);
  EXPECT_EQ(point.GetRandomPosInside(), V(3, -2));
  const FixedCircle circle(V(3, -2), N(10));
  for (int i = 0; i < 500; ++i) {
    FixedVector p = circle.GetRandomPosInside();
    // Near a distance of 10, one raw step of length changes the square by about 20 steps, so 64
    // allows roughly three steps of rounding.
    EXPECT_LE((p - circle.center).GetLengthSqr(), circle.radius * circle.radius + Raw(64)) << p.ToString();
  }
}

}  // namespace
