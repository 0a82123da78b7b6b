#include "fixedmath/integer/vfactor.h"

#include <gtest/gtest.h>

#include <limits>

#include "fixedmath/integer/vint2.h"
#include "fixedmath/integer/vint3.h"

namespace {

using GameLogic::VFactor;
using GameLogic::VInt2;
using GameLogic::VInt3;

TEST(VFactorTest, ComparisonsHonourTheSignOfTheDenominator) {
  EXPECT_TRUE(VFactor(1, 2) == VFactor(2, 4));
  EXPECT_TRUE(VFactor(1, 2) < VFactor(3, 4));
  EXPECT_FALSE(VFactor(3, 4) < VFactor(1, 2));
  // Exactly one denominator positive: plain cross-multiplication would say false.
  EXPECT_TRUE(VFactor(1, -2) < VFactor(1, 4));
  EXPECT_TRUE(VFactor(1, 4) > VFactor(1, -2));
  EXPECT_TRUE(VFactor(-1, -2) > VFactor(1, 4));
  EXPECT_TRUE(VFactor(3, 4) >= VFactor(6, 8));
  EXPECT_TRUE(VFactor(3, 4) <= VFactor(6, 8));
  EXPECT_TRUE(VFactor(1, 2) != VFactor(1, 3));
  // Against an integer: the relation turns with a non-positive denominator.
  EXPECT_TRUE(VFactor(5, 2) > 2);
  EXPECT_TRUE(VFactor(5, 2) < 3);
  EXPECT_TRUE(VFactor(5, -2) < -2);
  EXPECT_TRUE(VFactor(6, 2) == 3);
  EXPECT_TRUE(VFactor(6, 2) != 2);
  EXPECT_TRUE(VFactor(6, 2) >= 3 && VFactor(6, 2) <= 3);
}

TEST(VFactorTest, ValuesAndSigns) {
  EXPECT_TRUE(VFactor(-1, -2).IsPositive());
  EXPECT_FALSE(VFactor(-1, -2).IsNegative());
  EXPECT_TRUE(VFactor(1, -2).IsNegative());
  EXPECT_FALSE(VFactor(0, 5).IsPositive());
  EXPECT_FALSE(VFactor(0, 5).IsNegative());
  EXPECT_TRUE(VFactor(0, 5).IsZero());
  EXPECT_EQ(VFactor(5, 2).roundInt(), 3);
  EXPECT_EQ(VFactor(-5, 2).roundInt(), -3);
  EXPECT_EQ(VFactor(-5, 2).integer(), -2);
  EXPECT_EQ(VFactor(5, 0).integer(), 0);
  EXPECT_EQ(VFactor(5, 0).roundInt(), 0);
  EXPECT_EQ(VFactor(2, 3).Inverse().nom, 3);
  EXPECT_EQ(VFactor(2, 3).Inverse().den, 2);
  EXPECT_FLOAT_EQ(VFactor(1, 4).single(), 0.25f);
  EXPECT_EQ(VFactor(1, 4).ToString(), "0.25");
  EXPECT_EQ(VFactor::Rad2Deg.integer(), 57);
}

TEST(VFactorTest, ArithmeticKeepsFractionsUnreduced) {
  VFactor sum = VFactor(1, 2) + VFactor(1, 3);
  EXPECT_EQ(sum.nom, 5);
  EXPECT_EQ(sum.den, 6);
  VFactor diff = VFactor(1, 2) - VFactor(1, 3);
  EXPECT_EQ(diff.nom, 1);
  EXPECT_EQ(diff.den, 6);
  EXPECT_EQ((VFactor(1, 2) + 2).nom, 5);
  EXPECT_EQ((VFactor(1, 2) - 2).nom, -3);
  EXPECT_EQ((VFactor(3, 4) * 2).nom, 6);
  EXPECT_EQ((VFactor(3, 4) / 2).den, 8);
  EXPECT_EQ((-VFactor(3, 4)).nom, -3);
  EXPECT_EQ(7 * VFactor(1, 2), 4);
  EXPECT_EQ(-7 * VFactor(1, 2), -4);
  EXPECT_EQ(VInt3(1000, -3, 10) * VFactor(1, 2), VInt3(500, -2, 5));
  EXPECT_EQ(VInt3(1000, -3, 10) / VFactor(2, 1), VInt3(500, -2, 5));
  EXPECT_EQ(VInt2(10, 7) * VFactor(3, 2), VInt2(15, 11));
  EXPECT_EQ(VInt2(10, 7) / VFactor(2, 3), VInt2(15, 11));
}

TEST(VFactorTest, StripHalvesWhileBothAreLarge) {
  struct Case {
    VFactor in;
    VFactor out;
  };
  const std::int64_t p24 = std::int64_t{1} << 24, p23 = std::int64_t{1} << 23;
  const Case cases[] = {
      {{std::int64_t{1} << 26, std::int64_t{1} << 25}, {p24, p23}},
      {{std::int64_t{1} << 30, 1000}, {std::int64_t{1} << 30, 1000}},
      // Negative fields halve like positive ones and the loop ends.
      {{-(std::int64_t{1} << 26), std::int64_t{1} << 25}, {-p24, p23}},
      {{-(std::int64_t{1} << 26), -(std::int64_t{1} << 25)}, {-p24, -p23}},
      {{-5, std::int64_t{1} << 40}, {-5, std::int64_t{1} << 40}},
      {{std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::min()},
       {-p23, -p23}},
  };
  for (const auto& c : cases) {
    VFactor f = c.in;
    f.strip();
    EXPECT_EQ(f.nom, c.out.nom) << c.in.nom << "/" << c.in.den;
    EXPECT_EQ(f.den, c.out.den) << c.in.nom << "/" << c.in.den;
  }
}

}  // namespace
