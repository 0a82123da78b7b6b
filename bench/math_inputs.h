#pragma once
// What every side of the arithmetic benchmark shares: the operations, their inputs, the
// loops that time one call per iteration, and the error of results against double.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bench {

// 65536 inputs per operation, walked in order. libfixmath's result caches (when built
// with them) are direct-mapped with 4096 slots, so a value comes back only after sixteen
// others have claimed its slot: a cache cannot turn the repetition into hits.
constexpr std::size_t kCount = std::size_t{1} << 16;
constexpr std::size_t kMask = kCount - 1;

enum class Op { Add, Mul, Div, Sqrt, Sin, Atan2, Exp, Log };
constexpr std::array<Op, 8> kOps = {Op::Add, Op::Mul, Op::Div, Op::Sqrt, Op::Sin, Op::Atan2, Op::Exp, Op::Log};

const char* OpName(Op op);
// The real range the inputs are drawn from.
const char* OpRange(Op op);

// Raw inputs with 16 fraction bits (whole numbers for the arc tangent, whose libfixmath
// copies in a32/b32 are shifted to its raw form), the same values for every side.
struct Inputs {
  std::vector<std::int64_t> a, b;
  std::vector<std::int32_t> a32, b32;
};
const Inputs& InputsOf(Op op);

// The exact result for input i, in double.
double Reference(Op op, std::size_t i);

inline double Value(std::int64_t raw) { return static_cast<double>(raw) / 65536.0; }

struct ErrorStats {
  double max = 0;
  double mean = 0;
};

// Absolute error of result(i) against Reference(op, i) over all inputs.
template <class Result>
ErrorStats Measure(Op op, Result result) {
  ErrorStats s;
  for (std::size_t i = 0; i < kCount; ++i) {
    double e = std::abs(result(i) - Reference(op, i));
    s.max = std::max(s.max, e);
    s.mean += e;
  }
  s.mean /= kCount;
  return s;
}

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

using BenchFn = void (*)(benchmark::State&);

// One side of the comparison: a benchmark body and the accuracy per operation.
struct Side {
  const char* name;   // short, in benchmark names and table heads
  const char* build;  // how this side was compiled
  std::array<BenchFn, kOps.size()> bench;
  std::array<ErrorStats, kOps.size()> (*accuracy)();
};

}  // namespace bench
