/*
 * Formats a 32-bit integer by a one-letter kind and an optional precision, such as "D5" or "N0".
 * FormatInteger parses the format, splits the value into sign and magnitude, and builds the text
 * from small helpers that see only the magnitude. A format it cannot read gives the plain decimal
 * number.
 */
#include "fixedmath/base/number_format.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cstdlib>

namespace GameLogic {

namespace {

// Caps the padding a format can ask for: "D500" pads to 99 digits.
constexpr int kMaxPrecision = 99;

std::string Digits(std::int64_t magnitude) { return std::to_string(magnitude); }

std::string Grouped(const std::string& digits) {
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A comma goes in wherever the digits left are a multiple of three: 1234567 gets one with 6
    // left and one with 3 left, giving 1,234,567. The test on i keeps 123456 from starting with a
    // comma.
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// The value is whole, so its decimals are all zeros; a count of 0 drops the point too.
std::string Decimals(int count) { return count > 0 ? "." + std::string(static_cast<std::size_t>(count), '0') : ""; }

// d.ddd...E+xxx with `decimals` digits after the point, rounded half away from zero.
std::string Scientific(std::int64_t magnitude, int decimals, char e, int minExponentDigits) {
  std::string digits = Digits(magnitude);
  int exponent = static_cast<int>(digits.size()) - 1;
  const std::size_t keep = static_cast<std::size_t>(decimals) + 1;
  if (digits.size() > keep) {
    // Only the first dropped digit decides: with 2 decimals, 12345 keeps 123 and drops 4, giving
    // 1.23E+004, while 12355 drops 5 and gives 1.24E+004.
    bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
      int i = static_cast<int>(keep) - 1;
      while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
      // All kept digits were nines. 9996 with 2 decimals turns 999 into 000, then 100 with the
      // exponent raised to 4: 1.00E+004.
      if (i < 0) {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++exponent;
      } else {
        ++digits[static_cast<std::size_t>(i)];
      }
    }
  }
  digits.resize(keep, '0');
  std::string out(1, digits[0]);
  if (decimals > 0) out += "." + digits.substr(1);
  std::string exp = std::to_string(exponent);
  if (static_cast<int>(exp.size()) < minExponentDigits) {
    exp.insert(0, static_cast<std::size_t>(minExponentDigits) - exp.size(), '0');
  }
  // The plus sign is fixed because a whole number never has a negative exponent here.
  return out + e + '+' + exp;
}

}  // namespace

std::string FormatInteger(std::int32_t value, std::string_view format) {
  if (format.empty()) return std::to_string(value);
  const char kind = format[0];
  // -1 means no precision was given, which keeps "F" (two decimals) apart from "F0" (none).
  int precision = -1;
  if (format.size() > 1) {
    int parsed = 0;
    auto [end, ec] = std::from_chars(format.data() + 1, format.data() + format.size(), parsed);
    // The number must fill the rest of the format and fit an int, so "D5x" falls back to plain
    // decimal.
    if (ec != std::errc() || end != format.data() + format.size()) return std::to_string(value);
    precision = std::min(parsed, kMaxPrecision);
  }
  const bool negative = value < 0;
  // Widened first, since -2147483648 has no positive 32-bit counterpart. The extra room also holds
  // the percent case's multiplication by 100.
  const std::int64_t magnitude = std::llabs(std::int64_t{value});
  const std::string sign = negative ? "-" : "";
  switch (kind) {
    case 'D':
    case 'd': {
      std::string digits = Digits(magnitude);
      // Precision counts digits without the sign: -42 with "D5" gives -00042.
      if (precision > static_cast<int>(digits.size())) {
        digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
      }
      return sign + digits;
    }
    case 'F':
    case 'f':
      return sign + Digits(magnitude) + Decimals(precision < 0 ? 2 : precision);
    case 'N':
    case 'n':
      return sign + Grouped(Digits(magnitude)) + Decimals(precision < 0 ? 2 : precision);
    case 'P':
    case 'p':
      return sign + Grouped(Digits(magnitude * 100)) + Decimals(precision < 0 ? 2 : precision) + " %";
    case 'C':
    case 'c': {
      std::string body = "\u00A4" + Grouped(Digits(magnitude)) + Decimals(precision < 0 ? 2 : precision);
      return negative ? "(" + body + ")" : body;
    }
    case 'E':
    case 'e':
      return sign + Scientific(magnitude, precision < 0 ? 6 : precision, kind, 3);
    case 'X':
    case 'x': {
      char buffer[16];
      // Hex shows the two's complement bits instead of a sign: -1 gives ffffffff, the longest
      // result at 8 digits.
      auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::uint32_t>(value), 16);
      std::string hex(buffer, end);
      if (kind == 'X') std::transform(hex.begin(), hex.end(), hex.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
      if (precision > static_cast<int>(hex.size())) hex.insert(0, static_cast<std::size_t>(precision) - hex.size(), '0');
      return hex;
    }
    case 'G':
    case 'g': {
      std::string digits = Digits(magnitude);
      // Precision here counts significant digits; if all the digits fit, the number stays plain.
      // 12345 with "G2" becomes 1.2E+04.
      if (precision <= 0 || precision >= static_cast<int>(digits.size())) return sign + digits;
      std::string s = Scientific(magnitude, precision - 1, kind == 'G' ? 'E' : 'e', 2);
      // The general format drops trailing zeros of the mantissa.
      auto epos = s.find_first_of("Ee");
      std::string mantissa = s.substr(0, epos);
      // 10000 with "G3" starts as 1.00E+04 and ends as 1E+04; the loop stops at the point, so
      // digits before it are kept.
      if (mantissa.find('.') != std::string::npos) {
        while (mantissa.back() == '0') mantissa.pop_back();
        if (mantissa.back() == '.') mantissa.pop_back();
      }
      return sign + mantissa + s.substr(epos);
    }
    default:
      return std::to_string(value);
  }
}

}  // namespace GameLogic
