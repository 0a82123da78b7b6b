#pragma once
// LOG: the framework's logging facade over the log store. Messages may be any value; the
// store keeps its text form. Every caller asks for the call stack.

#include <exception>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/log/log_store.h"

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
    return typeid(T).name();
  }
}

}  // namespace core

class LOG {
 public:
  template <class T>
  static void Info(const T& message, bool dumpCallstack = true) {
    Write(engine::LogSeverity::Info, core::ToText(message), dumpCallstack);
  }
  template <class T>
  static void Warn(const T& message, bool dumpCallstack = true) {
    Write(engine::LogSeverity::Warn, core::ToText(message), dumpCallstack);
  }
  template <class T>
  static void Error(const T& message, bool dumpCallstack = true) {
    Write(engine::LogSeverity::Error, core::ToText(message), dumpCallstack);
  }

  static void Write(engine::LogSeverity severity, const std::string& text, bool dumpCallstack);
};
