/*
 * Turns headings into direction vectors and measures the angle between two directions, where Angle
 * relies on Normalized for unit vectors whose dot product is the cosine.
 */
#include "fixedmath/geometry/fixed_vector.h"

namespace GameLogic {

std::string FixedVector::ToString() const { return "[x=" + x.ToString() + ", y=" + y.ToString() + "]"; }

FixedVector FixedVector::Normalized() const {
  FixedNumber len = GetLength();
  if (len == FixedNumber::Zero) return Zero;
  return {x / len, y / len};
}

FixedVector FixedVector::Forward(FixedNumber face) { return {FixedNumber::Sin(face), FixedNumber::Cos(face)}; }

FixedVector FixedVector::Right(FixedNumber face) { return {FixedNumber::Cos(face), -FixedNumber::Sin(face)}; }

FixedNumber FixedVector::Angle(FixedVector from, FixedVector to) {
  // Both are by-value copies; a zero vector stays Zero, making the dot product 0.
  from.Normalize();
  to.Normalize();
  return FixedNumber::Acos_Angle(from.Dot(to));
}

}  // namespace GameLogic
