#include "fixedmath/base/text.h"

#include <charconv>

namespace GameLogic {

namespace {
template <class T>
std::string ShortestText(T value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}
}  // namespace

std::string NumberText(double value) { return ShortestText(value); }
// Seven significant digits, the customary text of a single-precision value: the float
// nearest 0.005 prints as 0.005, not as its full expansion.
std::string NumberText(float value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
  return std::string(buffer, result.ptr);
}

}  // namespace GameLogic
