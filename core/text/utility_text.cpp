#include "core/text/utility_text.h"

#include <unicode/uchar.h>

#include "core/text/utf16.h"

namespace Utility {

bool IsBanChar(char16_t c) {
  for (char16_t b : s_ban_chars)
    if (c == b) return true;
  return false;
}

bool HasBanCharInString(std::string_view s) {
  // Every ban character is ASCII, so the UTF-8 bytes can be checked as they are.
  for (unsigned char c : s)
    if (c < 0x80 && IsBanChar(c)) return true;
  return false;
}

bool IsChineseChar(char16_t c) { return c >= CHINESE_CHAR_START && c <= CHINESE_CHAR_END; }

bool IsSpecialChar(char16_t c) {
  if (IsChineseChar(c)) return false;
  switch (u_charType(c)) {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
    case U_DECIMAL_DIGIT_NUMBER:
    case U_LETTER_NUMBER:
    case U_OTHER_NUMBER:
      return false;
    default:
      return true;
  }
}

bool IsValidText(std::string_view text) {
  for (char16_t c : core::ToUtf16(text))
    if (IsSpecialChar(c)) return false;
  return true;
}

bool IsQuanjiaoChar(std::string_view s) { return s.size() > 1; }

int GetByteCount(std::string_view s) {
  // A code unit from 0x80 up takes two or more bytes in UTF-8 (a lone surrogate becomes
  // the three-byte replacement character), so it counts as full-width.
  int count = 0;
  for (char16_t c : core::ToUtf16(s)) count += c >= 0x80 ? 2 : 1;
  return count;
}

bool IsNullOrEmpty(std::string_view s) {
  for (char c : s)
    if (c != ' ') return false;
  return true;
}

NameResult CheckRoleName(std::string_view name) {
  if (IsNullOrEmpty(name)) return NameResult::Null;
  if (HasBanCharInString(name)) return NameResult::InVaildChar;
  const int bytes = GetByteCount(name);
  if (bytes > MAX_EN_NAME_LEN || bytes < MIN_EN_NAME_LEN) return NameResult::OutOfLength;
  return NameResult::Vaild;
}

std::string NumToRomamNum(int n) {
  if (n <= 0 || n >= 100) return "";
  std::string out;
  std::size_t i = 0;
  while (n > 0) {
    if (n >= arabic[i]) {
      out += roman[i];
      n -= arabic[i];
    } else {
      ++i;
    }
  }
  return out;
}

}  // namespace Utility
