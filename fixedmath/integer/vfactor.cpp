#include "fixedmath/integer/vfactor.h"

#include "fixedmath/base/text.h"
#include "fixedmath/integer/int_math.h"

namespace GameLogic {

namespace {

std::uint64_t Magnitude(std::int64_t v) { return v < 0 ? 0u - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v); }

}  // namespace

std::int32_t VFactor::roundInt() const { return static_cast<std::int32_t>(IntMath::Divide(nom, den)); }

void VFactor::strip() {
  // The AND drops the sign bit, so a negative field usually tests as large and floors
  // towards -1 as it halves. When both fields are negative that test never turns false;
  // there the loop stops once either magnitude is small, as it does for positive fields.
  const auto large = [](std::int64_t v) { return (v & mask_) > upper_; };
  const bool bothNegative = nom < 0 && den < 0;
  constexpr auto upper = static_cast<std::uint64_t>(upper_);
  while (large(nom) && large(den)) {
    if (bothNegative && (Magnitude(nom) <= upper || Magnitude(den) <= upper)) break;
    nom >>= 1;
    den >>= 1;
  }
}

std::string VFactor::ToString() const { return NumberText(single()); }

std::int32_t operator*(std::int32_t i, VFactor a) {
  return static_cast<std::int32_t>(IntMath::Divide(wrap::Mul(std::int64_t{i}, a.nom), a.den));
}

}  // namespace GameLogic
