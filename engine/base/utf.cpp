#include "engine/base/utf.h"

#include <unicode/ustring.h>

#include <climits>
#include <stdexcept>

namespace engine {

namespace {

constexpr UChar32 kReplacement = 0xFFFD;

void CheckLength(std::size_t n) {
  if (n > static_cast<std::size_t>(INT32_MAX)) throw std::length_error("text too long to convert");
}

// The replacement character, or U_SENTINEL for ICU to report the first bad sequence.
UChar32 SubstituteFor(BadUnicode bad) { return bad == BadUnicode::Replace ? kReplacement : U_SENTINEL; }

}  // namespace

std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8, BadUnicode bad) {
  if (utf8.empty()) return std::u16string();
  CheckLength(utf8.size());
  // A UTF-8 text never needs more UTF-16 units than it has bytes.
  std::u16string out(utf8.size(), u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &length, utf8.data(),
                       static_cast<int32_t>(utf8.size()), SubstituteFor(bad), nullptr, &status);
  if (U_FAILURE(status)) {
    if (bad == BadUnicode::Refuse) return std::nullopt;
    throw std::runtime_error(std::string("UTF-8 to UTF-16 failed: ") + u_errorName(status));
  }
  out.resize(static_cast<std::size_t>(length));
  return out;
}

std::optional<std::string> Utf16ToUtf8(std::u16string_view utf16, BadUnicode bad) {
  if (utf16.empty()) return std::string();
  CheckLength(utf16.size() * 3);
  // Each UTF-16 unit takes at most three bytes (a pair takes four for two units).
  std::string out(utf16.size() * 3, '\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length,
                     reinterpret_cast<const UChar*>(utf16.data()), static_cast<int32_t>(utf16.size()),
                     SubstituteFor(bad), nullptr, &status);
  if (U_FAILURE(status)) {
    if (bad == BadUnicode::Refuse) return std::nullopt;
    throw std::runtime_error(std::string("UTF-16 to UTF-8 failed: ") + u_errorName(status));
  }
  out.resize(static_cast<std::size_t>(length));
  return out;
}

}  // namespace engine
