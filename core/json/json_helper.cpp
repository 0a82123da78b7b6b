#include "core/json/json_helper.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "core/log/log.h"
#include "core/log/secret_mask.h"

namespace core {

namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace

std::string CodeText(const nlohmann::json& token) {
  if (token.is_string()) return token.get<std::string>();
  // A whole number written with a fraction ("200.0") reads as the number's own text "200".
  if (token.is_number_float()) {
    const double v = token.get<double>();
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  }
  return token.dump();
}

bool ParseWholeNumber(std::string_view text, std::int32_t& value) {
  // Surrounding white space and one leading sign are accepted.
  auto white = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!text.empty() && white(text.front())) text.remove_prefix(1);
  while (!text.empty() && white(text.back())) text.remove_suffix(1);
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

const JsonConverter* JsonSerializerSettings::ConverterFor(std::type_index type, bool isEnum) const {
  for (const auto& c : Converters)
    if (c->CanConvert(type, isEnum)) return c.get();
  return nullptr;
}

void to_json(nlohmann::json& j, const JsonDateTime& d) {
  std::int64_t days = d.seconds >= 0 ? d.seconds / 86400 : (d.seconds - 86399) / 86400;
  std::int64_t rest = d.seconds - days * 86400;
  // Civil date from days (inverse of DaysFromCivil).
  std::int64_t z = days + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned dd = doy - (153 * mp + 2) / 5 + 1;
  const unsigned mm = mp < 10 ? mp + 3 : mp - 9;
  y += mm <= 2;
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04lld-%02u-%02u %02lld:%02lld:%02lld", static_cast<long long>(y), mm, dd,
                static_cast<long long>(rest / 3600), static_cast<long long>(rest / 60 % 60),
                static_cast<long long>(rest % 60));
  j = buf;
}

void from_json(const nlohmann::json& j, JsonDateTime& d) {
  const std::string text = j.get<std::string>();
  int y = 0, mo = 0, da = 0, h = 0, mi = 0, s = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &da, &h, &mi, &s, &tail) != 6 || mo < 1 ||
      mo > 12 || da < 1 || da > 31 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0)
    throw json_detail::JsonConversionError("String was not recognized as a valid DateTime: " + text);
  d.seconds = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(da)) * 86400 + h * 3600 + mi * 60 + s;
}

nlohmann::json StringConverter::WriteJson(const engine::Color* value) {
  if (!value) return "null";
  char buf[96];
  std::snprintf(buf, sizeof buf, "RGBA(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(value->r),
                static_cast<double>(value->g), static_cast<double>(value->b), static_cast<double>(value->a));
  return buf;
}

std::optional<std::string> StringConverter::ReadJson(const nlohmann::json& token) {
  if (token.is_null() || token.is_object() || token.is_array()) return std::nullopt;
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
    s.Converters.push_back(std::make_shared<core::ColorConverter>());
    s.Converters.push_back(std::make_shared<core::StringConverter>());
    return s;
  }();
  return settings;
}

std::any JsonHelper::JsonToObject(std::string_view json, const core::JsonType& type) {
  Settings();
  try {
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
    if (code == j.end() || msg == j.end())
      throw core::json_detail::JsonConversionError("Object reference not set to an instance of an object.");
    std::int32_t value = 0;
    if (!core::ParseWholeNumber(core::CodeText(*code), value))
      throw core::json_detail::JsonConversionError("Input string was not in a correct format.");
    JsonObject header;
    header.code = value;
    header.msg = msg->is_string() ? msg->get<std::string>() : (msg->is_null() ? std::string() : msg->dump());
    return header;
  } catch (const std::exception& e) {
    // The generic JSON object type is named as the failure line prints it.
    core::json_detail::LogReadFailure("nlohmann.json", json, e);
    return std::nullopt;
  }
}
