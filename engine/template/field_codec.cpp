/*
 * Turns JSON lists, keyed objects and colour texts into floats, and words JSON kinds for error
 * messages. The vector and colour codecs give ReadFloats a small array filled with defaults and
 * assign the field only afterwards, so a value that throws FieldValueError leaves the field as it
 * was.
 */
#include "engine/template/field_codec.h"


namespace engine {

namespace detail {

std::string JsonKindName(const nlohmann::json& v) {
  switch (v.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "an integer";
    case nlohmann::json::value_t::number_float: return "a number";
    case nlohmann::json::value_t::string: return "a text";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::object: return "an object";
    default: return "an unsupported value";
  }
}

// A list must hold minCount to maxCount numbers, while an object may name any subset. Entries not
// given keep what the caller put in out: [1, 2] with 2 to 3 allowed leaves out[2] alone.
void ReadFloats(const nlohmann::json& v, float* out, int minCount, int maxCount, const char* names) {
  auto number = [](const nlohmann::json& x, const std::string& which) {
    if (!x.is_number()) throw FieldValueError(which + ": expected a number, got " + JsonKindName(x));
    return x.get<float>();
  };
  if (v.is_array()) {
    const int n = static_cast<int>(v.size());
    if (n < minCount || n > maxCount)
      throw FieldValueError("expected " + std::to_string(minCount) +
                            (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers, got " +
                            std::to_string(n));
    for (int i = 0; i < n; ++i) out[i] = number(v[i], "item " + std::to_string(i));
    return;
  }
  if (v.is_object()) {
    const std::string keys(names);
    for (auto it = v.begin(); it != v.end(); ++it) {
      const std::string& k = it.key();
      // The letter's position in names is the index into out, so "b" in "rgba" writes out[2]; the
      // maxCount test below keeps the index inside the caller's array.
      std::size_t i = k.size() == 1 ? keys.find(k[0]) : std::string::npos;
      if (i == std::string::npos || static_cast<int>(i) >= maxCount)
        throw FieldValueError("unknown component \"" + k + "\"");
      out[i] = number(it.value(), k);
    }
    return;
  }
  throw FieldValueError("expected a list of numbers, got " + JsonKindName(v));
}

}  // namespace detail

void FieldCodec<Color>::Read(const nlohmann::json& v, Color& out, FieldContext&) {
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    // Two digits make one byte, scaled to 0..1: "80" gives 8 * 16 + 0 = 128, and 128 / 255 is
    // about 0.502.
    auto hex = [&](std::size_t at) {
      int value = 0;
      for (std::size_t i = at; i < at + 2; ++i) {
        char ch = s[i];
        int d = ch >= '0' && ch <= '9' ? ch - '0'
                : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                         : -1;
        if (d < 0) throw FieldValueError("bad colour \"" + s + "\"");
        value = value * 16 + d;
      }
      return value / 255.0f;
    };
    // The length is checked first because hex indexes s without a bound of its own.
    if (s.size() != 7 && s.size() != 9) throw FieldValueError("bad colour \"" + s + "\"");
    if (s[0] != '#') throw FieldValueError("bad colour \"" + s + "\"");
    out = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
    return;
  }
  // The preset alpha of 1 makes a list of three numbers opaque.
  float f[4] = {1, 1, 1, 1};
  detail::ReadFloats(v, f, 3, 4, "rgba");
  out = {f[0], f[1], f[2], f[3]};
}

}  // namespace engine
