/*
 * Implements the non-template half of the JSON conversion: date and colour text, number parsing,
 * the shared converter list, the reply header and failure logging. The conversion functions report
 * bad input by throwing, and the JsonHelper entry points catch that, log the type and masked input
 * followed by the error, and return an empty result. A reply's code goes through CodeText and then
 * ParseWholeNumber, so a number and its quoted text are accepted alike.
 */
#include "core/json/json_helper.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/log/log.h"
#include "core/log/secret_mask.h"
#include "engine/base/calendar.h"

namespace core {

std::string CodeText(const nlohmann::json& token) {
  if (token.is_string()) return token.get<std::string>();
  // A whole number written with a fraction ("200.0") reads as the number's own text "200".
  if (token.is_number_float()) {
    const double v = token.get<double>();
    // Without this, 200.0 would dump as "200.0" and ParseWholeNumber would reject it. The 1e15
    // bound keeps the cast in range and the double exact; 200.5 falls through and keeps its
    // fraction.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  }
  return token.dump();
}

bool ParseWholeNumber(std::string_view text, std::int32_t& value) {
  // Surrounding white space and one leading sign are accepted.
  auto white = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!text.empty() && white(text.front())) text.remove_prefix(1);
  while (!text.empty() && white(text.back())) text.remove_suffix(1);
  // from_chars takes a minus but no plus, so one plus is dropped here. "+-5" keeps its plus and
  // fails instead of reading as -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: " +42 " gives 42, while "12a" and 2147483648 are refused.
  // After "12a" value already holds 12, so callers must not use it when the result is false.
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

const JsonConverter* JsonSerializerSettings::ConverterFor(std::type_index type, bool isEnum) const {
  // The first match wins. The pointer stays owned by the Converters list.
  for (const auto& c : Converters)
    if (c->CanConvert(type, isEnum)) return c.get();
  return nullptr;
}

void to_json(nlohmann::json& j, const JsonDateTime& d) {
  const engine::calendar::CivilTime t = engine::calendar::CivilFromSeconds(d.seconds);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04lld-%02d-%02d %02d:%02d:%02d", static_cast<long long>(t.date.year), t.date.month,
                t.date.day, t.hour, t.minute, t.second);
  j = buf;
}

void from_json(const nlohmann::json& j, JsonDateTime& d) {
  const std::string text = j.get<std::string>();
  int y = 0, mo = 0, da = 0, h = 0, mi = 0, s = 0;
  char tail = 0;
  // The trailing %c catches leftover text: a clean match fills six fields, and one extra character
  // makes it seven, which is refused. Widths are maximums, so "2024-1-5 3:4:5" is accepted.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &da, &h, &mi, &s, &tail) != 6 || mo < 1 ||
      mo > 12 || !engine::calendar::IsValidDate(y, mo, da) || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0)
    throw json_detail::JsonConversionError("String was not recognized as a valid DateTime: " + text);
  // "1970-01-02 00:00:01" is one day and one second, giving 86401.
  d.seconds = engine::calendar::DaysFromCivil(y, mo, da) * 86400 + h * 3600 + mi * 60 + s;
}

nlohmann::json StringConverter::WriteJson(const engine::Color* value) {
  if (!value) return "null";
  char buf[96];
  std::snprintf(buf, sizeof buf, "RGBA(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(value->r),
                static_cast<double>(value->g), static_cast<double>(value->b), static_cast<double>(value->a));
  // A colour of 1, 0.5, 0, 1 becomes "RGBA(1.000, 0.500, 0.000, 1.000)".
  return buf;
}

std::optional<std::string> StringConverter::ReadJson(const nlohmann::json& token) {
  if (token.is_null() || token.is_object() || token.is_array()) return std::nullopt;
  // Returned directly because dump would add quotes and escapes; numbers and booleans go through
  // dump, so 5 gives "5" and true gives "true".
  if (token.is_string()) return token.get<std::string>();
  return token.dump();
}

namespace json_detail {

void LogReadFailure(const std::string& typeName, std::string_view json, const std::exception& e) {
  LOG::Error("解析json错误:type=" + typeName + ",json=" + MaskJsonSecrets(json), true);
  LOG::Error(e, true);
}

void LogWriteFailure(const std::string& objectText, const std::exception& e) {
  LOG::Error("json序列化错误:object=" + MaskJsonSecrets(objectText), true);
  LOG::Error(e, true);
}

}  // namespace json_detail

}  // namespace core

const core::JsonSerializerSettings& JsonHelper::Settings() {
  static const core::JsonSerializerSettings settings = [] {
    core::JsonSerializerSettings s;
    // Exactly three, in this order; never added to afterwards.
    s.Converters.push_back(std::make_shared<core::StringEnumConverter>());
    // Must stay ahead of StringConverter: both claim engine::Color, and ConverterFor returns the
    // first that matches.
    s.Converters.push_back(std::make_shared<core::ColorConverter>());
    s.Converters.push_back(std::make_shared<core::StringConverter>());
    return s;
  }();
  return settings;
}

std::any JsonHelper::JsonToObject(std::string_view json, const core::JsonType& type) {
  Settings();
  try {
    // Syntax errors, mismatched members and an empty read function all throw here, so each ends as
    // a logged failure and an empty any.
    return type.read(nlohmann::json::parse(json));
  } catch (const std::exception& e) {
    core::json_detail::LogReadFailure(type.name, json, e);
    return {};
  }
}

std::optional<JsonObject> JsonHelper::JsonToJObject(std::string_view json) {
  Settings();
  try {
    nlohmann::json j = nlohmann::json::parse(json);
    if (!j.is_object()) throw core::json_detail::JsonConversionError("the reply is no JSON object");
    auto code = j.find("code");
    auto msg = j.find("msg");
    // Only absence is refused here. A null msg passes and becomes empty text, while a null code
    // turns into the text "null" and fails the number check below.
    if (code == j.end() || msg == j.end())
      throw core::json_detail::JsonConversionError("Object reference not set to an instance of an object.");
    std::int32_t value = 0;
    if (!core::ParseWholeNumber(core::CodeText(*code), value))
      throw core::json_detail::JsonConversionError("Input string was not in a correct format.");
    JsonObject header;
    header.code = value;
    // A msg that is neither text nor null is kept as its JSON text, so 5 becomes "5".
    header.msg = msg->is_string() ? msg->get<std::string>() : (msg->is_null() ? std::string() : msg->dump());
    return header;
  } catch (const std::exception& e) {
    // The generic JSON object type is named as the failure line prints it.
    core::json_detail::LogReadFailure("nlohmann.json", json, e);
    return std::nullopt;
  }
}
