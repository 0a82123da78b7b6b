/*
 * Pins down the results of the integer math routines, down to the last rounding step, with literal
 * expected values. It starts with division and its rounding, which explains many of the later
 * numbers, then goes through roots, interpolation, lookup tables, trigonometry, vector transforms
 * and planar geometry. Angles and trigonometric values are scaled by 10000 in the tables, and
 * direction vectors by 1000. The table tests check the stored entries against exact formulas, and
 * the trigonometry tests then check what is read from them, so a wrong entry shows up in both. The
 * tests share no mutable state and can run in any order.
 */
#include "fixedmath/integer/int_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "fixedmath/integer/lookup_tables.h"

namespace {

using GameLogic::AcosLookupTable;
using GameLogic::Atan2LookupTable;
using GameLogic::IntMath;
using GameLogic::SinCosLookupTable;
using GameLogic::VFactor;
using GameLogic::VInt2;
using GameLogic::VInt3;

constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();

TEST(IntMathDivide, RoundsHalvesAwayFromZero) {
  struct Case {
    std::int64_t a;
    std::int64_t b;
    std::int64_t q;
  };
  // 7/2 is 3.5, a tie, and appears under all four sign combinations to show that ties grow in
  // magnitude: 4 or -4. The thirds are not ties and go to the nearest integer: 5/3 gives 2, 4/3
  // gives 1.
  const Case cases[] = {
      {7, 2, 4}, {-7, 2, -4}, {7, -2, -4}, {-7, -2, 4}, {5, 3, 2}, {4, 3, 1}, {-5, 3, -2}, {-4, 3, -1}, {0, 5, 0},
      {6, 3, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IntMath::Divide(c.a, c.b), c.q) << c.a << "/" << c.b;
    // The casts select the 32-bit overload, so both widths must agree on the same rows; the values
    // are small enough to survive the narrowing.
    EXPECT_EQ(IntMath::Divide(static_cast<std::int32_t>(c.a), static_cast<std::int32_t>(c.b)), c.q) << c.a << "/" << c.b;
  }
  // No division traps: a zero divisor gives 0, and the most negative value by -1 wraps.
  EXPECT_EQ(IntMath::Divide(std::int64_t{9}, std::int64_t{0}), 0);
  EXPECT_EQ(IntMath::Divide(9, 0), 0);
  // The true quotient, 2^63, does not fit in 64 bits, so the dividend itself is expected back.
  EXPECT_EQ(IntMath::Divide(kMin64, std::int64_t{-1}), kMin64);
  EXPECT_EQ(IntMath::Divide(kMin32, -1), kMin32);
  EXPECT_EQ(IntMath::Lerp(0, 10, 1, 0), 0);
  // The vector forms divide each component.
  EXPECT_EQ(IntMath::Divide(VInt3(7, -7, 3), 2), VInt3(4, -4, 2));
  // With two scalars the first multiplies and the second divides, rounding once at the end: 3 * 3
  // / 2 is 4.5 and becomes 5.
  EXPECT_EQ(IntMath::Divide(VInt3(1000, -500, 3), std::int64_t{3}, std::int64_t{2}), VInt3(1500, -750, 5));
  EXPECT_EQ(IntMath::Divide(VInt2(7, -7), std::int64_t{2}), VInt2(4, -4));
}

TEST(IntMathRoots, FloorOfTheSquareRoot) {
  EXPECT_EQ(IntMath::Sqrt32(15), 3u);
  EXPECT_EQ(IntMath::Sqrt32(16), 4u);
  // 65535 squared is 4294836225, still below the input, while 65536 squared would need a 33rd bit.
  EXPECT_EQ(IntMath::Sqrt32(0xFFFFFFFFu), 65535u);
  EXPECT_EQ(IntMath::Sqrt64(std::uint64_t{1} << 62), std::uint64_t{1} << 31);
  EXPECT_EQ(IntMath::Sqrt64(~std::uint64_t{0}), 0xFFFFFFFFu);
  // A negative input yields 0 instead of being read as a huge unsigned number.
  EXPECT_EQ(IntMath::SqrtLong(-5), 0);
  EXPECT_EQ(IntMath::Sqrt(1000000000000), 1000000);
  EXPECT_EQ(IntMath::Sqrt(std::int64_t{1} << 32), 65536);
  // Steps through 1, 8, 43, 218 and so on. The last step starts below 2^60, so v * 5 + 3 stays
  // under 2^63 and cannot overflow.
  for (std::int64_t v = 1; v < (std::int64_t{1} << 60); v = v * 5 + 3) {
    std::int64_t r = IntMath::SqrtLong(v);
    // The two inequalities together define the floor of the root, so no reference implementation
    // is needed.
    EXPECT_LE(r * r, v);
    EXPECT_GT((r + 1) * (r + 1), v);
  }
}

TEST(IntMathSmall, LerpClampAndPowersOfTwo) {
  EXPECT_EQ(IntMath::Lerp(0, 10, 1, 3), 3);
  // 10 * 2 / 3 is 6.67, so the interpolated step is rounded to 7, not cut to 6.
  EXPECT_EQ(IntMath::Lerp(0, 10, 2, 3), 7);
  EXPECT_EQ(IntMath::Lerp(std::int64_t{100}, std::int64_t{0}, std::int64_t{1}, std::int64_t{4}), 75);
  // The bounds are reversed here, and the expected answer is the lower-bound argument, 9.
  EXPECT_EQ(IntMath::Clamp(5, 9, 1), 9);
  EXPECT_EQ(IntMath::Max(3, 8), 8);
  struct Case {
    std::int32_t x;
    bool power;
    std::int32_t ceil;
  };
  // Zero and the most negative value count as powers of two: the first has no bit set, the second
  // exactly one. Rounding 2^30 + 1 up needs 2^31, which as a signed 32-bit value is the minimum. A
  // negative input such as -3 gives 0.
  const Case cases[] = {
      {0, true, 0},   {1, true, 1},   {5, false, 8},  {8, true, 8},       {-3, false, 0},
      {(1 << 30) + 1, false, kMin32}, {kMin32, true, kMin32},             {1 << 30, true, 1 << 30},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IntMath::IsPowerOfTwo(c.x), c.power) << c.x;
    EXPECT_EQ(IntMath::CeilPowerOfTwo(c.x), c.ceil) << c.x;
  }
}

