/*
 * Turns radians into a whole degree, folds it into one turn and reads the sine from a quarter-wave
 * table by symmetry; cosine is the same lookup a quarter turn later. The inverse functions search
 * that table for the nearest sine, so they too answer in whole degrees.
 */
#include "fixedmath/number/fixed_tri_func.h"

#include <algorithm>

namespace GameLogic {

namespace {
// The 64-bit parameter selects the raw constructor; a plain int literal would be scaled by 65536.
constexpr FixedNumber F(std::int64_t bits) { return FixedNumber(bits); }
}  // namespace

// The index is the degree, and 90 needs its own entry because the mirrored lookups reach it.
// Values must keep rising strictly, since the arcsine search depends on that order.
constexpr std::array<FixedNumber, 91> FixedTriFunc::SIN_TAB = {
    F(0), F(1143), F(2287), F(3430), F(4571), F(5712), F(6850), F(7986), F(9120), F(10251),
    F(11380), F(12504), F(13625), F(14742), F(15854), F(16962), F(18064), F(19160), F(20251), F(21336),
    F(22414), F(23486), F(24550), F(25606), F(26656), F(27696), F(28729), F(29752), F(30767), F(31772),
    F(32768), F(33753), F(34728), F(35693), F(36647), F(37590), F(38521), F(39440), F(40347), F(41243),
    F(42125), F(42995), F(43852), F(44695), F(45525), F(46341), F(47142), F(47929), F(48702), F(49460),
    F(50203), F(50931), F(51643), F(52339), F(53019), F(53683), F(54331), F(54963), F(55577), F(56175),
    F(56756), F(57319), F(57865), F(58393), F(58903), F(59395), F(59870), F(60325), F(60763), F(61183),
    F(61583), F(61965), F(62328), F(62672), F(62997), F(63303), F(63589), F(63856), F(64104), F(64332),
    F(64540), F(64729), F(64898), F(65047), F(65176), F(65286), F(65376), F(65446), F(65496), F(65526),
    F(65536),};

FixedNumber FixedTriFunc::Sin(FixedNumber radian) {
  // Whole degrees, nearest, halves away from zero.
  const FixedNumber twoPi = 2 * FixedNumber::PI;
  // Raw 34314 times 360, divided by two pi, is about 29.9996 and rounds to 30. The scaling by 360
  // wraps beyond roughly 5.9 million radians, so angles must stay below that.
  int a = ((radian * TAB_N) / twoPi).RoundToInt();
  // The remainder of a negative angle is negative: -30 becomes 330, while -360 becomes 360 and
  // needs the second remainder to reach 0.
  if (a < 0 || a >= TAB_N) a = ((a % TAB_N) + TAB_N) % TAB_N;
  // The four quarters mirror or negate the table so that the index stays within 0 to 90: 150 reads
  // entry 30, 200 reads minus entry 20, 330 reads minus entry 30.
  if (a < TAB_N / 4) return SIN_TAB[a];
  if (a < TAB_N / 2) return SIN_TAB[TAB_N / 2 - a];
  if (a < 3 * TAB_N / 4) return -SIN_TAB[a - TAB_N / 2];
  return -SIN_TAB[TAB_N - a];
}

FixedNumber FixedTriFunc::Cos(FixedNumber radian) { return Sin(radian + FixedNumber::PI / 2); }

FixedNumber FixedTriFunc::Asin_Angle(FixedNumber x) {
  FixedNumber c = FixedNumber::Clamp(x, -FixedNumber::One, FixedNumber::One);
  // The table holds no negative sines, so the search runs on the magnitude and the sign is put
  // back afterwards: -0.5 finds 30 and returns -30.
  int k = Asin_Angle_BinarySearch(0, TAB_N / 4, FixedNumber::Abs(c));
  FixedNumber degrees(k);
  return c < FixedNumber::Zero ? -degrees : degrees;
}

FixedNumber FixedTriFunc::Acos_Angle(FixedNumber x) {
  FixedNumber c = FixedNumber::Clamp(x, -FixedNumber::One, FixedNumber::One);
  return FixedNumber(TAB_N / 4) - Asin_Angle(c);
}

int FixedTriFunc::Asin_Angle_BinarySearch(int start_index, int end_index, FixedNumber x) {
  start_index = std::clamp(start_index, 0, TAB_N / 4);
  end_index = std::clamp(end_index, 0, TAB_N / 4);
  // Once either bound has moved, x is above the entry at a moved start and at or below the entry
  // at a moved end. The loop stops at neighbours, leaving just two candidates.
  while (end_index - start_index > 1) {
    int mid = (start_index + end_index) / 2;
    if (x <= SIN_TAB[mid]) {
      end_index = mid;
    } else {
      start_index = mid;
    }
  }
  // Between 0 and 1 degree the midpoint is (0 + 1143) / 2, truncated to raw 571, so 571 gives 0
  // and 572 gives 1.
  FixedNumber m = (SIN_TAB[start_index] + SIN_TAB[end_index]) / 2;
  return x <= m ? start_index : end_index;
}

}  // namespace GameLogic
