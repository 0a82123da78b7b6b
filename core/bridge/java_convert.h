/*
 * Maps a fixed set of C++ types to the bridge's type tags and converts values in both directions.
 * JavaTypeOf names the tag for a type, FromJava unpacks a bridge value into that type and ToJava
 * wraps one. The branch is picked at compile time by exact type match. Apart from void, JavaTypeOf
 * and FromJava carry the same list, so a new type has to be added to both.
 */
#pragma once
// Our C++ types as Java values and back, for the typed bridge calls and callbacks.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/bridge/java_bridge.h"

namespace bridge {

// Matching is exact: a const type, a reference or const char* falls to the last branch and does
// not compile.
template <class T>
constexpr engine::JavaType JavaTypeOf() {
  if constexpr (std::is_void_v<T>) return engine::JavaType::Void;
  else if constexpr (std::is_same_v<T, bool>) return engine::JavaType::Bool;
  else if constexpr (std::is_same_v<T, std::int32_t>) return engine::JavaType::Int;
  else if constexpr (std::is_same_v<T, std::int64_t>) return engine::JavaType::Long;
  else if constexpr (std::is_same_v<T, float>) return engine::JavaType::Float;
  else if constexpr (std::is_same_v<T, double>) return engine::JavaType::Double;
  else if constexpr (std::is_same_v<T, std::string>) return engine::JavaType::String;
  else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) return engine::JavaType::Bytes;
  else if constexpr (std::is_same_v<T, std::vector<std::string>>) return engine::JavaType::Strings;
  else static_assert(sizeof(T) == 0, "no Java type for this C++ type");
}

// Void has a tag above but no branch here, so this must not be instantiated for a call without a
// result.
template <class T>
T FromJava(const engine::JavaValue& v) {
  if constexpr (std::is_same_v<T, bool>) return v.AsBool();
  else if constexpr (std::is_same_v<T, std::int32_t>) return v.AsInt();
  else if constexpr (std::is_same_v<T, std::int64_t>) return v.AsLong();
  else if constexpr (std::is_same_v<T, float>) return v.AsFloat();
  else if constexpr (std::is_same_v<T, double>) return v.AsDouble();
  else if constexpr (std::is_same_v<T, std::string>) return v.AsString();
  else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) return v.AsBytes();
  else if constexpr (std::is_same_v<T, std::vector<std::string>>) return v.AsStrings();
  else static_assert(sizeof(T) == 0, "no Java type for this C++ type");
}

// Only the two vector types need named factories; any other type compiles if JavaValue has a
// constructor for it.
template <class T>
engine::JavaValue ToJava(const T& value) {
  if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) return engine::JavaValue::Bytes(value);
  else if constexpr (std::is_same_v<T, std::vector<std::string>>) return engine::JavaValue::Strings(value);
  else return engine::JavaValue(value);
}

}  // namespace bridge
