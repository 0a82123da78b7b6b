/*
 * Converts between bytes and text, encodes and decodes Base64, cuts and samples strings, and fills
 * fixed buffers. Byte input is decoded to UTF-8 text first, and operations that count characters
 * go through UTF-16 so that lengths are in code units. The signed and unsigned buffer functions
 * share one template each, so both write the same bytes. The text builder and the random source
 * are single objects shared by all callers. Failures show up in different ways: an empty optional,
 * an exception, a log entry or the overflow marker in the buffer.
 */
#include "core/text/string_helper.h"

#include <random>
#include <stdexcept>

#include "core/text/utf16.h"
#include "engine/log/log_store.h"

namespace {

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kOverflowMarker[17] = {79, 86, 69, 82, 70, 76, 79, 87, 48, 88, 67, 67, 67, 67, 67, 67, 0};

std::string TrimTrailingNul(std::string s) {
  while (!s.empty() && s.back() == '\0') s.pop_back();
  return s;
}

// The source is created on first use and stays empty until SetRandom stores a function in it.
StringHelper::IntRandom& RandomSource() {
  static StringHelper::IntRandom source;
  return source;
}

int NextRandom(int minInclusive, int maxExclusive) {
  if (const auto& source = RandomSource()) return source(minInclusive, maxExclusive);
  static std::mt19937 generator(20240601u);
  // The distribution includes both of its ends, hence the minus 1. The range must hold at least
  // one value.
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(generator);
}

template <class Byte>
void FillMarker(std::span<Byte> buffer) {
  // Without this return, n would be 0 and the write to n - 1 below would land outside the buffer.
  if (buffer.empty()) return;
  const std::size_t n = std::min(buffer.size(), sizeof kOverflowMarker);
  for (std::size_t i = 0; i < n; ++i) buffer[i] = static_cast<Byte>(kOverflowMarker[i]);
  // Ends a shortened marker: a 5-byte buffer gets the first four marker bytes and a 0. Bytes after
  // the first 17 of a longer buffer are left as they were.
  buffer[n - 1] = 0;
}

template <class Byte>
void CopyUtf8(std::string_view str, std::span<Byte> buffer) {
  // Equal sizes do not fit either, since the closing 0 needs a byte: a 4-byte text needs a buffer
  // of 5. The text is never shortened, so no multi-byte character is split.
  if (str.size() >= buffer.size()) {
    FillMarker(buffer);
    return;
  }
  for (std::size_t i = 0; i < str.size(); ++i) buffer[i] = static_cast<Byte>(static_cast<unsigned char>(str[i]));
  buffer[str.size()] = 0;
}

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  // "=" ends up here too, so padding in the wrong place is refused by the decoder.
  return -1;
}

}  // namespace

std::string& StringHelper::Formater() {
  // Callers get a reference to the same string, so text left by one is seen by the next until
  // ClearFormater is called.
  static std::string formater = [] {
    std::string s;
    s.reserve(1024);
    return s;
  }();
  return formater;
}

void StringHelper::ClearFormater() { Formater().clear(); }

std::string StringHelper::BytesToString(std::span<const std::uint8_t> bytes) {
  return TrimTrailingNul(core::DecodeUtf8(bytes));
}

std::string StringHelper::BytesToString_FindFristZero(std::span<const std::uint8_t> bytes) {
  std::size_t n = 0;
  while (n < bytes.size() && bytes[n] != 0) ++n;
  return core::DecodeUtf8(bytes.first(n));
}

std::optional<std::string> StringHelper::UTF8BytesToString(const std::vector<std::uint8_t>* str) {
  if (!str) return std::nullopt;
  return BytesToString(*str);
}

std::optional<std::string> StringHelper::ASCIIBytesToString(const std::vector<std::uint8_t>* data) {
  if (!data) return std::nullopt;
  std::string s;
  s.reserve(data->size());
  for (std::uint8_t b : *data) s.push_back(b < 0x80 ? static_cast<char>(b) : '?');
  return TrimTrailingNul(std::move(s));
}

