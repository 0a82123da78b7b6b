#pragma once
// FixedVector: a 2D vector of FixedNumbers. Headings are radians: Forward(0) is +y,
// turning toward +x as the angle grows.

#include <cstddef>
#include <functional>
#include <string>

#include "fixedmath/number/fixed_number.h"

namespace GameLogic {

class FixedVector {
 public:
  static const FixedVector Zero;

  FixedNumber x;
  FixedNumber y;

  constexpr FixedVector() = default;
  constexpr FixedVector(FixedNumber _x, FixedNumber _y) : x(_x), y(_y) {}
  constexpr FixedVector(int _x, int _y) : x(_x), y(_y) {}
  FixedVector(float _x, float _y) : x(_x), y(_y) {}

  friend constexpr FixedVector operator+(FixedVector a, FixedVector b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr FixedVector operator-(FixedVector a, FixedVector b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr FixedVector operator-(FixedVector v) { return {-v.x, -v.y}; }
  friend constexpr FixedVector operator*(FixedVector v, FixedNumber n) { return {v.x * n, v.y * n}; }
  friend constexpr FixedVector operator*(FixedNumber n, FixedVector v) { return {v.x * n, v.y * n}; }
  // A zero n logs "/0" once per coordinate and gives (0, 0).
  friend FixedVector operator/(FixedVector v, FixedNumber n) { return {v.x / n, v.y / n}; }
  friend constexpr bool operator==(FixedVector a, FixedVector b) { return a.x == b.x && a.y == b.y; }

  constexpr bool Equals(const FixedVector& other) const { return *this == other; }
  constexpr std::int32_t GetHashCode() const { return x.GetHashCode() ^ (y.GetHashCode() << 2); }
  // "[x=1, y=2]"
  std::string ToString() const;

  constexpr FixedNumber GetLengthSqr() const { return x * x + y * y; }
  FixedNumber GetLength() const { return FixedNumber::Sqrt(GetLengthSqr()); }
  constexpr FixedNumber Dot(FixedVector vector) const { return x * vector.x + y * vector.y; }
  FixedNumber Distance(FixedVector pos) const { return (pos - *this).GetLength(); }
  // A zero-length vector gives Zero without dividing.
  FixedVector Normalized() const;
  void Normalize() { *this = Normalized(); }

  static FixedVector Forward(FixedNumber face);
  static FixedVector Right(FixedNumber face);
  // The angle between the two directions in whole degrees.
  static FixedNumber Angle(FixedVector from, FixedVector to);
};

inline constexpr FixedVector FixedVector::Zero{};

}  // namespace GameLogic

template <>
struct std::hash<GameLogic::FixedVector> {
  std::size_t operator()(const GameLogic::FixedVector& v) const noexcept {
    return std::hash<GameLogic::FixedNumber>{}(v.x) * 31u + std::hash<GameLogic::FixedNumber>{}(v.y);
  }
};