// Each entry is the nearest integer to its exact value; values far from a half make the
// tables the same with any libm that is accurate to far better than that margin.
template <class Table, class Exact>
void ExpectNearestAndClearOfHalves(const Table& table, Exact exact) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    double v = exact(static_cast<int>(i));
    // A failed ASSERT leaves only this helper; the calling test goes on to its next check.
    ASSERT_EQ(table[i], std::lround(v)) << i;
    // Subtracting the floor keeps the fraction in [0, 1) for negative values too: -15.3 gives 0.7,
    // which is 0.2 away from a half.
    double fraction = v - std::floor(v);
    ASSERT_GT(std::abs(fraction - 0.5), 1e-7) << i;
  }
}

TEST(IntMathTables, EntriesAndSamples) {
  const auto& acos = AcosLookupTable::table();
  ExpectNearestAndClearOfHalves(acos, AcosLookupTable::exact);
  // The index runs over cosines from -1 to 1 in steps of 1/512. Index 256 stands for -0.5, whose
  // arc cosine 2.0944 is stored as 20944; index 1024 stands for 1 and holds 0.
  EXPECT_EQ((std::vector<int>{acos[0], acos[1], acos[256], acos[512], acos[768], acos[1023], acos[1024]}),
            (std::vector<int>{31416, 30791, 20944, 15708, 10472, 625, 0}));
  const auto& atan = Atan2LookupTable::table();
  ExpectNearestAndClearOfHalves(atan, Atan2LookupTable::exact);
  EXPECT_EQ(Atan2LookupTable::DIM, 128);
  // The cell index is y * 128 + x. So 128 is (y 1, x 0) with a quarter turn, 129 is (1, 1) with
  // 7854, and 130 is (1, 2) with 4636.
  EXPECT_EQ((std::vector<int>{atan[0], atan[1], atan[127], atan[128], atan[129], atan[130], atan[16256], atan[16383]}),
            (std::vector<int>{0, 0, 0, 15708, 7854, 4636, 15708, 7854}));
  const auto& sin = SinCosLookupTable::sin_table();
  const auto& cos = SinCosLookupTable::cos_table();
  ExpectNearestAndClearOfHalves(sin, SinCosLookupTable::exact_sin);
  ExpectNearestAndClearOfHalves(cos, SinCosLookupTable::exact_cos);
  // 4096 entries make one full turn. One step is about 0.001534 radians, so sin[1] is 15.34 stored
  // as 15, sin[2] is 30.68 stored as 31, and sin[4095] mirrors sin[1].
  EXPECT_EQ((std::vector<int>{sin[0], sin[1], sin[2], sin[512], sin[1024], sin[2048], sin[3072], sin[4095]}),
            (std::vector<int>{0, 15, 31, 7071, 10000, 0, -10000, -15}));
  EXPECT_EQ((std::vector<int>{cos[0], cos[1], cos[1024], cos[2048]}), (std::vector<int>{10000, 10000, 0, -10000}));
}

