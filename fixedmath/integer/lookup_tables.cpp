/*
 * Computes the trigonometric values in double precision and rounds them into integer arrays. Each
 * accessor passes an exact function to Fill, which evaluates it once per index, and keeps the
 * array in a function-local static that callers share by reference.
 */
#include "fixedmath/integer/lookup_tables.h"

#include <cmath>
#include <numbers>

namespace GameLogic {

namespace {

std::int32_t Nearest(double v) { return static_cast<std::int32_t>(std::lround(v)); }

template <std::size_t N, class Exact>
std::array<std::int32_t, N> Fill(Exact exact) {
  std::array<std::int32_t, N> t{};
  for (std::size_t i = 0; i < N; ++i) t[i] = Nearest(exact(static_cast<int>(i)));
  return t;
}

}  // namespace

double AcosLookupTable::exact(int i) { return std::acos(static_cast<double>(i) / HALF_COUNT - 1.0) * 10000.0; }

// The extra entry serves index 1024, a cosine of exactly 1, which IntMath::acos can reach.
const std::array<std::int32_t, AcosLookupTable::COUNT + 1>& AcosLookupTable::table() {
  static const auto t = Fill<COUNT + 1>(exact);
  return t;
}

double Atan2LookupTable::exact(int i) {
  // Undoes x + 128 * y: entry 130 is x = 2, y = 1.
  int x = i % DIM;
  int y = i / DIM;
  if (x == 0 && y == 0) return 0.0;
  return std::atan2(static_cast<double>(y), static_cast<double>(x)) * 10000.0;
}

const std::array<std::int32_t, Atan2LookupTable::COUNT>& Atan2LookupTable::table() {
  static const auto t = Fill<COUNT>(exact);
  return t;
}

// COUNT steps make one full turn, so entry 1024 is a quarter turn, with sine 10000.
double SinCosLookupTable::exact_sin(int i) { return std::sin(2.0 * std::numbers::pi * i / COUNT) * FACTOR; }
double SinCosLookupTable::exact_cos(int i) { return std::cos(2.0 * std::numbers::pi * i / COUNT) * FACTOR; }

const std::array<std::int32_t, SinCosLookupTable::COUNT>& SinCosLookupTable::sin_table() {
  static const auto t = Fill<COUNT>(exact_sin);
  return t;
}

const std::array<std::int32_t, SinCosLookupTable::COUNT>& SinCosLookupTable::cos_table() {
  static const auto t = Fill<COUNT>(exact_cos);
  return t;
}

}  // namespace GameLogic
