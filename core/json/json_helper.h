#pragma once
// JsonHelper: JSON conversion with one set of shared settings (see json_settings.h).
// Every failure is logged (two error entries: the type and the input, then the error
// itself) and yields no value instead of an exception. Credentials in a logged input are
// masked.
//
// Records describe their members once with REDBLUE_JSON_FIELDS(Type, member...), which
// applies the shared rules: a member missing or null in the input keeps its default,
// input members without a matching field are ignored, and an empty optional member is
// left out when writing. Enumerations convert through the names of their EnumNames table
// (a number is read as the value itself); dates through JsonDateTime.

#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "core/base/type_name.h"
#include "core/json/json_object.h"
#include "core/json/json_settings.h"
#include "core/log/text_form.h"
#include "engine/base/enum_names.h"
#include "engine/scene/math_types.h"

namespace core {

// A date member: seconds since 1970-01-01 00:00:00, read and written as
// "yyyy-MM-dd HH:mm:ss" (no zone: the text is taken as it stands).
struct JsonDateTime {
  std::int64_t seconds = 0;
  bool operator==(const JsonDateTime&) const = default;
};
void to_json(nlohmann::json& j, const JsonDateTime& d);
void from_json(const nlohmann::json& j, JsonDateTime& d);

namespace json_detail {

// A whole number read from JSON must fit its member: a value out of range (a huge float
// would otherwise convert with undefined behaviour) is a conversion error. A fraction is
// cut towards zero, as the library does.
template <class T>
T ReadWholeNumber(const nlohmann::json& v, const char* key) {
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (!(d >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
          d < static_cast<double>(std::numeric_limits<T>::max()) + 1.0))
      throw std::out_of_range(std::string(key) + ": " + v.dump() + " is out of range");
    return static_cast<T>(d);
  }
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
      throw std::out_of_range(std::string(key) + ": " + v.dump() + " is out of range");
    return static_cast<T>(u);
  }
  if (v.is_number_integer()) {
    const auto i = v.get<std::int64_t>();
    if (std::is_unsigned_v<T> ? i < 0 || static_cast<std::uint64_t>(i) > std::numeric_limits<T>::max()
                              : i < static_cast<std::int64_t>(std::numeric_limits<T>::lowest()) ||
                                    i > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
      throw std::out_of_range(std::string(key) + ": " + v.dump() + " is out of range");
    return static_cast<T>(i);
  }
  return v.get<T>();  // not a number: the library's own type error
}

template <class T>
void ReadMember(const nlohmann::json& j, const char* key, T& member) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    member = ReadWholeNumber<T>(*it, key);
  } else {
    it->get_to(member);
  }
}
template <class T>
void ReadMember(const nlohmann::json& j, const char* key, std::optional<T>& member) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    member = ReadWholeNumber<T>(*it, key);
  } else {
    member = it->template get<T>();
  }
}
template <class T>
void WriteMember(nlohmann::json& j, const char* key, const T& member) {
  nlohmann::json value = member;
  if (!value.is_null()) j[key] = std::move(value);
}
template <class T>
void WriteMember(nlohmann::json& j, const char* key, const std::optional<T>& member) {
  if (member) WriteMember(j, key, *member);
}

// Errors of the conversion itself (not JSON syntax): a reply header without its members.
class JsonConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace json_detail

// The text form of a reply's "code" member, and that text as a 32-bit whole number
// (surrounding white space and a leading sign allowed); false when it is none.
std::string CodeText(const nlohmann::json& token);
bool ParseWholeNumber(std::string_view text, std::int32_t& value);

namespace json_detail {

void LogReadFailure(const std::string& typeName, std::string_view json, const std::exception& e);
void LogWriteFailure(const std::string& objectText, const std::exception& e);

}  // namespace json_detail

// A type chosen at run time for JsonToObject(json, type).
struct JsonType {
  std::string name;
  std::function<std::any(const nlohmann::json&)> read;

  template <class T>
  static JsonType Of() {
    return {TypeNameOf<T>(), [](const nlohmann::json& j) { return std::any(j.get<T>()); }};
  }
};

// The colour converter: a colour as its components {"r","g","b","a"}.
class ColorConverter : public JsonConverter {
 public:
  std::string Name() const override { return "ColorConverter"; }
  bool CanConvert(std::type_index type, bool) const override { return type == std::type_index(typeid(engine::Color)); }
};

