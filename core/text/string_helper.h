#pragma once
// StringHelper: byte and text conversions (UTF-8, ASCII, Base64), cut and random texts,
// and the fixed-buffer text copy with its overflow marker.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class StringHelper {
 public:
  StringHelper() = default;

  // The shared text builder (capacity 1024). Main thread only.
  static std::string& Formater();
  static void ClearFormater();

  // UTF-8 decoding (ill-formed bytes become U+FFFD) with trailing NUL characters removed.
  static std::string BytesToString(std::span<const std::uint8_t> bytes);
  static std::string BytesToString(std::string_view str) { return std::string(str); }
  // The bytes before the first zero byte (all of them without one), decoded.
  static std::string BytesToString_FindFristZero(std::span<const std::uint8_t> bytes);
  // None for no bytes; else as BytesToString.
  static std::optional<std::string> UTF8BytesToString(const std::vector<std::uint8_t>* str);
  static std::string UTF8BytesToString(std::string_view str) { return std::string(str); }
  // ASCII decoding (bytes from 128 up become "?") with trailing NULs removed; none for no
  // bytes.
  static std::optional<std::string> ASCIIBytesToString(const std::vector<std::uint8_t>* data);

  // The UTF-8 bytes of the Base64 text of str's UTF-8 bytes.
  static std::vector<std::uint8_t> ToBase64StrBytes(std::string_view str);
  // The bytes read as Base64 text, decoded, read as UTF-8. On failure the engine's error
  // log gets "Get base 64 string wrong " + the error + the data length (-1 for none), and
  // the bytes are returned as text unchanged.
  static std::string GetBase64Str(const std::vector<std::uint8_t>* data);

  // orgStr when newLength <= 0 or not shorter than it (in UTF-16 code units); else "..." +
  // its last newLength units (isPreCut) or its first newLength units + "...".
  static std::string GetCutString(std::string_view orgStr, int newLength, bool isPreCut);
  // length code units of orgStr picked at random (repeats allowed); none for a length
  // below 0 or above orgStr's.
  static std::optional<std::string> GetRandomStr(std::string_view orgStr, int length);
  // The integer random the picks use, in [minInclusive, maxExclusive). By default a fixed-
  // seed generator, so that runs repeat; the engine may put its own in.
  using IntRandom = std::function<int(int minInclusive, int maxExclusive)>;
  static void SetRandom(IntRandom random);

  // Copies str's UTF-8 bytes to the buffer's start with a 0 after them. When they do not
  // fit (as many bytes as the buffer or more) the buffer gets the overflow marker instead.
  static void StringToUTF8Bytes(std::string_view str, std::span<std::uint8_t> buffer);
  static void StringToUTF8Bytes(std::string_view str, std::span<std::int8_t> buffer);
  // The 16 ASCII characters OVERFLOW0XCCCCCC and a 0 byte. A buffer shorter than 17 bytes
  // gets as much of the marker as fits before a final 0.
  static void FillErrorCodeToBuf(std::span<std::uint8_t> buffer);
  static void FillErrorCodeToSBuf(std::span<std::int8_t> buffer);

  // True for well-formed UTF-16 (every surrogate in its pair; a high surrogate as the very
  // last unit is let through). The first fault is written to the engine's information log.
  static bool IsAvailableString(std::u16string_view str);

  // Base64 in the platform's form: padded, no line breaks. Decoding skips white space
  // and throws std::invalid_argument for anything else that is not Base64.
  static std::string EncodeBase64(std::span<const std::uint8_t> bytes);
  static std::vector<std::uint8_t> DecodeBase64(std::string_view text);
};
