/*
 * Checks fractions that are kept as a raw numerator and denominator, neither reduced nor given a
 * normal sign. That is why comparisons are tried with negative denominators, and why arithmetic
 * results are checked field by field and not just by value. The last test covers the in-place
 * halving that shrinks large fractions at the cost of precision.
 */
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
  // The value is -2.5. Comparing 5 with -2 * -2 = 4 directly would give the wrong answer, so the
  // relation has to be reversed.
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
  // integer() cuts toward zero, while roundInt() takes the same -2.5 to -3. Both give 0 for a zero
  // denominator.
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
  // The integer is brought to the fraction's denominator first: 1/2 + 2 is (1 + 2 * 2) / 2.
  EXPECT_EQ((VFactor(1, 2) + 2).nom, 5);
  EXPECT_EQ((VFactor(1, 2) - 2).nom, -3);
  EXPECT_EQ((VFactor(3, 4) * 2).nom, 6);
  EXPECT_EQ((VFactor(3, 4) / 2).den, 8);
  EXPECT_EQ((-VFactor(3, 4)).nom, -3);
  // An integer times a fraction is an integer again, with ties rounded away from zero: 3.5 becomes
  // 4.
  EXPECT_EQ(7 * VFactor(1, 2), 4);
  EXPECT_EQ(-7 * VFactor(1, 2), -4);
  EXPECT_EQ(VInt3(1000, -3, 10) * VFactor(1, 2), VInt3(500, -2, 5));
  EXPECT_EQ(VInt3(1000, -3, 10) / VFactor(2, 1), VInt3(500, -2, 5));
  EXPECT_EQ(VInt2(10, 7) * VFactor(3, 2), VInt2(15, 11));
  // Dividing multiplies by the inverse: 7 * 3 / 2 is 10.5, rounded to 11.
  EXPECT_EQ(VInt2(10, 7) / VFactor(2, 3), VInt2(15, 11));
}

TEST(VFactorTest, StripHalvesWhileBothAreLarge) {
  struct Case {
    VFactor in;
    VFactor out;
  };
  constexpr std::int64_t p23 = std::int64_t{1} << 23, p24 = std::int64_t{1} << 24;
  constexpr std::int64_t p25 = std::int64_t{1} << 25, p26 = std::int64_t{1} << 26;
  constexpr std::int64_t p30 = std::int64_t{1} << 30, p40 = std::int64_t{1} << 40;
  constexpr std::int64_t upper = VFactor::upper_;
  constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
  // Both fields are shifted together until one is no longer above the bound; a field equal to the
  // bound already stops it. For 2^40 over -3 the first field needs 17 halvings to reach 2^23, and
  // by then -3 has floored to -1.
  const Case cases[] = {
      // 2^24 is still above the bound, so the second halving is made.
      {{p26, p25}, {p24, p23}},
      {{p24, p24}, {p23, p23}},
      {{p30, 1000}, {p30, 1000}},
      {{upper, p40}, {upper, p40}},
      {{p26 + 3, p25 + 1}, {p24, p23}},
      // A negative field floors as it halves and keeps counting as large.
      {{-p26 - 1, p25}, {-p24 - 1, p23}},
      {{-5, p40}, {-1, p23}},
      {{p40, -3}, {p23, -1}},
      // With the sign bit masked off, values near the minimum count as small.
      {{min, p30}, {min, p30}},
      {{min, min}, {min, min}},
      {{min, -5}, {min, -5}},
      {{min + upper, p30}, {min + upper, p30}},
      {{min + upper + 1, p30}, {(min + upper + 1) >> 7, p23}},
      // Both negative: the halving stops once either magnitude is small.
      {{-p26, -p25}, {-p24, -p23}},
      {{-p26 - 1, -p25}, {-p24 - 1, -p23}},
      {{-1, -1}, {-1, -1}},
      {{-p40, -p30}, {-(p40 >> 7), -p23}},
  };
  for (const auto& c : cases) {
    // strip() changes the fraction in place, so a copy is used and the failure message can still
    // show the input.
    VFactor f = c.in;
    f.strip();
    EXPECT_EQ(f.nom, c.out.nom) << c.in.nom << "/" << c.in.den;
    EXPECT_EQ(f.den, c.out.den) << c.in.nom << "/" << c.in.den;
  }
}

}  // namespace
