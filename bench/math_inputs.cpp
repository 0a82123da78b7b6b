/*
 * Draws the operands of each operation from fixed seeds, keeps them for the whole run and computes
 * the double-precision answers that results are measured against. The first call of InputsOf
 * builds the sets of all operations at once; later calls, from the timing loops and from
 * Reference, read the same vectors. An operand is held as a 64-bit raw value and as a 32-bit copy,
 * so both libraries work on equal numbers.
 */
#include "bench/math_inputs.h"

#include <random>

namespace bench {

namespace {

// Draws a before b for each index from a single generator, so the seed and the drawing order
// together determine the set.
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
    // Both ends are included, and the draw is over raw steps of 1/65536: 0.5 becomes 32768.
    std::uniform_int_distribution<std::int64_t> d(static_cast<std::int64_t>(lo * 65536), static_cast<std::int64_t>(hi * 65536));
    return d(rng);
  };
}
// Fills the unused second operand without advancing the generator.
auto NoRaw() {
  return [](std::mt19937_64&) { return std::int64_t{0}; };
}

Inputs MakeInputs(Op op) {
  switch (op) {
    case Op::Add:
      // Two operands of 16000 add up to raw 2097152000, still inside 32 bits.
      return Make(1, Uniform(-16000, 16000), Uniform(-16000, 16000));
    case Op::Mul:
      // 181 * 181 is 32761, just under the 32768 where 16 integer bits with sign end.
      return Make(2, Uniform(-181, 181), Uniform(-181, 181));
    case Op::Div: {
      // |a / b| stays below 2000.
      auto divisor = [](std::mt19937_64& rng) {
        std::int64_t m = Uniform(0.5, 1000)(rng);
        // The magnitude is drawn away from zero and the sign comes from a separate draw, so no
        // divisor is zero.
        return (rng() & 1) ? m : -m;
      };
      return Make(3, Uniform(-1000, 1000), divisor);
    }
    case Op::Sqrt:
      return Make(4, Uniform(0, 32767), NoRaw());
    case Op::Sin:
      return Make(5, Uniform(-10, 10), NoRaw());
    case Op::Atan2: {
      // Whole numbers, never both zero.
      auto whole = [](std::mt19937_64& rng) {
        std::uniform_int_distribution<std::int64_t> d(-10000, 10000);
        return d(rng);
      };
      Inputs in = Make(6, whole, whole);
      for (std::size_t k = 0; k < kCount; ++k) {
        // Must come before the shifted copies are made, so that they carry the replacement too.
        if (in.a[k] == 0 && in.b[k] == 0) in.b[k] = 1;
        in.a32[k] = static_cast<std::int32_t>(in.a[k] * 65536);
        in.b32[k] = static_cast<std::int32_t>(in.b[k] * 65536);
      }
      return in;
    }
    case Op::Exp:
      return Make(7, Uniform(-10, 10), NoRaw());
    case Op::Log: {
      // Spread evenly over the logarithm, from 0.001 to 30000.
      auto logUniform = [](std::mt19937_64& rng) {
        std::uniform_real_distribution<double> d(std::log(0.001), std::log(30000.0));
        // The smallest value, 0.001, truncates to raw 65, so the logarithm never sees zero.
        return static_cast<std::int64_t>(std::exp(d(rng)) * 65536);
      };
      return Make(8, logUniform, NoRaw());
    }
  }
  return {};
}

}  // namespace

const char* OpName(Op op) {
  static constexpr const char* names[] = {"Add", "Mul", "Div", "Sqrt", "Sin", "Atan2", "Exp", "Log"};
  return names[static_cast<int>(op)];
}

const char* OpRange(Op op) {
  static constexpr const char* ranges[] = {"[-16000, 16000]", "[-181, 181]", "[-1000, 1000] / +-[0.5, 1000]",
                                           "[0, 32767]",      "[-10, 10] rad", "whole y, x in [-10000, 10000]",
                                           "[-10, 10]",       "[0.001, 30000]"};
  return ranges[static_cast<int>(op)];
}

const Inputs& InputsOf(Op op) {
  static const std::array<Inputs, kOps.size()> all = [] {
    std::array<Inputs, kOps.size()> made;
    for (Op o : kOps) made[static_cast<int>(o)] = MakeInputs(o);
    return made;
  }();
  return all[static_cast<int>(op)];
}

double Reference(Op op, std::size_t i) {
  const Inputs& in = InputsOf(op);
  double a = Value(in.a[i]), b = Value(in.b[i]);
  switch (op) {
    case Op::Add:
      return a + b;
    case Op::Mul:
      return a * b;
    case Op::Div:
      return a / b;
    case Op::Sqrt:
      return std::sqrt(a);
    case Op::Sin:
      return std::sin(a);
    case Op::Atan2:
      // The unscaled whole numbers serve here, as only their ratio and signs matter.
      return std::atan2(static_cast<double>(in.a[i]), static_cast<double>(in.b[i]));
    case Op::Exp:
      return std::exp(a);
    case Op::Log:
      return std::log(a);
  }
  return 0;
}

}  // namespace bench