// Converts colours to and from their text form "RGBA(r, g, b, a)" (three decimals). It
// stands last in the shared list, behind the colour converter.
class StringConverter : public JsonConverter {
 public:
  StringConverter() : dstType(typeid(engine::Color)) {}
  std::string Name() const override { return "StringConverter"; }
  bool CanConvert(std::type_index type, bool) const override { return type == dstType; }

  // The JSON string of the value's text form; a null value as the string "null".
  static nlohmann::json WriteJson(const engine::Color* value);
  // The token's value as text, or nothing when it has none.
  static std::optional<std::string> ReadJson(const nlohmann::json& token);

  std::type_index dstType;
};

class StringEnumConverter : public JsonConverter {
 public:
  std::string Name() const override { return "StringEnumConverter"; }
  bool CanConvert(std::type_index, bool isEnum) const override { return isEnum; }
};

}  // namespace core

template <>
struct nlohmann::adl_serializer<engine::Color> {
  static void to_json(nlohmann::json& j, const engine::Color& c) { j = {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}}; }
  static void from_json(const nlohmann::json& j, engine::Color& c) {
    c = engine::Color(j.at("r").get<float>(), j.at("g").get<float>(), j.at("b").get<float>(), j.at("a").get<float>());
  }
};

// An enum with an EnumNames table is written as its name (as its number when the value
// has none) and read from a name or a number; an unknown name is a conversion error.
template <engine::NamedEnum E>
struct nlohmann::adl_serializer<E> {
  static void to_json(nlohmann::json& j, const E& value) {
    const std::string_view name = engine::EnumName(value);
    if (name.empty()) {
      j = static_cast<std::underlying_type_t<E>>(value);
    } else {
      j = std::string(name);
    }
  }
  static void from_json(const nlohmann::json& j, E& value) {
    if (j.is_number_integer()) {
      value = static_cast<E>(j.get<std::underlying_type_t<E>>());
      return;
    }
    const std::string text = j.get<std::string>();
    const std::optional<E> named = engine::EnumFromName<E>(text);
    if (!named) throw ::core::json_detail::JsonConversionError("Requested value '" + text + "' was not found.");
    value = *named;
  }
};

#define REDBLUE_JSON_READ_MEMBER(m) ::core::json_detail::ReadMember(j, #m, o.m);
#define REDBLUE_JSON_WRITE_MEMBER(m) ::core::json_detail::WriteMember(j, #m, o.m);
#define REDBLUE_JSON_FIELDS(Type, ...)                                                   \
  inline void to_json(nlohmann::json& j, const Type& o) {                                \
    j = nlohmann::json::object();                                                        \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(REDBLUE_JSON_WRITE_MEMBER, __VA_ARGS__))    \
  }                                                                                      \
  inline void from_json(const nlohmann::json& j, Type& o) {                              \
    if (!j.is_object()) throw ::core::json_detail::JsonConversionError(                  \
        "Cannot deserialize the current JSON value into " #Type);                        \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(REDBLUE_JSON_READ_MEMBER, __VA_ARGS__))     \
  }

class JsonHelper {
 public:
  // Created on first use; every conversion reads this same object.
  static const core::JsonSerializerSettings& Settings();

  // A new T read from the text, or nothing on failure.
  template <class T>
  static std::optional<T> JsonToObject(std::string_view json) {
    Settings();
    try {
      return nlohmann::json::parse(json).template get<T>();
    } catch (const std::exception& e) {
      core::json_detail::LogReadFailure(core::TypeNameOf<T>(), json, e);
      return std::nullopt;
    }
  }

  // A new object of the given type, or an empty any on failure.
  static std::any JsonToObject(std::string_view json, const core::JsonType& type);

  // The text of o, or the empty text on failure.
  template <class T>
  static std::string ObjectToJson(const T& o) {
    Settings();
    try {
      nlohmann::json j = o;
      return j.dump();
    } catch (const std::exception& e) {
      core::json_detail::LogWriteFailure(core::ToText(o), e);
      return std::string();
    }
  }

  // The reply header: "code" as a 32-bit whole number (a number or its text) and "msg" as
  // text; nothing when either is missing or the text is no JSON object.
  static std::optional<JsonObject> JsonToJObject(std::string_view json);
};