std::string StringHelper::EncodeBase64(std::span<const std::uint8_t> bytes) {
  std::string out;
  // Rounds up to whole groups of four characters: 4 bytes need (4 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    out += kBase64[v >> 18];
    out += kBase64[(v >> 12) & 63];
    out += kBase64[(v >> 6) & 63];
    out += kBase64[v & 63];
  }
  if (i + 1 == bytes.size()) {
    // One byte left gives 8 bits, spread over two digits with four zero bits at the end: 65
    // becomes "QQ==".
    const std::uint32_t v = bytes[i] << 16;
    out += kBase64[v >> 18];
    out += kBase64[(v >> 12) & 63];
    out += "==";
  } else if (i + 2 == bytes.size()) {
    // Two bytes left give 16 bits, so three digits are written, the last with two zero bits at its
    // end.
    const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8);
    out += kBase64[v >> 18];
    out += kBase64[(v >> 12) & 63];
    out += kBase64[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

std::vector<std::uint8_t> StringHelper::DecodeBase64(std::string_view text) {
  std::string digits;
  digits.reserve(text.size());
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') digits += c;
  // Checked after white space is gone, so a text broken into lines still passes. An empty text
  // passes as well and gives no bytes.
  if (digits.size() % 4 != 0) throw std::invalid_argument("Base64 text length is not a multiple of 4");
  // At most two "=" are taken as padding. A third stays among the digits and throws below.
  std::size_t padding = 0;
  while (padding < 2 && padding < digits.size() && digits[digits.size() - 1 - padding] == '=') ++padding;
  std::vector<std::uint8_t> out;
  out.reserve(digits.size() / 4 * 3);
  std::uint32_t acc = 0;
  int bits = 0;
  for (std::size_t i = 0; i < digits.size() - padding; ++i) {
    const int v = Base64Value(digits[i]);
    if (v < 0) throw std::invalid_argument("not a Base64 character");
    // Old bits may run off the top of acc without harm, because at most 12 low bits are still in
    // use at this point.
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      // For "QQ==" the count goes 6, then 12; one byte, 65, is written and the four bits left over
      // are dropped.
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
    }
  }
  return out;
}

std::vector<std::uint8_t> StringHelper::ToBase64StrBytes(std::string_view str) {
  const std::string text =
      EncodeBase64(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(str.data()), str.size()));
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::string StringHelper::GetBase64Str(const std::vector<std::uint8_t>* data) {
  try {
    // Thrown inside the try so that absent data is logged like a decoding failure and then returns
    // an empty text.
    if (!data) throw std::invalid_argument("no data");
    // BytesToString removes trailing NULs first, so a zero-filled tail does not count as Base64
    // characters.
    return core::DecodeUtf8(DecodeBase64(BytesToString(*data)));
  } catch (const std::exception& e) {
    engine::LogStore::Instance().Add(engine::LogSeverity::Error,
                                     "Get base 64 string wrong " + std::string(e.what()) +
                                         std::to_string(data ? static_cast<long long>(data->size()) : -1LL));
    return data ? BytesToString(*data) : "";
  }
}

std::string StringHelper::GetCutString(std::string_view orgStr, int newLength, bool isPreCut) {
  const std::u16string units = core::ToUtf16(orgStr);
  if (newLength <= 0 || static_cast<std::size_t>(newLength) >= units.size()) return std::string(orgStr);
  const auto n = static_cast<std::size_t>(newLength);
  // The dots come on top of newLength: "abcdef" cut to 2 gives "...ef" here and "ab..." below.
  if (isPreCut) return "..." + core::ToUtf8(std::u16string_view(units).substr(units.size() - n));
  return core::ToUtf8(std::u16string_view(units).substr(0, n)) + "...";
}

std::optional<std::string> StringHelper::GetRandomStr(std::string_view orgStr, int length) {
  const std::u16string units = core::ToUtf16(orgStr);
  // This also guarantees that a pick has at least one unit to choose from: an empty text allows
  // only length 0, which draws nothing.
  if (length < 0 || static_cast<std::size_t>(length) > units.size()) return std::nullopt;
  std::u16string picked;
  picked.reserve(static_cast<std::size_t>(length));
  for (int i = 0; i < length; ++i) picked += units[static_cast<std::size_t>(NextRandom(0, static_cast<int>(units.size())))];
  return core::ToUtf8(picked);
}

// Storing an empty function brings back the built-in generator, which carries on from where it
// stopped.
void StringHelper::SetRandom(IntRandom random) { RandomSource() = std::move(random); }

void StringHelper::StringToUTF8Bytes(std::string_view str, std::span<std::uint8_t> buffer) { CopyUtf8(str, buffer); }
void StringHelper::StringToUTF8Bytes(std::string_view str, std::span<std::int8_t> buffer) { CopyUtf8(str, buffer); }
void StringHelper::FillErrorCodeToBuf(std::span<std::uint8_t> buffer) { FillMarker(buffer); }
void StringHelper::FillErrorCodeToSBuf(std::span<std::int8_t> buffer) { FillMarker(buffer); }

bool StringHelper::IsAvailableString(std::u16string_view str) {
  auto& log = engine::LogStore::Instance();
  std::size_t i = 0;
  while (i < str.size()) {
    const char16_t c = str[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 < str.size()) {
        const char16_t next = str[i + 1];
        if (next < 0xDC00 || next > 0xDFFF) {
          // The position logged is that of the unit after the high surrogate, where the low one
          // was expected.
          log.Add(engine::LogSeverity::Info,
                  "invalid utf-16 sequence at " + std::to_string(i + 1) + " (missing surrogate tail)");
          return false;
        }
        i += 2;
        continue;
      }
      ++i;  // a high surrogate as the last unit passes
      continue;
    }
    // Complete pairs are stepped over two units at a time, so a low surrogate met here has no high
    // one before it.
    if (c >= 0xDC00 && c <= 0xDFFF) {
      log.Add(engine::LogSeverity::Info, "invalid utf-16 sequence at " + std::to_string(i) + " (missing surrogate head)");
      return false;
    }
    ++i;
  }
  return true;
}
