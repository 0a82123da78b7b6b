#pragma once
// Composite formatting with numbered placeholders: "{0}", "{1,8}", "{0:F2}", "{{" and
// "}}". A placeholder beyond the arguments or a malformed one throws core::FormatError.

#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/log/text_form.h"

namespace core {

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One argument: its text form, and its number for numeric format specifiers.
struct FormatArg {
  template <class T>
  FormatArg(const T& value) : text(ToText(value)) {
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
      number = static_cast<double>(value);
      integral = std::is_integral_v<T>;
    }
  }
  FormatArg(const char* value) : text(value ? value : "") {}

  std::string text;
  std::optional<double> number;
  bool integral = false;
};

std::string FormatText(std::string_view format, const std::vector<FormatArg>& args);

}  // namespace core
