#pragma once
// CMemoryManager: writes values into a caller's byte array and reads them back, advancing
// a caller-held offset. The layout is fixed so that one side can read what the other wrote:
//
//   byte    1 byte
//   short   2 bytes, low byte first
//   int     4 bytes, least significant first
//   long    8 bytes: the low 32 bits as an int, then the high 32 bits as an int
//   string  an unsigned 16-bit byte count n, then the n bytes of the UTF-8 text (no terminator)
//   date    8 bytes: the tick count (100 ns since 0001-01-01), least significant first;
//           the date's kind is not stored
//
// An access that would pass the end of the array (or start before it) throws
// std::out_of_range and touches nothing. A text longer than 65535 UTF-8 bytes cannot be
// counted in its field: WriteString throws std::length_error and writes nothing, rather
// than store a wrapped count that would corrupt everything read after it.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/text/date_time.h"
#include "engine/scene/ref.h"

namespace engine {
class Behaviour;
class SceneObject;
}  // namespace engine

class CMemoryManager {
 public:
  static constexpr int c_arraySize = 100;
  static constexpr std::size_t kMaxStringBytes = 65535;

  // Shared scratch arrays kept for callers that want them; the codec does not use them.
  static inline std::array<int, c_arraySize> s_intArray{};
  static inline std::array<engine::Ref<engine::Behaviour>, c_arraySize> s_scriptArray{};
  static inline std::array<engine::Ref<engine::SceneObject>, c_arraySize> s_gameObjectArray{};
  static inline std::array<std::string, c_arraySize> s_stringArray{};

  CMemoryManager() = default;

  static void WriteByte(std::uint8_t value, std::span<std::uint8_t> array, int& offset);
  static void WriteShort(std::int16_t value, std::span<std::uint8_t> array, int& offset);
  static void WriteInt(std::int32_t value, std::span<std::uint8_t> array, int& offset);
  static void WriteLong(std::int64_t value, std::span<std::uint8_t> array, int& offset);
  static void WriteString(std::string_view value, std::span<std::uint8_t> array, int& offset);
  static void WriteDateTime(const DateTime& value, std::span<std::uint8_t> array, int& offset);

  // 0 .. 255.
  static int ReadByte(std::span<const std::uint8_t> array, int& offset);
  // 0 .. 65535: the two bytes unsigned, without sign extension.
  static int ReadShort(std::span<const std::uint8_t> array, int& offset);
  static std::int32_t ReadInt(std::span<const std::uint8_t> array, int& offset);
  static std::int64_t ReadLong(std::span<const std::uint8_t> array, int& offset);
  // Ill-formed UTF-8 is read with U+FFFD in its place.
  static std::string ReadString(std::span<const std::uint8_t> array, int& offset);
  // A tick count of 0, below 0, or of the largest date and above reads as the zero date;
  // any other as that date, of unspecified kind.
  static DateTime ReadDateTime(std::span<const std::uint8_t> array, int& offset);

  // The first length bytes of the source to the start of the destination; false (and
  // nothing copied) when either is shorter than that.
  static bool Copy(std::span<std::uint8_t> destination, std::span<const std::uint8_t> source, std::uint32_t length);
};
