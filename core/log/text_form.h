#pragma once
// The text form of a logged or formatted value.

#include <exception>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "core/base/type_name.h"

namespace core {

template <class T, class = void>
struct HasStreamOut : std::false_type {};
template <class T>
struct HasStreamOut<T, std::void_t<decltype(std::declval<std::ostream&>() << std::declval<const T&>())>>
    : std::true_type {};

std::string ExceptionText(const std::exception& e);

// The text form of a logged value.
template <class T>
std::string ToText(const T& value) {
  if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_base_of_v<std::exception, T>) {
    return ExceptionText(value);
  } else if constexpr (std::is_arithmetic_v<T>) {
    std::ostringstream out;
    out << value;
    return out.str();
  } else if constexpr (HasStreamOut<T>::value) {
    std::ostringstream out;
    out << value;
    return out.str();
  } else {
    // A value with no text of its own reads as its namespace-qualified type name.
    return DottedTypeName(typeid(T));
  }
}

}  // namespace core