TEST(IntMathTrig, TableReadings) {
  struct Index {
    std::int64_t nom;
    std::int64_t den;
    int index;
  };
  // One radian is 651.9 steps and is cut to 651. Minus one radian is cut toward zero to -651 and
  // then wrapped to 4096 - 651 = 3445; flooring would give 3444. A zero denominator reads index 0.
  const Index indexes[] = {{31416, 10000, 2048}, {-31416, 10000, 2048}, {62832, 10000, 0}, {1, 1, 651},
                           {-1, 1, 3445},        {5, 0, 0}};
  for (const auto& c : indexes) EXPECT_EQ(SinCosLookupTable::getIndex(c.nom, c.den), c.index) << c.nom << "/" << c.den;
  // These are the values at step 651, about 0.9986 radians, so they differ from the true sine and
  // cosine of 1, which would be 8415 and 5403.
  EXPECT_EQ(IntMath::sin(1, 1), VFactor(8407, 10000));
  EXPECT_EQ(IntMath::cos(1, 1), VFactor(5415, 10000));
  EXPECT_EQ(IntMath::sin(-1, 1).nom, -8407);
  VFactor s;
  VFactor c;
  IntMath::sincos(s, c, VFactor(1, 1));
  EXPECT_EQ(s.nom, 8407);
  EXPECT_EQ(c.nom, 5415);
  struct Acos {
    std::int64_t nom;
    std::int64_t den;
    std::int64_t result;
  };
  // Ratios outside [-1, 1] read the nearest end of the table: 2/1 behaves as 1 and -7/2 as -1.
  const Acos acoses[] = {{0, 1, 15708}, {1, 1, 0}, {-1, 1, 31416}, {2, 1, 0}, {-7, 2, 31416}};
  for (const auto& a : acoses) EXPECT_EQ(IntMath::acos(a.nom, a.den), VFactor(a.result, 10000)) << a.nom;
  VFactor half = IntMath::asin(1, 2);
  // The fraction is left unreduced. It equals 31416/20000 - 10472/10000 after
  // cross-multiplication: 314160000 - 209440000 = 104720000 over 200000000, or 0.5236.
  EXPECT_EQ(half.nom, 104720000);
  EXPECT_EQ(half.den, 200000000);
}

