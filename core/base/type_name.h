#pragma once
// The namespace-qualified name of a class as the error lines print it ("UGUI.CUIManager").
// By default it is the C++ name with "::" written as "."; a class whose printed name must
// differ declares `static constexpr std::string_view kTypeName = "...";`.

#include <string>
#include <string_view>
#include <typeinfo>

namespace core {

// The demangled C++ name of a type with "::" replaced by ".".
std::string DottedTypeName(const std::type_info& type);

template <class T, class = void>
struct HasDeclaredTypeName : std::false_type {};
template <class T>
struct HasDeclaredTypeName<T, std::void_t<decltype(T::kTypeName)>> : std::true_type {};

template <class T>
const std::string& TypeNameOf() {
  static const std::string name = [] {
    if constexpr (HasDeclaredTypeName<T>::value) {
      return std::string(std::string_view(T::kTypeName));
    } else {
      return DottedTypeName(typeid(T));
    }
  }();
  return name;
}

}  // namespace core
