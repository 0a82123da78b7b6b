#include "fixedmath/number/fixed_exp_log_func.h"

#include "core/log/log.h"

namespace GameLogic {

namespace {

constexpr FixedNumber F(std::int64_t bits) { return FixedNumber(bits); }

// Arguments below this (0.1 truncated) are scaled up by ten, as those above one are
// scaled down, so the series always works on [0.1, 1] where it converges well.
constexpr std::int64_t kLogLowBits = 6553;

// The series' coefficients 2 * (1 / k) for k = 1, 3, 5, ..., 39: the int 1 divided by k
// truncates to floor(65536 / k), and the product with the int 2 doubles it.
constexpr std::array<std::int64_t, 20> MakeLnCoefficients() {
  std::array<std::int64_t, 20> c{};
  for (int j = 0; j < 20; ++j) c[j] = 2 * (65536 / (2 * j + 1));
  return c;
}
constexpr auto kLnCoefficients = MakeLnCoefficients();

// The raw denominators n! of the exponential series: n! * 65536, exact for n <= 10.
constexpr std::array<std::int64_t, 11> MakeFactorials() {
  std::array<std::int64_t, 11> f{};
  f[0] = 65536;
  for (int n = 1; n <= 10; ++n) f[n] = f[n - 1] * n;
  return f;
}
constexpr auto kFactorials = MakeFactorials();

constexpr std::int64_t MulBits(std::int64_t a, std::int64_t b) { return wrap::Mul(a, b) >> 16; }

std::string Replace(std::string text, std::string_view token, const std::string& value) {
  auto at = text.find(token);
  if (at != std::string::npos) text.replace(at, token.size(), value);
  return text;
}

}  // namespace

constexpr std::array<FixedNumber, 22> FixedExpLogFunc::EXP_TAB = {
    F(65536),          F(178145),         F(484248),         F(1316323),         F(3578134),
    F(9726372),        F(26439003),       F(71868611),       F(195359011),       F(531040493),
    F(1443516752),     F(3923882718),     F(10666211913),    F(28993750522),     F(78813132169),
    F(214236160913),   F(582353871487),   F(1583000881787),  F(4303039636944),   F(11696866584315),
    F(31795358498812), F(86428687100151),
};

FixedNumber FixedExpLogFunc::_ln(FixedNumber x) {
  if (x == FixedNumber::One) return FixedNumber::Zero;
  const FixedNumber y = (x - 1) / (x + 1);
  const std::int64_t y2 = MulBits(y.bits, y.bits);
  std::int64_t sum = 0;
  std::int64_t p = y.bits;
  for (int j = 0; j < 20; ++j) {
    const std::int64_t t = MulBits(kLnCoefficients[j], p);
    sum = wrap::Add(sum, t);
    if (wrap::Abs(t) <= FixedNumber::EPSILON.bits) break;
    p = MulBits(p, y2);
  }
  return FixedNumber(sum);
}

FixedNumber FixedExpLogFunc::Log(FixedNumber x) {
  int n = 0;
  while (x > FixedNumber::One) {
    x = FixedNumber(wrap::Div(wrap::Shl(x.bits, 16), TEN.bits));
    ++n;
  }
  while (x.bits > 0 && x.bits < kLogLowBits) {
    x = x * TEN;
    --n;
  }
  return (LIN10 * n) + _ln(x);
}

FixedNumber FixedExpLogFunc::Log(FixedNumber x, FixedNumber newBase) {
  if (newBase <= FixedNumber::Zero || newBase == FixedNumber::One) {
    LOG::Error(Replace("对数的底必须大于0且不为1，newBase={0}", "{0}", newBase.ToString()), true);
    return FixedNumber::Zero;
  }
  return Log(x) / Log(newBase);
}

FixedNumber FixedExpLogFunc::_exp(FixedNumber x) {
  if (x == FixedNumber::Zero) return FixedNumber::One;
  std::int64_t sum = FixedNumber::One.bits;
  std::int64_t num = FixedNumber::One.bits;
  // Unrolled so that every quotient is by a constant.
#pragma GCC unroll 10
  for (int n = 1; n <= 10; ++n) {
    num = MulBits(num, x.bits);
    const std::int64_t t = wrap::Shl(num, 16) / kFactorials[n];
    sum = wrap::Add(sum, t);
    if (wrap::Abs(t) <= FixedNumber::EPSILON.bits) break;
  }
  return FixedNumber(sum);
}

FixedNumber FixedExpLogFunc::Exp(FixedNumber x) {
  const FixedNumber a = FixedNumber::Abs(x);
  // The most negative raw value has no positive absolute value; it is out of range too.
  if (a > MAX_EXP_X || a < FixedNumber::Zero) {
    LOG::Error(Replace(Replace("Exp的指数绝对值{0}大于上限{1}:", "{0}", a.ToString()), "{1}", MAX_EXP_X.ToString()),
               true);
    return FixedNumber::Zero;
  }
  const int k = static_cast<int>(a.bits >> 16);
  const FixedNumber w = a - k;
  FixedNumber s = EXP_TAB[k] * _exp(w);
  if (x < FixedNumber::Zero) s = 1 / s;
  return s;
}

FixedNumber FixedExpLogFunc::Pow(FixedNumber a, FixedNumber x) { return Exp(Log(a) * x); }

}  // namespace GameLogic
