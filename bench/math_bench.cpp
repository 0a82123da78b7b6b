// The library's arithmetic and elementary functions against libfixmath's, on the same
// pre-generated inputs from their common range, with the accuracy of each side against
// double precision.

#include <benchmark/benchmark.h>
#include <libfixmath/fix16.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_summary.h"
#include "bench/fixed_calls.h"
#include "fixedmath/integer/int_math.h"
#include "fixedmath/number/fixed_number.h"

namespace bench {

namespace {

using GameLogic::FixedNumber;

constexpr std::size_t kCount = 4096;  // a power of two
constexpr std::size_t kMask = kCount - 1;

// Raw inputs with 16 fraction bits (whole numbers for the arc tangent), the same values
// for both libraries.
struct Inputs {
  std::vector<std::int64_t> a, b;
  std::vector<std::int32_t> a32, b32;
};

template <class DrawA, class DrawB>
Inputs Make(unsigned seed, DrawA drawA, DrawB drawB) {
  std::mt19937_64 rng(seed);
  Inputs in;
  for (std::size_t i = 0; i < kCount; ++i) {
    std::int64_t a = drawA(rng);
    std::int64_t b = drawB(rng);
    in.a.push_back(a);
    in.b.push_back(b);
    in.a32.push_back(static_cast<std::int32_t>(a));
    in.b32.push_back(static_cast<std::int32_t>(b));
  }
  return in;
}

// Uniform raw values for the real range [lo, hi].
auto Uniform(double lo, double hi) {
  return [lo, hi](std::mt19937_64& rng) {
    std::uniform_int_distribution<std::int64_t> d(static_cast<std::int64_t>(lo * 65536), static_cast<std::int64_t>(hi * 65536));
    return d(rng);
  };
}
auto NoRaw() {
  return [](std::mt19937_64&) { return std::int64_t{0}; };
}

const Inputs& AddInputs() {
  static const Inputs in = Make(1, Uniform(-16000, 16000), Uniform(-16000, 16000));
  return in;
}
const Inputs& MulInputs() {
  static const Inputs in = Make(2, Uniform(-181, 181), Uniform(-181, 181));
  return in;
}
const Inputs& DivInputs() {
  // |a / b| stays below 2000.
  auto divisor = [](std::mt19937_64& rng) {
    std::int64_t m = Uniform(0.5, 1000)(rng);
    return (rng() & 1) ? m : -m;
  };
  static const Inputs in = Make(3, Uniform(-1000, 1000), divisor);
  return in;
}
const Inputs& SqrtInputs() {
  static const Inputs in = Make(4, Uniform(0, 32767), NoRaw());
  return in;
}
const Inputs& SinInputs() {
  static const Inputs in = Make(5, Uniform(-10, 10), NoRaw());
  return in;
}
const Inputs& Atan2Inputs() {
  // Whole numbers, never both zero; libfixmath gets them shifted to its raw form.
  auto whole = [](std::mt19937_64& rng) {
    std::uniform_int_distribution<std::int64_t> d(-10000, 10000);
    return d(rng);
  };
  static const Inputs in = [&] {
    Inputs i = Make(6, whole, whole);
    for (std::size_t k = 0; k < kCount; ++k) {
      if (i.a[k] == 0 && i.b[k] == 0) i.b[k] = 1;
      i.a32[k] = static_cast<std::int32_t>(i.a[k] * 65536);
      i.b32[k] = static_cast<std::int32_t>(i.b[k] * 65536);
    }
    return i;
  }();
  return in;
}
const Inputs& ExpInputs() {
  static const Inputs in = Make(7, Uniform(-10, 10), NoRaw());
  return in;
}
const Inputs& LogInputs() {
  // Spread evenly over the logarithm, from 0.001 to 30000.
  auto logUniform = [](std::mt19937_64& rng) {
    std::uniform_real_distribution<double> d(std::log(0.001), std::log(30000.0));
    return static_cast<std::int64_t>(std::exp(d(rng)) * 65536);
  };
  static const Inputs in = Make(8, logUniform, NoRaw());
  return in;
}

double Value(std::int64_t raw) { return static_cast<double>(raw) / 65536.0; }

template <class T, class Fn>
void Unary(benchmark::State& state, const std::vector<T>& a, Fn fn) {
  std::size_t i = 0;
  for (auto _ : state) {
    auto r = fn(a[i]);
    benchmark::DoNotOptimize(r);
    i = (i + 1) & kMask;
  }
}
template <class T, class Fn>
void Binary(benchmark::State& state, const std::vector<T>& a, const std::vector<T>& b, Fn fn) {
  std::size_t i = 0;
  for (auto _ : state) {
    auto r = fn(a[i], b[i]);
    benchmark::DoNotOptimize(r);
    i = (i + 1) & kMask;
  }
}

// FixedNumber is one 64-bit field, passed like the raw value itself.
std::int64_t OurSqrt(std::int64_t a) { return FixedNumber::Sqrt(FixedNumber(a)).bits; }
std::int64_t OurSin(std::int64_t a) { return FixedNumber::Sin(FixedNumber(a)).bits; }
std::int64_t OurExp(std::int64_t a) { return FixedNumber::Exp(FixedNumber(a)).bits; }
std::int64_t OurLog(std::int64_t a) { return FixedNumber::Log(FixedNumber(a)).bits; }
std::int64_t OurAtan2(std::int64_t y, std::int64_t x) {
  return GameLogic::IntMath::atan2(static_cast<std::int32_t>(y), static_cast<std::int32_t>(x)).nom;
}

}  // namespace

void BM_Add_Fixed(benchmark::State& s) { Binary(s, AddInputs().a, AddInputs().b, FixedAdd); }
void BM_Add_Fix16(benchmark::State& s) { Binary(s, AddInputs().a32, AddInputs().b32, fix16_add); }
void BM_Mul_Fixed(benchmark::State& s) { Binary(s, MulInputs().a, MulInputs().b, FixedMul); }
void BM_Mul_Fix16(benchmark::State& s) { Binary(s, MulInputs().a32, MulInputs().b32, fix16_mul); }
void BM_Div_Fixed(benchmark::State& s) { Binary(s, DivInputs().a, DivInputs().b, FixedDiv); }
void BM_Div_Fix16(benchmark::State& s) { Binary(s, DivInputs().a32, DivInputs().b32, fix16_div); }
void BM_Sqrt_Fixed(benchmark::State& s) { Unary(s, SqrtInputs().a, OurSqrt); }
void BM_Sqrt_Fix16(benchmark::State& s) { Unary(s, SqrtInputs().a32, fix16_sqrt); }
void BM_Sin_Fixed(benchmark::State& s) { Unary(s, SinInputs().a, OurSin); }
void BM_Sin_Fix16(benchmark::State& s) { Unary(s, SinInputs().a32, fix16_sin); }
void BM_Atan2_Fixed(benchmark::State& s) { Binary(s, Atan2Inputs().a, Atan2Inputs().b, OurAtan2); }
void BM_Atan2_Fix16(benchmark::State& s) { Binary(s, Atan2Inputs().a32, Atan2Inputs().b32, fix16_atan2); }
void BM_Exp_Fixed(benchmark::State& s) { Unary(s, ExpInputs().a, OurExp); }
void BM_Exp_Fix16(benchmark::State& s) { Unary(s, ExpInputs().a32, fix16_exp); }
void BM_Log_Fixed(benchmark::State& s) { Unary(s, LogInputs().a, OurLog); }
void BM_Log_Fix16(benchmark::State& s) { Unary(s, LogInputs().a32, fix16_log); }

BENCHMARK(BM_Add_Fixed);
BENCHMARK(BM_Add_Fix16);
BENCHMARK(BM_Mul_Fixed);
BENCHMARK(BM_Mul_Fix16);
BENCHMARK(BM_Div_Fixed);
BENCHMARK(BM_Div_Fix16);
BENCHMARK(BM_Sqrt_Fixed);
BENCHMARK(BM_Sqrt_Fix16);
BENCHMARK(BM_Sin_Fixed);
BENCHMARK(BM_Sin_Fix16);
BENCHMARK(BM_Atan2_Fixed);
BENCHMARK(BM_Atan2_Fix16);
BENCHMARK(BM_Exp_Fixed);
BENCHMARK(BM_Exp_Fix16);
BENCHMARK(BM_Log_Fixed);
BENCHMARK(BM_Log_Fix16);

namespace {

struct ErrorStats {
  double max = 0;
  double mean = 0;
};

template <class Actual, class Reference>
ErrorStats Measure(Actual actual, Reference reference) {
  ErrorStats s;
  for (std::size_t i = 0; i < kCount; ++i) {
    double e = std::abs(actual(i) - reference(i));
    s.max = std::max(s.max, e);
    s.mean += e;
  }
  s.mean /= kCount;
  return s;
}

struct AccuracyRow {
  const char* op;
  const char* range;
  ErrorStats fixed;
  ErrorStats fix16;
};

std::vector<AccuracyRow> AccuracyRows() {
  std::vector<AccuracyRow> rows;
  {
    const Inputs& in = AddInputs();
    auto ref = [&](std::size_t i) { return Value(in.a[i]) + Value(in.b[i]); };
    rows.push_back({"Add", "[-16000, 16000]", Measure([&](std::size_t i) { return Value(FixedAdd(in.a[i], in.b[i])); }, ref),
                    Measure([&](std::size_t i) { return Value(fix16_add(in.a32[i], in.b32[i])); }, ref)});
  }
  {
    const Inputs& in = MulInputs();
    auto ref = [&](std::size_t i) { return Value(in.a[i]) * Value(in.b[i]); };
    rows.push_back({"Mul", "[-181, 181]", Measure([&](std::size_t i) { return Value(FixedMul(in.a[i], in.b[i])); }, ref),
                    Measure([&](std::size_t i) { return Value(fix16_mul(in.a32[i], in.b32[i])); }, ref)});
  }
  {
    const Inputs& in = DivInputs();
    auto ref = [&](std::size_t i) { return Value(in.a[i]) / Value(in.b[i]); };
    rows.push_back({"Div", "[-1000, 1000] / +-[0.5, 1000]",
                    Measure([&](std::size_t i) { return Value(FixedDiv(in.a[i], in.b[i])); }, ref),
                    Measure([&](std::size_t i) { return Value(fix16_div(in.a32[i], in.b32[i])); }, ref)});
  }
  {
    const Inputs& in = SqrtInputs();
    auto ref = [&](std::size_t i) { return std::sqrt(Value(in.a[i])); };
    rows.push_back({"Sqrt", "[0, 32767]", Measure([&](std::size_t i) { return Value(OurSqrt(in.a[i])); }, ref),
                    Measure([&](std::size_t i) { return Value(fix16_sqrt(in.a32[i])); }, ref)});
  }
  {
    const Inputs& in = SinInputs();
    auto ref = [&](std::size_t i) { return std::sin(Value(in.a[i])); };
    rows.push_back({"Sin", "[-10, 10] rad", Measure([&](std::size_t i) { return Value(OurSin(in.a[i])); }, ref),
                    Measure([&](std::size_t i) { return Value(fix16_sin(in.a32[i])); }, ref)});
  }
  {
    const Inputs& in = Atan2Inputs();
    auto ref = [&](std::size_t i) { return std::atan2(static_cast<double>(in.a[i]), static_cast<double>(in.b[i])); };
    rows.push_back({"Atan2", "whole y, x in [-10000, 10000]",
                    Measure([&](std::size_t i) { return OurAtan2(in.a[i], in.b[i]) / 10000.0; }, ref),
                    Measure([&](std::size_t i) { return Value(fix16_atan2(in.a32[i], in.b32[i])); }, ref)});
  }
  {
    const Inputs& in = ExpInputs();
    auto ref = [&](std::size_t i) { return std::exp(Value(in.a[i])); };
    rows.push_back({"Exp", "[-10, 10]", Measure([&](std::size_t i) { return Value(OurExp(in.a[i])); }, ref),
                    Measure([&](std::size_t i) { return Value(fix16_exp(in.a32[i])); }, ref)});
  }
  {
    const Inputs& in = LogInputs();
    auto ref = [&](std::size_t i) { return std::log(Value(in.a[i])); };
    rows.push_back({"Log", "[0.001, 30000]", Measure([&](std::size_t i) { return Value(OurLog(in.a[i])); }, ref),
                    Measure([&](std::size_t i) { return Value(fix16_log(in.a32[i])); }, ref)});
  }
  return rows;
}

}  // namespace

void PrintMathSummary(const Timings& timings) {
  std::printf("\nArithmetic and functions: time per call (ns) and absolute error against double\n");
  std::printf("%-6s %-30s %9s %9s %7s   %12s %12s   %12s %12s\n", "op", "inputs", "Fixed", "Fix16", "ratio",
              "Fixed max", "Fixed mean", "Fix16 max", "Fix16 mean");
  for (const AccuracyRow& row : AccuracyRows()) {
    double ours = timings.Get(std::string("BM_") + row.op + "_Fixed");
    double theirs = timings.Get(std::string("BM_") + row.op + "_Fix16");
    std::printf("%-6s %-30s %9.2f %9.2f %7.2f   %12.3e %12.3e   %12.3e %12.3e\n", row.op, row.range, ours, theirs,
                theirs > 0 ? ours / theirs : 0.0, row.fixed.max, row.fixed.mean, row.fix16.max, row.fix16.mean);
  }
  std::printf("(ratio = Fixed / Fix16: below 1 means this library is faster; NaN marks a benchmark not run)\n");
}

}  // namespace bench
