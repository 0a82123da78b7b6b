/*
 * Turns floats into raw thousandths, adds and subtracts raw values with 32-bit wraparound, and
 * prints the scaled value rather than the raw integer.
 */
#include "fixedmath/integer/vint.h"

#include "fixedmath/base/text.h"
#include "fixedmath/base/wrapping.h"

namespace GameLogic {

VInt::VInt(float f) : i(wrap::RoundHalfEvenToInt32(static_cast<double>(f * 1000.0f))) {}

VInt operator+(VInt a, VInt b) { return VInt(wrap::Add(a.i, b.i)); }
VInt operator-(VInt a, VInt b) { return VInt(wrap::Sub(a.i, b.i)); }

std::string VInt::ToString() const { return NumberText(scalar()); }

}  // namespace GameLogic
