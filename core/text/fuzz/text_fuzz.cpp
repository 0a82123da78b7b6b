// Texts and bytes from outside through the text helpers: UTF conversions, the string
// hashes, Base64, the colour and date texts. Each either gives a result that agrees with
// the others or throws the error it documents.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/date_time.h"
#include "core/text/string_extension.h"
#include "core/text/string_helper.h"
#include "core/text/string_utils.h"
#include "core/text/utf16.h"
#include "core/text/utility_text.h"
#include "core/text/utility_time.h"
#include "engine/log/log_store.h"

namespace {

// Every agreement test below goes through here. The trap ends the process at once, so the fuzzer
// keeps the input that caused it, and unlike assert it stays active when NDEBUG is set.
void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void Utf(std::span<const std::uint8_t> bytes) {
  const std::string text = core::DecodeUtf8(bytes);
  Check(core::DecodeUtf8(text) == text);  // decoding gives well-formed UTF-8
  const std::u16string units = core::ToUtf16(text);
  // The text is well-formed by now, so the trip through UTF-16 must lose nothing.
  Check(core::ToUtf8(units) == text);
  Check(StringHelper::IsAvailableString(units));
  // The narrow overload hashes ASCII bytes directly and converts anything else, so this holds both
  // of its paths to the UTF-16 result.
  Check(StringExtension::JavaHashCode(text) == StringExtension::JavaHashCode(units));
  Check(StringExtension::JavaHashCodeIgnoreCase(text) == StringExtension::JavaHashCodeIgnoreCase(units));

  // The bytes taken as UTF-16 code units, unpaired surrogates and all.
  std::u16string raw(bytes.size() / 2, u'\0');
  // Low byte first: 0x41 0xD8 becomes the unit 0xD841, a high surrogate. An odd last byte is left
  // out by the halved size.
  for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  const std::string fromRaw = core::ToUtf8(raw);
  // Unpaired surrogates cannot survive the conversion, so the units are not compared; the output
  // only has to be well-formed UTF-8.
  Check(core::DecodeUtf8(fromRaw) == fromRaw);
  (void)StringHelper::IsAvailableString(raw);
  (void)StringExtension::JavaHashCode(raw);

  (void)StringHelper::BytesToString(bytes);
  (void)StringHelper::BytesToString_FindFristZero(bytes);
  const std::vector<std::uint8_t> owned(bytes.begin(), bytes.end());
  (void)StringHelper::ASCIIBytesToString(&owned);
  (void)StringHelper::GetBase64Str(&owned);
  (void)Utility::IsValidText(text);
  (void)Utility::GetByteCount(text);
  (void)Utility::CheckRoleName(text);
  (void)StringUtils::ReplaceChar(text);
  (void)StringExtension::GetFileExtensionUpper(text);
  (void)StringExtension::RemoveExtension(text);
  // Reading the first byte as signed gives lengths from -128 to 127, which covers negative, zero
  // and overlong cuts. Its parity picks the side that is cut.
  const int cut = bytes.empty() ? 0 : static_cast<std::int8_t>(bytes[0]);
  (void)StringHelper::GetCutString(text, cut, cut % 2 == 0);
}

void Base64(std::string_view text, std::span<const std::uint8_t> bytes) {
  const std::string encoded = StringHelper::EncodeBase64(bytes);
  Check(StringHelper::DecodeBase64(encoded) == std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  try {
    const std::vector<std::uint8_t> decoded = StringHelper::DecodeBase64(text);
    // Decoded bytes are compared, not texts, because different texts can mean the same bytes:
    // "QQ==" and "QR==" both decode to the single byte 65, and white space is skipped.
    Check(StringHelper::DecodeBase64(StringHelper::EncodeBase64(decoded)) == decoded);
  } catch (const std::invalid_argument&) {
  }
}

void Colour(std::string_view text) {
  try {
    const engine::Color c = StringUtils().HexToColor(text);
    // HexToColor reads eight characters and ignores the rest, so only those are compared, in upper
    // case as ColorToHex writes them.
    std::string hex(text.substr(0, 8));
    std::transform(hex.begin(), hex.end(), hex.begin(), [](unsigned char ch) { return std::toupper(ch); });
    Check(StringUtils::ColorToHex(c) == hex);
  } catch (const std::invalid_argument&) {
  }
}

void Dates(std::string_view text) {
  try {
    (void)Utility::GetLocalTimeFormattedStrToUtc(text);
  } catch (const std::invalid_argument&) {
  } catch (const std::out_of_range&) {
  }
  try {
    (void)Utility::StringToDateTime(text, DateTime());
  } catch (const std::out_of_range&) {
  }
  // Here the date is fixed and the input serves as the format pattern.
  try {
    (void)DateTime(638000000000000000).ToString(text);
  } catch (const std::invalid_argument&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The static initialiser turns the echo off once, before the first input is handled.
  static const bool quiet = (engine::LogStore::Instance().SetEchoToStderr(false), true);
  (void)quiet;
  const std::span<const std::uint8_t> bytes(data, size);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Utf(bytes);
  Base64(text, bytes);
  Colour(text);
  Dates(text);
  // Many inputs make the helpers log, so the recent entries are dropped before the next input.
  engine::LogStore::Instance().ClearRecent();
  return 0;
}
