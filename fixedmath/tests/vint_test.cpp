/*
 * Pins down the exact results of the fixed-point types: conversions, lengths, rotations, products,
 * interpolation, angles, rectangles and number text. Raw integers count thousandths, so 1000 is
 * one world unit and a normalized vector is 1000 long. Comparisons are on exact integers wherever
 * the result stays an integer, because the rounding direction is part of what is being fixed;
 * tolerances appear where a result becomes a float or an approximate angle. The tests share no
 * state, but several change one variable step by step, so the order of the lines inside them
 * matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fixedmath/base/number_format.h"
#include "fixedmath/integer/vint.h"
#include "fixedmath/integer/vint2.h"
#include "fixedmath/integer/vint3.h"
#include "fixedmath/integer/vline.h"
#include "fixedmath/integer/vrect.h"

namespace {

using GameLogic::FormatInteger;
using GameLogic::Vector2;
using GameLogic::Vector3;
using GameLogic::VFactor;
using GameLogic::VInt;
using GameLogic::VInt2;
using GameLogic::VInt3;
using GameLogic::VLine;
using GameLogic::VRect;

TEST(VIntTest, FloatConversionsRoundHalvesToEven) {
  // Scaling by 1000 gives 2.5 here and 3.5 on the next line; a tie goes to the even neighbour,
  // hence 2 and 4 rather than 3 and 4.
  EXPECT_EQ(VInt(0.0025f).i, 2);
  EXPECT_EQ(VInt(0.0035f).i, 4);
  EXPECT_EQ(VInt(-1.5f).i, -1500);
  // An integer is taken as raw thousandths while a float is taken as world units, so 5 means 0.005
  // and not 5.0.
  VInt five = 5;
  EXPECT_EQ(five.i, 5);
  EXPECT_FLOAT_EQ(static_cast<float>(five), 0.005f);
  EXPECT_EQ(five.ToString(), "0.005");
  // The integer cast hands back the raw count; only the float cast divides by 1000.
  EXPECT_EQ(static_cast<std::int64_t>(VInt(-7)), -7);
  EXPECT_EQ((VInt(3) + VInt(4)).i, 7);
  EXPECT_EQ(VInt::Max(VInt(3), VInt(-4)).i, 3);
  EXPECT_EQ(VInt::Min(VInt(3), VInt(-4)).i, -4);
  // No float lacks an integer.
  EXPECT_EQ(VInt(std::nanf("")).i, 0);
  // A value beyond the 32-bit range saturates at the limit instead of wrapping.
  EXPECT_EQ(VInt(1e30f).i, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(VInt2(Vector2{0.0025f, -0.0025f}), VInt2(2, -2));
  // The last component scales to -0.5, a tie whose even neighbour is 0.
  EXPECT_EQ(VInt3(Vector3{1.0f, 2.5f, -0.0005f}), VInt3(1000, 2500, 0));
  Vector3 back = static_cast<Vector3>(VInt3(1500, -2, 0));
  EXPECT_FLOAT_EQ(back.x, 1.5f);
  EXPECT_FLOAT_EQ(back.y, -0.002f);
}

TEST(VInt2Test, LengthsTurnsAndText) {
  VInt2 v(3, 4);
  v.Normalize();
  // The length is 5, so the components become 3 * 1000 / 5 = 600 and 4 * 1000 / 5 = 800.
  EXPECT_EQ(v, VInt2(600, 800));
  VInt2 zero;
  // A zero vector has no direction; it must stay zero and not divide by its length.
  zero.Normalize();
  EXPECT_EQ(zero, VInt2(0, 0));
  EXPECT_EQ(VInt2(3000, 4000).magnitude(), 5000);
  // The length 5000 exceeds the limit 1000, so both components shrink to a fifth; with the limit
  // 6000 below, the vector passes unchanged.
  EXPECT_EQ(VInt2::ClampMagnitude(VInt2(3000, 4000), 1000), VInt2(600, 800));
  EXPECT_EQ(VInt2::ClampMagnitude(VInt2(3000, 4000), 6000), VInt2(3000, 4000));
  struct Turn {
    int r;
    VInt2 out;
  };
  // One step is a clockwise quarter turn, (x, y) to (y, -x). Counts wrap modulo 4 for negatives
  // too: -1 equals 3 and -3 equals 1, which a plain C++ remainder would not give.
  const Turn turns[] = {{0, VInt2(1, 2)},  {1, VInt2(2, -1)}, {2, VInt2(-1, -2)}, {3, VInt2(-2, 1)},
                        {4, VInt2(1, 2)},  {-4, VInt2(1, 2)}, {-1, VInt2(-2, 1)}, {-3, VInt2(2, -1)}};
  for (const auto& t : turns) EXPECT_EQ(VInt2::Rotate(VInt2(1, 2), t.r), t.out) << t.r;
  EXPECT_EQ(VInt2(3, -4).ToString(), "(3, -4)");
  EXPECT_EQ(VInt2::Dot(VInt2(1, 2), VInt2(3, 4)), 11);
  // The determinant is 1 * 4 - 2 * 3 = -2, so the order of the operands decides the sign.
  EXPECT_EQ(VInt2::DetLong(VInt2(1, 2), VInt2(3, 4)), -2);
  // The product is 10^10, beyond 32 bits, so the Long form has to widen before it multiplies.
  EXPECT_EQ(VInt2::DotLong(VInt2(100000, 0), VInt2(100000, 0)), 10000000000);
  // The planar y becomes the spatial z and height is filled with 0; the way back drops the height.
  EXPECT_EQ(VInt2::ToInt3XZ(VInt2(1, 2)), VInt3(1, 0, 2));
  EXPECT_EQ(VInt2::FromInt3XZ(VInt3(1, 2, 3)), VInt2(1, 3));
  VInt2 m(5, -5);
  // Min and Max work in place on each component: (5, -5) is first capped to (2, -5), then raised
  // to (3, 0).
  m.Min(VInt2(2, 2));
  EXPECT_EQ(m, VInt2(2, -5));
  m.Max(VInt2(3, 0));
  EXPECT_EQ(m, VInt2(3, 0));
  // The second member is a direction and not an end point.
  VLine line{VInt2(1, 1), VInt2(0, 1000)};
  EXPECT_EQ(line.direction.y, 1000);
}

TEST(VInt3Test, NormalisingAndHalving) {
  VInt3 x(1000, 0, 0);
  // The return value is the length before scaling, while the vector itself is changed in place.
  EXPECT_EQ(x.Normalize(), 1000);
  EXPECT_EQ(x, VInt3(1000, 0, 0));
  VInt3 y(0, 3, 4);
  EXPECT_EQ(y.Normalize(), 5);
  EXPECT_EQ(y, VInt3(0, 600, 800));
  VInt3 z;
  EXPECT_EQ(z.Normalize(), 0);
  // The target length replaces the usual 1000: 3 * 500 / 5 = 300.
  EXPECT_EQ(VInt3(0, 3, 4).NormalizeTo(500), VInt3(0, 300, 400));
  VInt3 h(-3, 3, 0);
  // Halving rounds towards negative infinity, so -3 gives -2 where C++ division would give -1. The
  // next check shows that the object itself was changed.
  EXPECT_EQ(h.DivBy2(), VInt3(-2, 1, 0));
  EXPECT_EQ(h, VInt3(-2, 1, 0));
  EXPECT_EQ(VInt3(2000, 0, 0).magnitude(), 2000);
  // The height 7 is left out: the root of 3 * 3 + 4 * 4 is 5.
  EXPECT_EQ(VInt3(3, 7, 4).magnitude2D(), 5);
  // This square is in raw units, whereas the two float results below are in world units: 5000 raw
  // is 5.0, and its square is 25.0.
  EXPECT_DOUBLE_EQ(VInt3(3, 0, 4).sqrMagnitude(), 25.0);
  EXPECT_FLOAT_EQ(VInt3(3000, 0, 4000).worldMagnitude(), 5.0f);
  EXPECT_FLOAT_EQ(VInt3(3000, 0, 4000).safeSqrMagnitude(), 25.0f);
  EXPECT_EQ(VInt3(-1, 2, -3).abs(), VInt3(1, 2, 3));
  EXPECT_EQ(VInt3(1, 2, 3).Normal2D(), VInt3(3, 2, -1));
  EXPECT_EQ(VInt3(1, 2, 3).ToString(), "( 1, 2, 3)");
  VInt3 idx(1, 2, 3);
  // An index past the last component falls through to z instead of failing.
  idx[7] = 9;
  EXPECT_EQ(idx, VInt3(1, 2, 9));
  EXPECT_EQ(idx[1], 2);
}

TEST(VInt3Test, ProductsAndInterpolation) {
  // With axes 1000 long the raw product would be 1,000,000, so Cross has to scale it back to yield
  // another axis of length 1000.
  EXPECT_EQ(VInt3::Cross(VInt3::right, VInt3::up), VInt3::forward);
  EXPECT_EQ(VInt3::Cross(VInt3::up, VInt3::right), -VInt3::forward);
  EXPECT_EQ(VInt3::Dot(VInt3(1, 2, 3), VInt3(4, 5, 6)), 32);
  EXPECT_EQ(VInt3::DotXZLong(VInt3(1, 2, 3), VInt3(4, 5, 6)), 22);
  EXPECT_EQ(VInt3(1, 2, 3) * VInt3(4, 5, 6), VInt3(4, 10, 18));
  EXPECT_EQ(VInt3(10, 3, -5) * 0.5f, VInt3(5, 2, -2));  // halves to even
  EXPECT_EQ(VInt3(10, 3, -5) * 0.5, VInt3(5, 2, -2));
  EXPECT_EQ(VInt3(10, 3, -5) / 2.0f, VInt3(5, 2, -2));
  EXPECT_EQ(VInt3(10, 20, 30) * (Vector3{1.0f, 0.5f, 0.1f}), VInt3(10, 10, 3));
  const VInt3 a(0, 0, 0), b(10, 20, 30);
  // A third of 10 is 3.33 and a third of 20 is 6.67; the results 3 and 7 show rounding to nearest,
  // not truncation.
  EXPECT_EQ(VInt3::Lerp(a, b, 1, 3), VInt3(3, 7, 10));
  EXPECT_EQ(VInt3::Lerp(a, b, VFactor(1, 3)), VInt3(3, 7, 10));
  EXPECT_EQ(VInt3::Lerp(a, b, 0.5f), VInt3(5, 10, 15));
  // Only x and z count: 3 * 3 + 4 * 4 = 25, with the height difference of 7 ignored.
  EXPECT_EQ(VInt3(1, 2, 3).XZSqrMagnitude(VInt3(4, 9, 7)), 25);
  EXPECT_TRUE(VInt3(1, 2, 3).IsEqualXZ(VInt3(1, 9, 3)));
}

TEST(VInt3Test, TurnsAndSteps) {
  VInt3 turned = VInt3::forward.RotateY(90);
  EXPECT_EQ(turned, VInt3(1000, 0, 0));
  EXPECT_EQ(VInt3(0, 500, 1000).RotateY(90), VInt3(1000, 0, 0));  // y is dropped
  EXPECT_EQ(VInt3::forward.RotateY(VFactor(0, 1)), VInt3::forward);
  VInt3 back = VInt3::forward.RotateY(180);
  EXPECT_EQ(back, VInt3(0, 0, -1000));

  const VInt3 from(0, 0, 0), to(3000, 4000, 0);
  // The distance is 5000. A step that equals or exceeds it lands exactly on the goal without
  // overshooting; a step of 1000 covers a fifth of the way.
  EXPECT_EQ(VInt3::MoveTowards(from, to, 5000), to);
  EXPECT_EQ(VInt3::MoveTowards(from, to, 9000), to);
  EXPECT_EQ(VInt3::MoveTowards(from, to, 1000), VInt3(600, 800, 0));
  EXPECT_EQ(VInt3::MoveTowards(from, to, 0), from);
}

TEST(VInt3Test, AnglesBetweenVectors) {
  // A zero vector has no angle; the defined answer is pi rather than NaN.
  EXPECT_FLOAT_EQ(VInt3::Angle(VInt3::zero, VInt3(1000, 0, 0)), std::numbers::pi_v<float>);
  EXPECT_FLOAT_EQ(VInt3::Angle(VInt3(1000, 0, 0), VInt3(0, 1000, 0)), std::numbers::pi_v<float> / 2);
  EXPECT_FLOAT_EQ(VInt3::Angle(VInt3(1000, 0, 0), VInt3(-5, 0, 0)), std::numbers::pi_v<float>);
  // Tens of world units: the dot product no longer fits 32 bits.
  const VInt3 diagonal(40000, 40000, 40000), flat(40000, 40000, 0);
  // The dot product is 2 * 40000^2 = 3.2 * 10^9. Divided by the lengths, the common 40000 cancels
  // and leaves 2 / (sqrt(3) * sqrt(2)).
  const double expected = std::acos(2.0 / std::sqrt(6.0));
  EXPECT_NEAR(VInt3::Angle(diagonal, flat), expected, 1e-4);
  EXPECT_NEAR(VInt3::AngleInt(diagonal, flat).single(), expected, 5e-3);
  EXPECT_EQ(VInt3::AngleInt(VInt3(1000, 0, 0), VInt3(0, 1000, 0)), VFactor(15708, 10000));
}

TEST(VRectTest, EdgesContainmentAndOverlap) {
  const VRect r(0, 0, 10, 10);
  // The near edges belong to the rectangle and the far edges do not, so 0 and 9 are inside and 10
  // is outside.
  EXPECT_TRUE(r.Contains(VInt2(0, 0)));
  EXPECT_TRUE(r.Contains(VInt2(9, 9)));
  EXPECT_FALSE(r.Contains(VInt2(10, 5)));
  EXPECT_TRUE(r.Contains(VInt3(9, 9, 500)));
  EXPECT_FALSE(r.Overlaps(VRect(10, 0, 5, 5)));  // sharing an edge only
  EXPECT_TRUE(r.Overlaps(VRect(9, 9, 5, 5)));
  EXPECT_EQ(r.center(), VInt2(5, 5));
  // Half of -3 is -1.5, which goes to -2, not to the -1 of C++ integer division.
  EXPECT_EQ(VRect(0, 0, -3, -3).center(), VInt2(-2, -2));

  // Negative sizes make this span run from 10 down to 0. It is empty unless the flag allows
  // inversion; then the starting edge 10 is inside and the far edge 0 is outside.
  const VRect inverse(10, 10, -10, -10);
  EXPECT_FALSE(inverse.Contains(VInt3(5, 5, 0)));
  EXPECT_TRUE(inverse.Contains(VInt3(5, 5, 0), true));
  EXPECT_TRUE(inverse.Contains(VInt3(10, 10, 0), true));
  EXPECT_FALSE(inverse.Contains(VInt3(0, 5, 0), true));
  EXPECT_FALSE(r.Overlaps(inverse));
  EXPECT_TRUE(r.Overlaps(inverse, true));

  // The arguments are two corners, not a corner and a size: 11 - 1 = 10 wide and 22 - 2 = 20 high.
  VRect e = VRect::MinMaxRect(1, 2, 11, 22);
  EXPECT_EQ(e, VRect(1, 2, 10, 20));
  e.SetXMin(3);  // the far edge stays
  EXPECT_EQ(e, VRect(3, 2, 8, 20));
  e.SetYMax(12);  // the near edge stays
  EXPECT_EQ(e, VRect(3, 2, 8, 10));
  e.SetX(0);  // the size stays
  EXPECT_EQ(e, VRect(0, 2, 8, 10));
  e.SetCenter(VInt2(0, 0));
  EXPECT_EQ(e, VRect(-4, -5, 8, 10));
  // Moving the near corner keeps the far one at (-4 + 8, -5 + 10) = (4, 5), so the size grows.
  e.SetMin(VInt2(-6, -6));
  EXPECT_EQ(e.max(), VInt2(4, 5));
  e.SetSize(VInt2(1, 1));
  EXPECT_EQ(e, VRect(-6, -6, 1, 1));
  // xMin ^ (width << 2) ^ (yMin >> 2) ^ (height >> 1), negative fields included.
  EXPECT_EQ(VRect(1, 8, -3, 4).GetHashCode(), -11);
}

TEST(VRectTest, Text) {
  EXPECT_EQ(VRect(3, 4, 10, 2).ToString(), "(x:3.00, y:4.00, width:10.00, height:2.00)");
  // The format is applied to each field in turn; the padding counts digits only, so the minus sign
  // comes on top of the three.
  EXPECT_EQ(VRect(3, -4, 10, 2).ToString("D3"), "(x:003, y:-004, width:010, height:002)");
  struct Case {
    std::int32_t value;
    const char* format;
    const char* text;
  };
  // Negative hexadecimal shows the 32-bit two's complement, and the letter's case sets the case of
  // the digits. The exponent has at least three digits under E but two under G, and P multiplies
  // by 100 first.
  const Case cases[] = {
      {1234567, "N0", "1,234,567"}, {1234567, "N", "1,234,567.00"}, {-5, "F1", "-5.0"},  {255, "X", "FF"},
      {255, "x4", "00ff"},          {-1, "X", "FFFFFFFF"},          {12345, "E2", "1.23E+004"},
      {12355, "e2", "1.24e+004"},   {3, "P0", "300 %"},             {12345, "G3", "1.23E+04"},
      {12345, "G", "12345"},        {-42, "", "-42"},               {42, "0.00", "42"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatInteger(c.value, c.format), c.text) << c.format;
}

}  // namespace