TEST(IntMathTrig, ArcTangentOfTwoValues) {
  struct Case {
    std::int32_t y;
    std::int32_t x;
    std::int64_t nom;
  };
  // Results cover both half turns, with the sign of y deciding the sign, and (0, 0) gives 0. The
  // exact angle for (3, 4) is 6435; 6422 matches the cell y 95, x 127, as 3 * 127 / 4 is 95.25, so
  // the table's coarseness is part of the expected result.
  const Case cases[] = {
      {1, 1, 7854},    {0, -1, 31416},  {-1, 0, -15708}, {-1, -1, -23562}, {3, 4, 6422},
      {0, 0, 0},       {5, 0, 15708},   {0, 5, 0},
      // The most negative inputs stay inside the table.
      {kMin32, 0, -15708}, {0, kMin32, 31416}, {kMin32, kMin32, -23562}, {kMin32, 1, -15708},
      {1, kMin32, 31416},  {kMin32, std::numeric_limits<std::int32_t>::max(), -7854},
  };
  for (const auto& c : cases) {
    VFactor a = IntMath::atan2(c.y, c.x);
    EXPECT_EQ(a.nom, c.nom) << c.y << ", " << c.x;
    EXPECT_EQ(a.den, 10000);
  }
}

TEST(IntMathTransform, AxesTranslationAndScale) {
  // A length of 1000 stands for one, so these axes halve each coordinate. An input of 1 becomes
  // 0.5 and rounds to 1; 3 becomes 1.5 and rounds to 2, and -3 rounds to -2.
  const VInt3 ax(500, 0, 0), ay(0, 500, 0), az(0, 0, 500);
  EXPECT_EQ(IntMath::Transform(VInt3(1, 1, 1), ax, ay, az, VInt3::zero), VInt3(1, 1, 1));
  EXPECT_EQ(IntMath::Transform(VInt3(3, 0, 0), ax, ay, az, VInt3::zero), VInt3(2, 0, 0));
  EXPECT_EQ(IntMath::Transform(VInt3(-3, 0, 0), ax, ay, az, VInt3::zero), VInt3(-2, 0, 0));
  EXPECT_EQ(IntMath::Transform(VInt3(1000, -2000, 5), VInt3::right, VInt3::up, VInt3::forward, VInt3(10, 20, 30)),
            VInt3(1010, -1980, 35));
  // Only the x part of the scale matters here: z is -500 * 2000 / 1000 = -1000, whereas a z scale
  // of 7 would have left about -4.
  EXPECT_EQ(IntMath::Transform(VInt3(1000, 0, -500), VInt3::right, VInt3::up, VInt3::forward, VInt3::zero,
                               VInt3(2000, 7, 7)),
            VInt3(2000, 0, -1000));
  // Facing +x carries +z onto +x and +x onto -z.
  EXPECT_EQ(IntMath::Transform(VInt3(0, 0, 1000), VInt3::right, VInt3(5, 5, 5)), VInt3(1005, 5, 5));
  EXPECT_EQ(IntMath::Transform(VInt3(1000, 0, 0), VInt3::right, VInt3::zero), VInt3(0, 0, -1000));
  EXPECT_EQ(IntMath::Transform(VInt3(1000, 0, 0), VInt3::right, VInt3::zero, VInt3(2000, 0, 0)), VInt3(0, 0, -2000));
  EXPECT_EQ(IntMath::Transform(VInt3(7, 8, 9), VInt3::forward, VInt3::zero), VInt3(7, 8, 9));
}

