// The library's arithmetic and elementary functions against libfixmath's, built twice
// (with and without its overflow checks), on the same pre-generated inputs from their
// common range, with the accuracy of each side against double precision.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_summary.h"
#include "bench/fixed_calls.h"
#include "bench/math_inputs.h"
#include "fixedmath/integer/int_math.h"
#include "fixedmath/number/fixed_number.h"

#ifndef BENCH_OURS_BUILD
#define BENCH_OURS_BUILD "unknown"
#endif

namespace bench {

// Defined in the peer source when that is compiled without FIXMATH_NO_OVERFLOW. No header declares
// it, so this signature has to match the definition by hand.
const Side& CheckedPeer();
#ifdef BENCH_HAVE_UNCHECKED_PEER
// Needs the second compilation of the peer source, with FIXMATH_NO_OVERFLOW defined; setting the
// macro here without linking that object leaves the symbol unresolved.
const Side& UncheckedPeer();
#endif

namespace {

using GameLogic::FixedNumber;

// FixedNumber is one 64-bit field, passed like the raw value itself.
std::int64_t OurSqrt(std::int64_t a) { return FixedNumber::Sqrt(FixedNumber(a)).bits; }
std::int64_t OurSin(std::int64_t a) { return FixedNumber::Sin(FixedNumber(a)).bits; }
std::int64_t OurExp(std::int64_t a) { return FixedNumber::Exp(FixedNumber(a)).bits; }
std::int64_t OurLog(std::int64_t a) { return FixedNumber::Log(FixedNumber(a)).bits; }
// The integer arc tangent takes 32-bit arguments. The narrowing loses nothing, since the Atan2
// inputs are whole numbers within 10000 of zero.
std::int64_t OurAtan2(std::int64_t y, std::int64_t x) {
  return GameLogic::IntMath::atan2(static_cast<std::int32_t>(y), static_cast<std::int32_t>(x)).nom;
}

const Inputs& In(Op op) { return InputsOf(op); }

void Add(benchmark::State& s) { Binary(s, In(Op::Add).a, In(Op::Add).b, FixedAdd); }
void Mul(benchmark::State& s) { Binary(s, In(Op::Mul).a, In(Op::Mul).b, FixedMul); }
void Div(benchmark::State& s) { Binary(s, In(Op::Div).a, In(Op::Div).b, FixedDiv); }
void Sqrt(benchmark::State& s) { Unary(s, In(Op::Sqrt).a, OurSqrt); }
void Sin(benchmark::State& s) { Unary(s, In(Op::Sin).a, OurSin); }
void Atan2(benchmark::State& s) { Binary(s, In(Op::Atan2).a, In(Op::Atan2).b, OurAtan2); }
void Exp(benchmark::State& s) { Unary(s, In(Op::Exp).a, OurExp); }
void Log(benchmark::State& s) { Unary(s, In(Op::Log).a, OurLog); }

// Answers input i through the same functions that are timed, turned into double for Measure. For
// the one-argument operations b is zero and goes unused.
double Result(Op op, std::size_t i) {
  const Inputs& in = In(op);
  std::int64_t a = in.a[i], b = in.b[i];
  switch (op) {
    case Op::Add:
      return Value(FixedAdd(a, b));
    case Op::Mul:
      return Value(FixedMul(a, b));
    case Op::Div:
      return Value(FixedDiv(a, b));
    case Op::Sqrt:
      return Value(OurSqrt(a));
    case Op::Sin:
      return Value(OurSin(a));
    case Op::Atan2:
      return OurAtan2(a, b) / 10000.0;  // the arc tangent answers in ten-thousandths
    case Op::Exp:
      return Value(OurExp(a));
    case Op::Log:
      return Value(OurLog(a));
  }
  return 0;
}

std::array<ErrorStats, kOps.size()> Accuracy() {
  std::array<ErrorStats, kOps.size()> out;
  for (Op op : kOps) out[static_cast<int>(op)] = Measure(op, [op](std::size_t i) { return Result(op, i); });
  return out;
}

// The benchmark bodies stand in the order of enum Op, because they are picked by the numeric value
// of the operation; a new operation needs its entry at the same place here and in the peer's
// table. The static object keeps the pointers handed out by Sides valid.
const Side& Ours() {
  static const Side side{"Fixed", BENCH_OURS_BUILD, {Add, Mul, Div, Sqrt, Sin, Atan2, Exp, Log}, Accuracy};
  return side;
}

// Our side must stay first: the summary divides the time at index 0 by each later one.
std::vector<const Side*> Sides() {
  std::vector<const Side*> sides{&Ours(), &CheckedPeer()};
#ifdef BENCH_HAVE_UNCHECKED_PEER
  sides.push_back(&UncheckedPeer());
#endif
  return sides;
}

// Both the registration and the summary build names here, so a timing is found again under the
// exact name it ran as, for example BM_Sqrt_Fixed.
std::string BenchName(Op op, const Side& side) { return std::string("BM_") + OpName(op) + "_" + side.name; }

// "Checked" for "Fix16Checked": the ratio heads stay narrow.
std::string RatioHead(const Side& side) {
  std::string name = side.name;
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // length check keeps a bare "Fix16" from becoming an empty head.
  return name.rfind("Fix16", 0) == 0 && name.size() > 5 ? name.substr(5) : name;
}

}  // namespace

// Has to run before the benchmarks are started. The sides of one operation are registered next to
// each other, so their results appear together.
void RegisterMathBenchmarks() {
  const std::vector<const Side*> sides = Sides();
  for (Op op : kOps) {
    for (const Side* side : sides) {
      benchmark::RegisterBenchmark(BenchName(op, *side).c_str(), side->bench[static_cast<int>(op)]);
    }
  }
}

void PrintMathSummary(const Timings& timings) {
  const std::vector<const Side*> sides = Sides();
  std::printf("\nArithmetic and functions, one call per operation; the sides were built as follows:\n");
  for (const Side* side : sides) std::printf("  %-15s %s\n", side->name, side->build);

  std::printf("\nTime per call (ns); ratio = Fixed / peer, below 1 means this library is faster\n");
  std::printf("%-6s %-30s", "op", "inputs");
  for (const Side* side : sides) std::printf(" %15s", side->name);
  for (std::size_t k = 1; k < sides.size(); ++k) std::printf(" %16s", (std::string("Fixed/") + RatioHead(*sides[k])).c_str());
  std::printf("\n");
  for (Op op : kOps) {
    std::printf("%-6s %-30s", OpName(op), OpRange(op));
    std::vector<double> ns;
    for (const Side* side : sides) ns.push_back(timings.Get(BenchName(op, *side)));
    for (double t : ns) std::printf(" %15.2f", t);
    // 4 ns for us against 8 ns for a peer prints 0.50. A NaN on either side makes the ratio NaN
    // too.
    for (std::size_t k = 1; k < ns.size(); ++k) std::printf(" %16.2f", ns[0] / ns[k]);
    std::printf("\n");
  }

  std::printf("\nAbsolute error against double, max / mean\n");
  std::printf("%-6s", "op");
  for (const Side* side : sides) std::printf(" %25s", side->name);
  std::printf("\n");
  std::vector<std::array<ErrorStats, kOps.size()>> errors;
  // Runs every operation over all 65536 inputs, once per side, before the rows are printed,
  // because a row needs one operation from all sides.
  for (const Side* side : sides) errors.push_back(side->accuracy());
  for (Op op : kOps) {
    std::printf("%-6s", OpName(op));
    for (const auto& e : errors) {
      const ErrorStats& s = e[static_cast<int>(op)];
      // Three spaces, ten digits, the slash with its spaces and ten more make 26 columns, the
      // width of a head above.
      std::printf("   %10.3e / %10.3e", s.max, s.mean);
    }
    std::printf("\n");
  }
  std::printf("(NaN marks a benchmark not run)\n");
}

}  // namespace bench
