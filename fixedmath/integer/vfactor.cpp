#include "fixedmath/integer/vfactor.h"

#include "fixedmath/base/text.h"
#include "fixedmath/integer/int_math.h"

namespace GameLogic {

namespace {

std::uint64_t Magnitude(std::int64_t v) { return v < 0 ? 0u - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v); }

// Half the magnitude, the sign kept: non-negative values shift right by one.
std::int64_t HalveMagnitude(std::int64_t v) {
  std::uint64_t half = Magnitude(v) >> 1;
  return static_cast<std::int64_t>(v < 0 ? 0u - half : half);
}

}  // namespace

std::int32_t VFactor::roundInt() const { return static_cast<std::int32_t>(IntMath::Divide(nom, den)); }

void VFactor::strip() {
  // Magnitudes, so that negative fields halve as positive ones do and the loop ends.
  constexpr auto upper = static_cast<std::uint64_t>(upper_);
  while (Magnitude(nom) > upper && Magnitude(den) > upper) {
    nom = HalveMagnitude(nom);
    den = HalveMagnitude(den);
  }
}

std::string VFactor::ToString() const { return NumberText(single()); }

std::int32_t operator*(std::int32_t i, VFactor a) {
  return static_cast<std::int32_t>(IntMath::Divide(wrap::Mul(std::int64_t{i}, a.nom), a.den));
}

}  // namespace GameLogic
