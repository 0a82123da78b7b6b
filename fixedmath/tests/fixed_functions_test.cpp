/*
 * Checks the table-based trigonometry and the logarithm and exponential against exact raw results,
 * with error bounds where a sweep is compared to the floating-point library. Inputs are built from
 * raw bits or degrees and go mostly through the FixedNumber forwards, so the forwarding is covered
 * too. Cases with invalid input capture the log and check both the Zero result and the messages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "fixedmath/number/fixed_exp_log_func.h"
#include "fixedmath/number/fixed_number.h"
#include "fixedmath/number/fixed_tri_func.h"
#include "fixedmath/tests/log_capture.h"

namespace {

using engine::LogSeverity;
using fixedmath_test::LogCapture;
using GameLogic::FixedExpLogFunc;
using GameLogic::FixedNumber;
using GameLogic::FixedTriFunc;

FixedNumber Raw(std::int64_t bits) { return FixedNumber(bits); }
// The conversion truncates, so the radian can fall slightly short of the true angle; the sine's
// rounding to whole degrees absorbs this.
FixedNumber Degrees(float d) { return FixedNumber::AngleToRadian(FixedNumber(d)); }

// The rule is recomputed in floating point, and a few literal samples then hold the data without
// relying on the platform's sine.
TEST(FixedTrigonometry, SineTableFollowsItsRule) {
  // sin k degrees rounded to five places, times 65536, truncated.
  for (int k = 0; k <= 90; ++k) {
    // Rounding to five places first matters: sin 45 becomes 0.70711 and gives 46341, whereas the
    // unrounded 0.7071068 would truncate to 46340.
    double five = std::round(std::sin(k * std::numbers::pi / 180.0) * 1e5);
    auto expected = static_cast<std::int64_t>(std::floor(five * 65536.0 / 1e5));
    EXPECT_EQ(FixedTriFunc::SIN_TAB[static_cast<std::size_t>(k)].GetBits(), expected) << k;
  }
  const std::pair<int, std::int64_t> samples[] = {{0, 0},      {1, 1143},  {2, 2287},  {30, 32768}, {45, 46341},
                                                  {60, 56756}, {88, 65496}, {89, 65526}, {90, 65536}};
  for (const auto& [k, bits] : samples) EXPECT_EQ(FixedTriFunc::SIN_TAB[static_cast<std::size_t>(k)].GetBits(), bits) << k;
}

TEST(FixedTrigonometry, SineAndCosineByWholeDegree) {
  struct Case {
    FixedNumber radian;
    std::int64_t sin;
  };
  // The rows cover all four quarters, the borders at 90, 180 and 270, negative angles, more than
  // one turn, and fractions on both sides of a half: 89.4 reads entry 89 and 89.6 reads entry 90.
  const Case sines[] = {
      {Raw(34314), 32768},     // 30 degrees
      {Degrees(45), 46341},    {Raw(102943), 65536},  // 90
      {FixedNumber::PI, 0},    {Degrees(200), -22414},  {Degrees(270), -65536},
      {Degrees(359.6f), 0},    // rounds to 360, folds to 0
      {Degrees(-30), -32768},  {Degrees(-30.4f), -32768}, {Degrees(-0.25f), 0},
      {Degrees(89.4f), 65526}, {Degrees(89.6f), 65536},
      {Degrees(720 + 30), 32768},
  };
  for (const auto& c : sines) EXPECT_EQ(FixedNumber::Sin(c.radian).GetBits(), c.sin) << c.radian.GetBits();
  struct CosCase {
    FixedNumber radian;
    std::int64_t cos;
  };
  // Adding a quarter turn makes these sines of 90, 150, 180 and 270 degrees, which read table
  // entries 90, 30, 0 and minus 90.
  const CosCase cosines[] = {
      {FixedNumber::Zero, 65536}, {Degrees(60), 32768}, {Degrees(90), 0}, {FixedNumber::PI, -65536}};
  for (const auto& c : cosines) EXPECT_EQ(FixedNumber::Cos(c.radian).GetBits(), c.cos) << c.radian.GetBits();
}

TEST(FixedTrigonometry, ArcsineAndArccosineInWholeDegrees) {
  struct Case {
    FixedNumber x;
    int asin;
    int acos;
  };
  // In each row the two results add up to 90, because the arccosine is 90 minus the arcsine.
  // Inputs 2 and -5 lie outside the domain and are clamped to 1 and -1.
  const Case cases[] = {
      {Raw(32768), 30, 60},  {Raw(-32768), -30, 120}, {FixedNumber(1), 90, 0}, {FixedNumber(2), 90, 0},
      {FixedNumber(-5), -90, 180}, {FixedNumber::Zero, 0, 90},
      {Raw(570), 0, 90},     {Raw(571), 0, 90},       {Raw(572), 1, 89},  // midpoint of 0 and 1 degree is raw 571
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FixedNumber::Asin_Angle(c.x), FixedNumber(c.asin)) << c.x.GetBits();
    EXPECT_EQ(FixedNumber::Acos_Angle(c.x), FixedNumber(c.acos)) << c.x.GetBits();
  }
  // Every degree's own sine finds that degree.
  for (int k = 0; k <= 90; ++k) EXPECT_EQ(FixedTriFunc::Asin_Angle_BinarySearch(0, 90, FixedTriFunc::SIN_TAB[k]), k);
  // Indexes outside the table are kept inside it.
  EXPECT_EQ(FixedTriFunc::Asin_Angle_BinarySearch(-10, 500, FixedNumber(1)), 90);
}

TEST(FixedLogarithm, WorkedValues) {
  struct Case {
    FixedNumber x;
    std::int64_t bits;
  };
  // Expected values are exact raw bits, not nearest roundings: ln 2 is about 45426.1 steps, yet
  // the result held here is 45427.
  const Case cases[] = {
      {FixedNumber(1), 0},         {FixedNumber(2), 45427},  {FixedNumber(10), 150902},
      {FixedNumber(100), 301804},  {Raw(32768), -45426},
  };
  for (const auto& c : cases) EXPECT_EQ(FixedNumber::Log(c.x).GetBits(), c.bits) << c.x.ToString();
  // The second argument is the base. An exact 3 would be raw 196608; the expected result is six
  // steps lower.
  EXPECT_EQ(FixedExpLogFunc::Log(FixedNumber(8), FixedNumber(2)).GetBits(), 196602);
}

TEST(FixedLogarithm, AccurateOverThePositiveDomain) {
  // Small arguments are scaled up as large ones are scaled down, so 0.001 is as good
  // as 1000.
  const double small = FixedNumber::Log(Raw(65)).ToDouble();
  // A tolerance of 2e-4 is about 13 raw steps.
  EXPECT_NEAR(small, std::log(65.0 / 65536.0), 2e-4);
  EXPECT_NEAR(FixedNumber::Log(Raw(1)).ToDouble(), std::log(1.0 / 65536.0), 2e-4);
  double worst = 0;
  // Raw 1 to 7 are visited one by one, then the argument grows by about a seventh per pass up to
  // 2^30 units. The + 1 is what moves the loop on while raw / 7 is still zero.
  for (std::int64_t raw = 1; raw < (std::int64_t{1} << 46); raw = raw + raw / 7 + 1) {
    double err = std::abs(FixedNumber::Log(Raw(raw)).ToDouble() - std::log(raw / 65536.0));
    worst = std::max(worst, err);
  }
  EXPECT_LT(worst, 1e-3);
  // Arguments from 0.1 up are not rescaled: 0.1 itself keeps its value.
  EXPECT_EQ(FixedNumber::Log(Raw(6553)).GetBits(), FixedExpLogFunc::_ln(Raw(6553)).GetBits());
}

// Base 1 has logarithm 0 and cannot divide, and bases of zero or below have no real logarithm. The
// text of the second message is not compared, but the count of three shows that it was logged.
TEST(FixedLogarithm, InvalidBaseLogsAndGivesZero) {
  LogCapture log;
  EXPECT_EQ(FixedExpLogFunc::Log(FixedNumber(8), FixedNumber(1)), FixedNumber::Zero);
  EXPECT_EQ(FixedExpLogFunc::Log(FixedNumber(8), FixedNumber::Zero), FixedNumber::Zero);
  EXPECT_EQ(FixedExpLogFunc::Log(FixedNumber(8), FixedNumber(-2)), FixedNumber::Zero);
  auto errors = log.Messages(LogSeverity::Error);
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0], "对数的底必须大于0且不为1，newBase=1");
  EXPECT_EQ(errors[2], "对数的底必须大于0且不为1，newBase=-2");
}

TEST(FixedExponential, WorkedValues) {
  struct Case {
    FixedNumber x;
    std::int64_t bits;
  };
  // The last row is the largest accepted exponent; its result lies just below raw 2^47, which is
  // 2^31 units.
  const Case cases[] = {
      {FixedNumber::Zero, 65536},       {FixedNumber(1), 178145},   {FixedNumber(2), 484248},
      {FixedNumber(3), 1316323},        {Raw(32768), 108049},       {FixedNumber(-1), 24109},
      {Raw(-32768), 39750},             {FixedExpLogFunc::MAX_EXP_X, 140731476712513},
  };
  for (const auto& c : cases) EXPECT_EQ(FixedNumber::Exp(c.x).GetBits(), c.bits) << c.x.ToString();
  // Whole arguments give the table entry exactly.
  for (int k = 0; k <= 21; ++k) EXPECT_EQ(FixedNumber::Exp(FixedNumber(k)), FixedExpLogFunc::EXP_TAB[k]) << k;
  // Powers are approximate even for whole operands: 2^10 comes out as about 1024.11 and 10^2 as
  // about 99.997. Callers cannot expect exact integers.
  EXPECT_EQ(FixedNumber::Pow(FixedNumber(2), FixedNumber(10)).GetBits(), 67116161);
  EXPECT_EQ(FixedNumber::Pow(FixedNumber(10), FixedNumber(2)).GetBits(), 6553396);
}

TEST(FixedExponential, OutOfRangeLogsAndGivesZero) {
  LogCapture log;
  // One raw step past the limit on either side must already be refused. The first message shows
  // that step: 21.487564... against 21.487548...
  EXPECT_EQ(FixedNumber::Exp(FixedExpLogFunc::MAX_EXP_X + Raw(1)), FixedNumber::Zero);
  EXPECT_EQ(FixedNumber::Exp(-FixedExpLogFunc::MAX_EXP_X - Raw(1)), FixedNumber::Zero);
  // The most negative raw value has no absolute value; it is out of range, not a
  // read outside the table.
  EXPECT_EQ(FixedNumber::Exp(Raw(std::numeric_limits<std::int64_t>::min())), FixedNumber::Zero);
  auto errors = log.Messages(LogSeverity::Error);
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0], "Exp的指数绝对值21.487564086914062大于上限21.487548828125:");
}

}  // namespace
