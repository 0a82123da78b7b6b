#include "core/text/utf16.h"

#include "engine/base/utf.h"

namespace core {

std::u16string ToUtf16(std::string_view utf8) { return *engine::Utf8ToUtf16(utf8, engine::BadUnicode::Replace); }

std::string ToUtf8(std::u16string_view utf16) { return *engine::Utf16ToUtf8(utf16, engine::BadUnicode::Replace); }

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
