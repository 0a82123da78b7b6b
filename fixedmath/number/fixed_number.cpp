/*
 * Implements the FixedNumber operations that are not inline: text, square root, angle conversion
 * and folding, and thin forwards to the trigonometric and exponential classes. Text goes through
 * double, while the root and the angle code stay on raw integers with wrapping arithmetic. A root
 * that is negative or does not settle is logged and still returns a value.
 */
#include "fixedmath/number/fixed_number.h"

#include "core/log/log.h"
#include "fixedmath/base/text.h"
#include "fixedmath/number/fixed_exp_log_func.h"
#include "fixedmath/number/fixed_tri_func.h"

namespace GameLogic {

namespace detail {
void ReportDivideByZero() { LOG::Error("/0", true); }
}  // namespace detail

namespace {

constexpr std::int64_t kEpsilonBits = 6;

// The quotient of rule "(a << 16) / b" for a divisor known not to be zero.
constexpr std::int64_t Quotient(std::int64_t a, std::int64_t b) { return wrap::Div(wrap::Shl(a, 16), b); }

std::string Replace(std::string text, std::string_view token, const std::string& value) {
  auto at = text.find(token);
  if (at != std::string::npos) text.replace(at, token.size(), value);
  return text;
}

}  // namespace

std::string FixedNumber::ToString() const { return NumberText(ToDouble()); }

FixedNumber FixedNumber::Sqrt(FixedNumber num) {
  if (num < Zero) {
    LOG::Error(Replace("FixedNumber:对负数{0}进行开方，结果为零", "{0}", num.ToString()), true);
    return Zero;
  }
  const std::int64_t n = num.bits;
  // num / 2 and every "/ 2" below are quotients by FixedNumber(2): (v << 16) / 131072.
  std::int64_t estimate = Quotient(n, 131072);
  // Raw 1 halves to raw 0, which cannot serve as a divisor, so inputs of raw 0 and raw 1 both give
  // Zero here.
  if (estimate == 0) return Zero;
  // Each pass averages the estimate with num / estimate. For 2 the raw estimates run 65536, 98304,
  // 92842, 92682; the next, 92681, moves by no more than 6 steps and is returned. The shift inside
  // Quotient needs num below 2^31.
  for (int i = 0; i < 100; ++i) {
    std::int64_t q;
    if (estimate == 0) [[unlikely]] {
      // Only reachable once the quotients have wrapped.
      detail::ReportDivideByZero();
      q = 0;
    } else {
      q = Quotient(n, estimate);
    }
    std::int64_t next = Quotient(wrap::Add(q, estimate), 131072);
    if (wrap::Abs(wrap::Sub(next, estimate)) <= kEpsilonBits) return FixedNumber(next);
    estimate = next;
  }
  LOG::Warn(Replace(Replace("FixedNumber:对{0}进行开平方，结果{1}精度不足", "{0}", num.ToString()), "{1}",
                    FixedNumber(estimate).ToString()),
            true);
  return FixedNumber(estimate);
}

// Multiplying first keeps precision: a stored PI / 180 would be raw 1143, and 180 times that is
// 205740 instead of 205887.
FixedNumber FixedNumber::AngleToRadian(FixedNumber angle) { return (angle * PI) / 180; }

FixedNumber FixedNumber::RadianToAngle(FixedNumber radian) { return (radian * 180) / PI; }

FixedNumber FixedNumber::AngleClamp360(FixedNumber angle) {
  if (Zero <= angle && angle < FN_360) return angle;
  // The first remainder keeps the sign, so -90 stays -90 and the added turn makes 270. The last
  // remainder is for exact turns: -360 becomes 0, then 360, then 0 again.
  return FixedNumber(wrap::Rem(wrap::Add(wrap::Rem(angle.bits, FN_360.bits), FN_360.bits), FN_360.bits));
}

FixedNumber FixedNumber::Sin(FixedNumber p1) { return FixedTriFunc::Sin(p1); }
FixedNumber FixedNumber::Cos(FixedNumber p1) { return FixedTriFunc::Cos(p1); }
FixedNumber FixedNumber::Asin_Angle(FixedNumber x) { return FixedTriFunc::Asin_Angle(x); }
FixedNumber FixedNumber::Acos_Angle(FixedNumber x) { return FixedTriFunc::Acos_Angle(x); }
FixedNumber FixedNumber::Log(FixedNumber x) { return FixedExpLogFunc::Log(x); }
FixedNumber FixedNumber::Exp(FixedNumber x) { return FixedExpLogFunc::Exp(x); }
FixedNumber FixedNumber::Pow(FixedNumber a, FixedNumber x) { return FixedExpLogFunc::Pow(a, x); }

}  // namespace GameLogic
