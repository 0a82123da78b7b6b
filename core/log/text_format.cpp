/*
 * Expands numbered placeholders in one left-to-right pass over the format string. FormatText
 * copies literal text, collapses doubled braces, and splits each placeholder into index, optional
 * width and optional specifier. ApplyFormat turns the chosen argument into text, and the padding
 * is added afterwards, so width applies to the formatted result. Malformed input throws midway and
 * the partly built output is lost with it.
 */
#include "core/log/text_format.h"

#include <cmath>
#include <cstdio>

namespace core {

namespace {

constexpr const char* kIndexError =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
constexpr const char* kFormatError = "Input string was not in a correct format.";

// An argument without a number, such as a string or bool, ignores its specifier: "{0:F2}" on "abc"
// gives "abc".
std::string ApplyFormat(const FormatArg& arg, std::string_view formatText) {
  if (formatText.empty() || !arg.number) return arg.text;
  char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(formatText[0])));
  // -1 means no digits were given, which differs from an explicit zero: "F" prints two decimals,
  // "F0" none.
  int digits = -1;
  if (formatText.size() > 1) {
    digits = 0;
    for (char c : formatText.substr(1)) {
      if (c < '0' || c > '9') throw FormatError(kFormatError);
      digits = digits * 10 + (c - '0');
    }
  }
  char buf[64];
  double v = *arg.number;
  switch (kind) {
    case 'F':
    case 'N':
      std::snprintf(buf, sizeof buf, "%.*f", digits < 0 ? 2 : digits, v);
      return buf;
    case 'D':
      if (!arg.integral) throw FormatError(kFormatError);
      std::snprintf(buf, sizeof buf, "%0*lld", digits < 0 ? 1 : digits, static_cast<long long>(v));
      return buf;
    // The case of the letter picks the case of the hex digits. The cast goes through signed long
    // long because converting a negative double straight to unsigned is undefined.
    case 'X':
      if (!arg.integral) throw FormatError(kFormatError);
      std::snprintf(buf, sizeof buf, std::isupper(static_cast<unsigned char>(formatText[0])) ? "%0*llX" : "%0*llx",
                    digits < 0 ? 1 : digits, static_cast<unsigned long long>(static_cast<long long>(v)));
      return buf;
    default:
      return arg.text;
  }
}

}  // namespace

std::string FormatText(std::string_view format, const std::vector<FormatArg>& args) {
  std::string out;
  std::size_t i = 0;
  while (i < format.size()) {
    char c = format[i];
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      throw FormatError(kFormatError);
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    // Must come before the placeholder parsing, or "{{" would be read as an opening brace with a
    // bad index.
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    std::size_t close = format.find('}', i);
    if (close == std::string_view::npos) throw FormatError(kFormatError);
    std::string_view body = format.substr(i + 1, close - i - 1);
    std::string_view formatText;
    // The specifier is cut off before the comma is looked for, so a comma after the colon is never
    // taken for a width.
    if (auto colon = body.find(':'); colon != std::string_view::npos) {
      formatText = body.substr(colon + 1);
      body = body.substr(0, colon);
    }
    int width = 0;
    if (auto comma = body.find(','); comma != std::string_view::npos) {
      std::string_view w = body.substr(comma + 1);
      body = body.substr(0, comma);
      bool negative = !w.empty() && w[0] == '-';
      if (negative) w.remove_prefix(1);
      if (w.empty()) throw FormatError(kFormatError);
      for (char d : w) {
        if (d < '0' || d > '9') throw FormatError(kFormatError);
        width = width * 10 + (d - '0');
      }
      if (negative) width = -width;
    }
    while (!body.empty() && body.back() == ' ') body.remove_suffix(1);
    if (body.empty()) throw FormatError(kFormatError);
    std::size_t index = 0;
    for (char d : body) {
      if (d < '0' || d > '9') throw FormatError(kFormatError);
      index = index * 10 + static_cast<std::size_t>(d - '0');
    }
    // Checked before args is indexed; with two arguments, "{2}" throws.
    if (index >= args.size()) throw FormatError(kIndexError);
    std::string piece = ApplyFormat(args[index], formatText);
    // Positive widths align right, negative ones left: "{0,5}" on "ab" puts three spaces before
    // it, "{0,-5}" after it. Longer text is never cut.
    std::size_t pad = static_cast<std::size_t>(std::abs(width));
    if (piece.size() < pad) {
      std::string fill(pad - piece.size(), ' ');
      piece = width > 0 ? fill + piece : piece + fill;
    }
    out += piece;
    i = close + 1;
  }
  return out;
}

}  // namespace core
