#pragma once
// Utility's text members: ban characters, Chinese and special characters, full-width byte
// counts, role-name checks and small Roman numerals. Characters are UTF-16 code units, as
// the rules count them; texts are UTF-8.

#include <array>
#include <string>
#include <string_view>

namespace Utility {

inline constexpr char16_t CHINESE_CHAR_START = 0x4E00;
inline constexpr char16_t CHINESE_CHAR_END = 0x9FFF;
inline constexpr std::array<char16_t, 3> s_ban_chars = {10, 13, 32};
inline constexpr int MIN_EN_NAME_LEN = 1;
inline constexpr int MAX_EN_NAME_LEN = 12;
inline constexpr std::array<int, 8> arabic = {90, 50, 40, 10, 9, 5, 4, 1};
inline constexpr std::array<const char*, 8> roman = {"XC", "L", "XL", "X", "IX", "V", "IV", "I"};

enum class NameResult { Vaild = 0, Null = 1, OutOfLength = 2, InVaildChar = 3 };

// Line feed, carriage return and space.
bool IsBanChar(char16_t c);
bool HasBanCharInString(std::string_view s);
bool IsChineseChar(char16_t c);
// Neither a Chinese character nor a Unicode letter nor a Unicode number.
bool IsSpecialChar(char16_t c);
// No character of the text is special.
bool IsValidText(std::string_view text);
// The text takes more than one byte in UTF-8.
bool IsQuanjiaoChar(std::string_view s);
// 2 for each full-width character, 1 for each other.
int GetByteCount(std::string_view s);
// Empty, or spaces (code 32) only.
bool IsNullOrEmpty(std::string_view s);
NameResult CheckRoleName(std::string_view name);
// The Roman numeral of 1 .. 99; "" otherwise.
std::string NumToRomamNum(int n);

}  // namespace Utility
