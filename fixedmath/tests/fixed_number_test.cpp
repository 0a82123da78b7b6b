/*
 * Holds FixedNumber to exact raw results for conversion, rounding, arithmetic, comparison, angle
 * folding and square root. Tables pair an input with its expected bits, with extra rows at the
 * ends of the 64-bit range, where wrapping must give a defined value. Tests that expect messages,
 * or their absence, create a LogCapture before the calls they examine and then read its entries.
 */
#include "fixedmath/number/fixed_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fixedmath/tests/log_capture.h"

namespace {

using engine::LogSeverity;
using fixedmath_test::LogCapture;
using GameLogic::FixedNumber;

// The 64-bit argument takes the value as raw bits, so Raw(1) is the smallest step while
// FixedNumber(1) is 65536 steps.
FixedNumber Raw(std::int64_t bits) { return FixedNumber(bits); }

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

TEST(FixedNumberConversion, ConstructorsScaleAndTruncateTowardZero) {
  struct Case {
    FixedNumber value;
    std::int64_t bits;
  };
  // Opposite signs show truncation rather than flooring: 0.1 is 6553.6 steps and gives 6553, and
  // -0.1 gives -6553, not -6554. Infinities and huge values stop at the nearest end of the range.
  const Case cases[] = {
      {FixedNumber(5), 327680},
      {FixedNumber(-3), -196608},
      {FixedNumber(0.1f), 6553},
      {FixedNumber(-0.1f), -6553},
      {FixedNumber(-1.7f), -111411},
      {FixedNumber(0.1), 6553},
      {FixedNumber(-0.1), -6553},
      {FixedNumber(2.0), 131072},
      {Raw(12345), 12345},
      // Values with no raw form get a defined one.
      {FixedNumber(std::numeric_limits<float>::quiet_NaN()), 0},
      {FixedNumber(std::numeric_limits<double>::quiet_NaN()), 0},
      {FixedNumber(std::numeric_limits<float>::infinity()), kMax},
      {FixedNumber(-std::numeric_limits<double>::infinity()), kMin},
      {FixedNumber(1e30f), kMax},
      {FixedNumber(-1e300), kMin},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.GetBits(), c.bits);
}

// Floor, ceiling and rounding differ mainly below zero, so most rows are negative or sit on a
// half. At the most negative raw value the rounded magnitude is 2^47, whose low 32 bits are zero,
// hence the result 0.
TEST(FixedNumberConversion, IntegerRoundingRules) {
  struct Case {
    std::int64_t bits;
    std::int32_t floor;  // also ToInt
    std::int32_t ceil;
    std::int32_t round;
  };
  // Rounding works on the magnitude: 2.5 plus a half floors to 3, and -2.5 takes the same path and
  // becomes -3. For -2.25 the magnitude reaches 2.75 and floors to 2, giving -2.
  const Case cases[] = {
      {-32768, -1, 0, -1},       // -0.5
      {65536, 1, 1, 1},          // 1.0
      {1, 0, 1, 0},              // the smallest step
      {32768, 0, 1, 1},          // 0.5
      {32767, 0, 1, 0},          // 0.49998
      {-49152, -1, 0, -1},       // -0.75
      {-98304, -2, -1, -2},      // -1.5
      {-147456, -3, -2, -2},     // -2.25
      {163840, 2, 3, 3},         // 2.5
      {-163840, -3, -2, -3},     // -2.5
      {-16384, -1, 0, 0},        // -0.25
      {std::int64_t{1} << 47, std::numeric_limits<std::int32_t>::min(),  // 2^31 wraps
       std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min()},
  };
  for (const auto& c : cases) {
    // Adds the raw input to any failure below, since the four expectations do not print it
    // themselves.
    SCOPED_TRACE(c.bits);
    FixedNumber n = Raw(c.bits);
    EXPECT_EQ(n.ToInt(), c.floor);
    EXPECT_EQ(n.Floor(), c.floor);
    EXPECT_EQ(n.Ceil(), c.ceil);
    EXPECT_EQ(n.RoundToInt(), c.round);
  }
  // The most negative raw value neither traps nor misbehaves.
  EXPECT_EQ(Raw(kMin).RoundToInt(), 0);
  EXPECT_EQ(Raw(kMax).Ceil(), 0);  // floor -1 after truncation, plus one
}

TEST(FixedNumberConversion, FloatingAndText) {
  EXPECT_EQ(FixedNumber(3).ToDouble(), 3.0);
  EXPECT_EQ(Raw(-32768).ToFloat(), -0.5f);
  EXPECT_EQ(FixedNumber(1).ToString(), "1");
  EXPECT_EQ(Raw(32768).ToString(), "0.5");
  // Dividing by 65536 is exact in double for a value this small, so the text shows the stored
  // fraction in full and not a rounded root of 2.
  EXPECT_EQ(Raw(92681).ToString(), "1.4141998291015625");
  EXPECT_EQ(FixedNumber(-1).ToString(), "-1");
}

TEST(FixedNumberArithmetic, ProductFloorsAndQuotientTruncates) {
  // The product of raw -1 and raw 1 is -1, and the arithmetic right shift keeps it at -1 instead
  // of 0. Code that multiplies tiny negative values therefore never reaches zero this way.
  EXPECT_EQ((Raw(-1) * Raw(1)).GetBits(), -1);
  EXPECT_EQ((Raw(-32768) * Raw(1)).GetBits(), -1);
  // 65536 * 65536 / 196608 is 21845.33, truncated toward zero for both signs, unlike the product
  // above.
  EXPECT_EQ((FixedNumber(1) / 3).GetBits(), 21845);
  EXPECT_EQ((FixedNumber(-1) / 3).GetBits(), -21845);
  EXPECT_EQ((FixedNumber(7) / 2).GetBits(), 229376);
  // The remainder takes the sign of the dividend: -7 % 2 is -1, and 7 % -2 is +1.
  EXPECT_EQ((FixedNumber(-7) % 2).GetBits(), -65536);
  EXPECT_EQ((7 % FixedNumber(-2)).GetBits(), 65536);
  // Mixed operands are converted first, on either side.
  EXPECT_EQ((2 * FixedNumber::PI).GetBits(), 411774);
  EXPECT_EQ((FixedNumber(1) + 0.5f).GetBits(), 98304);
  EXPECT_EQ((1 - FixedNumber(3)).GetBits(), -131072);
  EXPECT_EQ((1.5f / FixedNumber(3)).GetBits(), 32768);
  // Sums and products wrap.
  EXPECT_EQ((Raw(kMax) + Raw(1)).GetBits(), kMin);
  EXPECT_EQ((Raw(kMin) - Raw(1)).GetBits(), kMax);
  // The most negative value has no positive counterpart in 64 bits, so negation wraps back to
  // itself.
  EXPECT_EQ((-Raw(kMin)).GetBits(), kMin);
  EXPECT_EQ((+Raw(-5)).GetBits(), -5);
  EXPECT_EQ((FixedNumber(65536) * FixedNumber(65536)).GetBits(), 0);  // 2^32 wraps away
}

TEST(FixedNumberArithmetic, ZeroDivisorLogsAndGivesZero) {
  LogCapture log;
  EXPECT_EQ(FixedNumber(5) / FixedNumber::Zero, FixedNumber::Zero);
  EXPECT_EQ(FixedNumber(5) / 0, FixedNumber::Zero);
  // 0.00001 is 0.66 of a raw step and truncates to raw 0, so a nonzero float can still be a zero
  // divisor.
  EXPECT_EQ(FixedNumber(5) / 0.00001f, FixedNumber::Zero);
  auto entries = log.Entries();
  ASSERT_EQ(entries.size(), 3u);
  for (const auto& e : entries) {
    EXPECT_EQ(e.severity, LogSeverity::Error);
    EXPECT_EQ(e.message, "/0");
    // The entry must carry a call stack, because the text "/0" alone does not say which quotient
    // failed.
    EXPECT_FALSE(e.callStack.empty());
  }
}

// In plain C++ the lowest 64-bit value divided by -1, or its remainder by -1, is undefined and
// stops the program on common processors. These cases show that the wrapping helpers return a
// value instead.
TEST(FixedNumberArithmetic, NoOperationTraps) {
  LogCapture log;
  // (-2^47 << 16) is the most negative value; dividing it by raw -1 wraps to itself.
  EXPECT_EQ((Raw(-(std::int64_t{1} << 47)) / Raw(-1)).GetBits(), kMin);
  EXPECT_EQ((Raw(kMin) % Raw(-1)).GetBits(), 0);
  // A remainder by zero is Zero, and is not a quotient: nothing is logged.
  EXPECT_EQ((FixedNumber(5) % FixedNumber::Zero).GetBits(), 0);
  EXPECT_TRUE(log.Entries().empty());
}

TEST(FixedNumberFunctions, ComparisonsAndClamps) {
  EXPECT_LT(FixedNumber(-1), FixedNumber::Zero);
  EXPECT_EQ(FixedNumber::Max(FixedNumber(2), FixedNumber(3)), FixedNumber(3));
  EXPECT_EQ(FixedNumber::Min(FixedNumber(2), FixedNumber(3)), FixedNumber(2));
  // The range is reversed here, with min 5 and max 1; the min test runs first and gives 5.
  EXPECT_EQ(FixedNumber::Clamp(FixedNumber(3), FixedNumber(5), FixedNumber(1)), FixedNumber(5));
  EXPECT_EQ(FixedNumber::Clamp(FixedNumber(9), FixedNumber(1), FixedNumber(5)), FixedNumber(5));
  EXPECT_EQ(FixedNumber::Clamp01(FixedNumber(-2)), FixedNumber::Zero);
  EXPECT_EQ(FixedNumber::Clamp01(Raw(100)), Raw(100));
  // Callers cannot rely on Abs being non-negative: the lowest raw value comes back unchanged.
  EXPECT_EQ(FixedNumber::Abs(Raw(kMin)).GetBits(), kMin);
  EXPECT_EQ(FixedNumber::Abs(Raw(-7)).GetBits(), 7);
  EXPECT_EQ(FixedNumber::Precision().GetBits(), 1);
  EXPECT_EQ(FixedNumber::MaxValue().GetBits(), kMax);
}

TEST(FixedNumberFunctions, AnglesInDegreesAndRadians) {
  EXPECT_EQ(FixedNumber::AngleToRadian(FixedNumber(180)), FixedNumber::PI);
  // Half of 205887 is 102943.5, which truncates to 102943.
  EXPECT_EQ(FixedNumber::AngleToRadian(FixedNumber(90)).GetBits(), 102943);
  EXPECT_EQ(FixedNumber::RadianToAngle(FixedNumber::PI), FixedNumber(180));
  struct Case {
    FixedNumber in;
    FixedNumber out;
  };
  // The rows take both paths: raw 23592959, one step below 360, is returned as it is, while 725
  // leaves remainder 5, becomes 365 and folds back to 5. -360 must give 0 and not 360.
  const Case folds[] = {
      {FixedNumber(-90), FixedNumber(270)}, {FixedNumber(360), FixedNumber::Zero},
      {FixedNumber(725), FixedNumber(5)},   {FixedNumber(-360), FixedNumber::Zero},
      {Raw(23592959), Raw(23592959)},       {FixedNumber::Zero, FixedNumber::Zero},
  };
  for (const auto& c : folds) EXPECT_EQ(FixedNumber::AngleClamp360(c.in), c.out) << c.in.ToString();
}

TEST(FixedNumberSqrt, WorkedValues) {
  LogCapture log;
  struct Case {
    FixedNumber in;
    std::int64_t bits;
  };
  // Results tend to sit just under the true root: 0.5 has a root of 46340.95 steps and gives
  // 46340. Raw 1 gives 0 because half of it truncates to zero before the iteration starts.
  const Case cases[] = {
      {FixedNumber(2), 92681}, {FixedNumber(4), 131072}, {Raw(32768), 46340}, {FixedNumber(3), 113511},
      {Raw(2), 362},           {Raw(1), 0},              {FixedNumber::Zero, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(FixedNumber::Sqrt(c.in).GetBits(), c.bits) << c.in.GetBits();
  EXPECT_TRUE(log.Entries().empty());
  // Accurate to a few steps across the working range.
  for (std::int64_t v = 1; v < (std::int64_t{1} << 31); v = v * 3 + 7) {
    // The root in units times 65536 is the expected raw value. The iteration stops once a step is
    // at most 6, so the allowed error of 8 leaves little slack. Whole numbers below 2^31 keep the
    // shifted dividend inside 64 bits.
    double expect = std::sqrt(static_cast<double>(v)) * 65536.0;
    EXPECT_NEAR(static_cast<double>(FixedNumber::Sqrt(FixedNumber(static_cast<std::int32_t>(v))).GetBits()), expect,
                8.0)
        << v;
  }
}

TEST(FixedNumberSqrt, NegativeArgumentAndLimit) {
  LogCapture log;
  EXPECT_EQ(FixedNumber::Sqrt(FixedNumber(-1)), FixedNumber::Zero);
  auto errors = log.Messages(LogSeverity::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "FixedNumber:对负数-1进行开方，结果为零");
  // Drops the error of the first half so that the second half starts with an empty log.
  log.Clear();
  // At 2^31 the quotient wraps and the iteration never settles.
  FixedNumber::Sqrt(Raw(std::int64_t{1} << 47));
  // Raw 2^47 shifted left by 16 becomes the lowest 64-bit value, so the first estimate is already
  // negative, -2^46. The loop uses up its passes and warns.
  auto warnings = log.Messages(LogSeverity::Warn);
  ASSERT_EQ(warnings.size(), 1u);
  // Only the fixed start of the message is compared, as the unsettled result that follows has no
  // meaningful value to expect.
  EXPECT_EQ(warnings[0].rfind("FixedNumber:对2147483648进行开平方，结果", 0), 0u) << warnings[0];
  EXPECT_NE(warnings[0].find("精度不足"), std::string::npos);
}

}  // namespace
