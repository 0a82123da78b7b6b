#pragma once
// The one converter between UTF-8 and UTF-16 code units, with a choice of what ill-formed
// input does: Replace puts U+FFFD in place of each bad sequence (as the platform's
// decoders do), Refuse gives nothing back.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class BadUnicode { Replace, Refuse };

// Replace always gives a value. A text too long for the converter (over 2^31 units) is
// misuse: std::length_error.
std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8, BadUnicode bad);
std::optional<std::string> Utf16ToUtf8(std::u16string_view utf16, BadUnicode bad);

}  // namespace engine
