#pragma once
// Conversions between our UTF-8 texts and UTF-16 code units, for the rules that count code
// units (hashes, lengths, indices). Ill-formed input never fails: each bad sequence becomes
// U+FFFD, as the platform's decoders do (engine::Utf8ToUtf16 with BadUnicode::Replace).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace core {

std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);

// The bytes read as UTF-8: valid sequences kept, ill-formed ones replaced.
std::string DecodeUtf8(std::span<const std::uint8_t> bytes);
inline std::string DecodeUtf8(std::string_view bytes) {
  return DecodeUtf8(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace core
