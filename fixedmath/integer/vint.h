#pragma once
// VInt: a scalar in thousandths of a world unit (raw r stands for r / 1000).

#include <cstdint>
#include <string>

namespace GameLogic {

class VInt {
 public:
  std::int32_t i = 0;

  constexpr VInt() = default;
  // The raw value, not scaled: VInt v = 5 holds 0.005.
  constexpr VInt(std::int32_t _i) : i(_i) {}  // NOLINT: implicit, like an int
  // round(f * 1000), the product in single precision, halves to even.
  explicit VInt(float f);

  explicit operator float() const { return scalar(); }
  explicit operator std::int64_t() const { return i; }
  float scalar() const { return static_cast<float>(i) * 0.001f; }

  friend VInt operator+(VInt a, VInt b);
  friend VInt operator-(VInt a, VInt b);
  friend constexpr bool operator==(VInt a, VInt b) { return a.i == b.i; }

  static constexpr VInt Min(VInt a, VInt b) { return a.i < b.i ? a : b; }
  static constexpr VInt Max(VInt a, VInt b) { return a.i > b.i ? a : b; }

  constexpr bool Equals(const VInt& other) const { return i == other.i; }
  constexpr std::int32_t GetHashCode() const { return i; }
  // The shortest text of scalar().
  std::string ToString() const;
};

}  // namespace GameLogic
