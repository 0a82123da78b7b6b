#include "core/text/utf16.h"

#include <unicode/ustring.h>

#include <climits>
#include <stdexcept>

namespace core {

namespace {

constexpr UChar32 kReplacement = 0xFFFD;

void CheckLength(std::size_t n) {
  if (n > static_cast<std::size_t>(INT32_MAX)) throw std::length_error("text too long to convert");
}

}  // namespace

std::u16string ToUtf16(std::string_view utf8) {
  if (utf8.empty()) return {};
  CheckLength(utf8.size());
  // A UTF-8 text never needs more UTF-16 units than it has bytes.
  std::u16string out(utf8.size(), u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &length, utf8.data(),
                       static_cast<int32_t>(utf8.size()), kReplacement, nullptr, &status);
  if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING)
    throw std::runtime_error(std::string("UTF-8 to UTF-16 failed: ") + u_errorName(status));
  out.resize(static_cast<std::size_t>(length));
  return out;
}

std::string ToUtf8(std::u16string_view utf16) {
  if (utf16.empty()) return {};
  CheckLength(utf16.size() * 3);
  // Each UTF-16 unit takes at most three bytes (a pair takes four for two units).
  std::string out(utf16.size() * 3, '\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length,
                     reinterpret_cast<const UChar*>(utf16.data()), static_cast<int32_t>(utf16.size()), kReplacement,
                     nullptr, &status);
  if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING)
    throw std::runtime_error(std::string("UTF-16 to UTF-8 failed: ") + u_errorName(status));
  out.resize(static_cast<std::size_t>(length));
  return out;
}

std::string DecodeUtf8(std::span<const std::uint8_t> bytes) {
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // Plain ASCII needs no work, and is by far the common case.
  bool ascii = true;
  for (unsigned char c : text) {
    if (c >= 0x80) {
      ascii = false;
      break;
    }
  }
  if (ascii) return std::string(text);
  return ToUtf8(ToUtf16(text));
}

}  // namespace core