TEST(IntMathSegments, CrossingsAndLines) {
  VInt2 p;
  // Segments are given as a start and a vector, not as two end points. The second one runs from
  // (5, -5) to (5, 5) and meets the x axis at (5, 0).
  EXPECT_TRUE(IntMath::IntersectSegment(VInt2(0, 0), VInt2(10, 0), VInt2(5, -5), VInt2(0, 10), p));
  EXPECT_EQ(p, VInt2(5, 0));
  EXPECT_FALSE(IntMath::IntersectSegment(VInt2(0, 0), VInt2(10, 0), VInt2(5, 1), VInt2(0, 10), p));
  EXPECT_EQ(p, VInt2(5, 0));  // the crossing lies behind the second start, but is reported
  // The parallel case overwrites the crossing left in p by the previous call.
  EXPECT_FALSE(IntMath::IntersectSegment(VInt2(0, 0), VInt2(10, 0), VInt2(0, 1), VInt2(10, 0), p));
  EXPECT_EQ(p, VInt2::zero);  // parallel
  EXPECT_TRUE(IntMath::IntersectSegment(VInt2(0, 0), VInt2(10, 0), VInt2(10, -5), VInt2(0, 10), p));  // end point counts
  std::int64_t a = 0, b = 0, c = 0;
  // The line has the form a*x + b*y + c = 0, with a = vec.y and b = -vec.x. The start point
  // satisfies it: 4*1 - 3*2 + 2 = 0.
  IntMath::SegvecToLinegen(VInt2(1, 2), VInt2(3, 4), a, b, c);
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, -3);
  EXPECT_EQ(c, 2);  // 3*2 - 4*1
  EXPECT_FALSE(IntMath::IsPointOnSegment(VInt2(0, 0), VInt2(10, 0), -1, 0));
  EXPECT_TRUE(IntMath::IsPointOnSegment(VInt2(0, 0), VInt2(10, 0), 10, 0));
  EXPECT_FALSE(IntMath::IsPointOnSegment(VInt2(0, 0), VInt2(10, 0), 11, 0));
}

TEST(IntMathSegments, PolygonTests) {
  const std::vector<VInt2> square = {VInt2(0, 0), VInt2(10, 0), VInt2(10, 10), VInt2(0, 10)};
  struct Case {
    VInt2 point;
    bool inside;
  };
  // Borders are half-open: points on the left and bottom edges are inside, those on the right and
  // top edges outside. A point on the border shared by two adjoining squares therefore belongs to
  // just one of them.
  const Case cases[] = {{VInt2(5, 5), true},   {VInt2(0, 5), true},   {VInt2(5, 0), true},  {VInt2(0, 0), true},
                        {VInt2(10, 5), false}, {VInt2(5, 10), false}, {VInt2(10, 10), false}, {VInt2(-1, 5), false}};
  for (const auto& c : cases) EXPECT_EQ(IntMath::PointInPolygon(c.point, square), c.inside) << c.point.ToString();
  // Fewer than three vertices enclose nothing, even when the point equals a vertex.
  EXPECT_FALSE(IntMath::PointInPolygon(VInt2(0, 0), {}));
  EXPECT_FALSE(IntMath::PointInPolygon(VInt2(0, 0), std::vector<VInt2>{VInt2(0, 0), VInt2(1, 1)}));

  struct Hit {
    VInt2 src;
    VInt2 vec;
    bool hit;
    VInt2 near;
    VInt2 project;
  };
  // In the hit rows, project matches the motion left after the hit, taken along the edge that was
  // struck. In the third row the move ends at (25, 6) and hits at y 5.25, rounded to (10, 5); the
  // remainder (15, 1) along the vertical edge is (0, 1).
  const Hit hits[] = {
      {VInt2(-5, 5), VInt2(10, 0), true, VInt2(0, 5), VInt2(0, 0)},
      {VInt2(5, -5), VInt2(10, 10), true, VInt2(10, 0), VInt2(5, 0)},  // the corner: the earlier edge wins
      {VInt2(5, 5), VInt2(20, 1), true, VInt2(10, 5), VInt2(0, 1)},
      {VInt2(-5, -5), VInt2(-1, 0), false, VInt2(0, 0), VInt2(0, 0)},
  };
  for (const auto& h : hits) {
    // The 99s would survive a call that left its outputs alone, so the miss row proves that both
    // are set to zero.
    VInt2 near(99, 99), project(99, 99);
    EXPECT_EQ(IntMath::SegIntersectPlg(h.src, h.vec, square, near, project), h.hit) << h.src.ToString();
    EXPECT_EQ(near, h.near) << h.src.ToString();
    EXPECT_EQ(project, h.project) << h.src.ToString();
  }
  VInt2 near(99, 99), project(99, 99);
  EXPECT_FALSE(IntMath::SegIntersectPlg(VInt2(0, 0), VInt2(1, 1), std::vector<VInt2>{VInt2(0, 0)}, near, project));
  EXPECT_EQ(near, VInt2::zero);
}

}  // namespace
