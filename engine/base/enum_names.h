#pragma once
// The one way an enum's values get names (log lines, records, templates, the host's
// texts): the enum declares its table once, beside its definition,
//
//   template <>
//   struct engine::EnumNames<Mode> {
//     static constexpr std::pair<Mode, std::string_view> values[] = {{Mode::Simple, "Simple"}, ...};
//   };
//
// (a long table may be declared there as a std::span and defined in the source), and
// everyone reads it through EnumName / EnumFromName. The first name of a value wins.

#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::values; };

// The value's name, or `unnamed` for a value without one.
template <NamedEnum E>
constexpr std::string_view EnumName(E value, std::string_view unnamed = {}) {
  for (const auto& [v, name] : EnumNames<E>::values)
    if (v == value) return name;
  return unnamed;
}

// The value of a name (exact spelling); nothing for an unknown name.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& [v, text] : EnumNames<E>::values)
    if (text == name) return v;
  return std::nullopt;
}

}  // namespace engine
