/*
 * Gives the decimal text of an int, copied from a table that the first call fills when the value
 * is cached, and formatted afresh for negative or larger values.
 */
#include "core/text/simple_numeric_string.h"

namespace GameLogic {

bool SimpleNumericString::bIsInitialized = false;
std::array<std::string, SimpleNumericString::kCached> SimpleNumericString::RawString;

std::string SimpleNumericString::GetNumeric(int InValue) {
  if (!bIsInitialized) {
    for (int i = 0; i < kCached; ++i) RawString[static_cast<std::size_t>(i)] = std::to_string(i);
    bIsInitialized = true;
  }
  if (InValue >= 0 && InValue < kCached) return RawString[static_cast<std::size_t>(InValue)];
  return std::to_string(InValue);
}

}  // namespace GameLogic
