// libfixmath's side of the arithmetic benchmark. This file is compiled once per build of
// the peer; the build without overflow checks sees FIXMATH_NO_OVERFLOW and renamed
// symbols, so each copy calls its own library.

#include <libfixmath/fix16.h>

#include "bench/math_inputs.h"

#ifndef BENCH_PEER_BUILD
#define BENCH_PEER_BUILD "unknown"
#endif

namespace bench {

namespace {

#ifdef FIXMATH_NO_OVERFLOW
// Without checks the header makes addition inline; one out-of-line call, as on the
// other sides.
__attribute__((noinline)) fix16_t PeerAdd(fix16_t a, fix16_t b) { return fix16_add(a, b); }
constexpr const char* kName = "Fix16Unchecked";
#else
fix16_t PeerAdd(fix16_t a, fix16_t b) { return fix16_add(a, b); }
constexpr const char* kName = "Fix16Checked";
#endif

const Inputs& In(Op op) { return InputsOf(op); }

void Add(benchmark::State& s) { Binary(s, In(Op::Add).a32, In(Op::Add).b32, PeerAdd); }
void Mul(benchmark::State& s) { Binary(s, In(Op::Mul).a32, In(Op::Mul).b32, fix16_mul); }
void Div(benchmark::State& s) { Binary(s, In(Op::Div).a32, In(Op::Div).b32, fix16_div); }
void Sqrt(benchmark::State& s) { Unary(s, In(Op::Sqrt).a32, fix16_sqrt); }
void Sin(benchmark::State& s) { Unary(s, In(Op::Sin).a32, fix16_sin); }
void Atan2(benchmark::State& s) { Binary(s, In(Op::Atan2).a32, In(Op::Atan2).b32, fix16_atan2); }
void Exp(benchmark::State& s) { Unary(s, In(Op::Exp).a32, fix16_exp); }
void Log(benchmark::State& s) { Unary(s, In(Op::Log).a32, fix16_log); }

double Result(Op op, std::size_t i) {
  const Inputs& in = In(op);
  fix16_t a = in.a32[i], b = in.b32[i];
  switch (op) {
    case Op::Add:
      return fix16_to_dbl(PeerAdd(a, b));
    case Op::Mul:
      return fix16_to_dbl(fix16_mul(a, b));
    case Op::Div:
      return fix16_to_dbl(fix16_div(a, b));
    case Op::Sqrt:
      return fix16_to_dbl(fix16_sqrt(a));
    case Op::Sin:
      return fix16_to_dbl(fix16_sin(a));
    case Op::Atan2:
      return fix16_to_dbl(fix16_atan2(a, b));
    case Op::Exp:
      return fix16_to_dbl(fix16_exp(a));
    case Op::Log:
      return fix16_to_dbl(fix16_log(a));
  }
  return 0;
}

std::array<ErrorStats, kOps.size()> Accuracy() {
  std::array<ErrorStats, kOps.size()> out;
  for (Op op : kOps) out[static_cast<int>(op)] = Measure(op, [op](std::size_t i) { return Result(op, i); });
  return out;
}

}  // namespace

#ifdef FIXMATH_NO_OVERFLOW
const Side& UncheckedPeer() {
#else
const Side& CheckedPeer() {
#endif
  static const Side side{kName, BENCH_PEER_BUILD, {Add, Mul, Div, Sqrt, Sin, Atan2, Exp, Log}, Accuracy};
  return side;
}

}  // namespace bench
