/*
 * Moves integers, text and dates between a caller's byte array and C++ values, at an offset the
 * caller holds. Fixed-size values go through PutLittleEndian and GetLittleEndian, which get a
 * checked position from Span before touching a byte and advance the offset last. Longs and strings
 * are built from smaller calls, so they check their whole extent to avoid stopping halfway. No
 * state is kept between calls and nothing in the array marks a value's type, so reads must follow
 * the order of the writes.
 */
#include "core/codec/memory_manager.h"

#include <climits>
#include <cstring>
#include <stdexcept>

#include "core/text/utf16.h"

namespace {

// The position of n bytes at offset, checked against the array.
std::size_t Span(std::size_t arraySize, int offset, std::size_t n) {
  // The negative test comes first because the cast would turn -1 into a huge size_t. Comparing n
  // with the bytes that remain avoids a sum that could wrap: with 7 bytes and offset 4, n = 4
  // fails because only 3 remain.
  if (offset < 0 || static_cast<std::size_t>(offset) > arraySize || n > arraySize - static_cast<std::size_t>(offset))
    throw std::out_of_range("byte codec: access past the end of the array");
  // The offset is an int: what lies beyond its reach cannot be addressed either.
  if (static_cast<std::size_t>(offset) + n > static_cast<std::size_t>(INT_MAX))
    throw std::out_of_range("byte codec: offset beyond the reach of an int");
  return static_cast<std::size_t>(offset);
}

void PutLittleEndian(std::uint64_t value, std::size_t bytes, std::span<std::uint8_t> array, int& offset) {
  const std::size_t at = Span(array.size(), offset, bytes);
  for (std::size_t i = 0; i < bytes; ++i) array[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  offset += static_cast<int>(bytes);
}

std::uint64_t GetLittleEndian(std::size_t bytes, std::span<const std::uint8_t> array, int& offset) {
  const std::size_t at = Span(array.size(), offset, bytes);
  std::uint64_t value = 0;
  // Widened before the shift, because a byte promotes only to int, which cannot be shifted by 32
  // or more.
  for (std::size_t i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(array[at + i]) << (8 * i);
  offset += static_cast<int>(bytes);
  return value;
}

}  // namespace

void CMemoryManager::WriteByte(std::uint8_t value, std::span<std::uint8_t> array, int& offset) {
  PutLittleEndian(value, 1, array, offset);
}

void CMemoryManager::WriteShort(std::int16_t value, std::span<std::uint8_t> array, int& offset) {
  PutLittleEndian(static_cast<std::uint16_t>(value), 2, array, offset);
}

void CMemoryManager::WriteInt(std::int32_t value, std::span<std::uint8_t> array, int& offset) {
  PutLittleEndian(static_cast<std::uint32_t>(value), 4, array, offset);
}

void CMemoryManager::WriteLong(std::int64_t value, std::span<std::uint8_t> array, int& offset) {
  // Both halves are checked first, so a long that does not fit writes nothing.
  Span(array.size(), offset, 8);
  const auto bits = static_cast<std::uint64_t>(value);
  WriteInt(static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)), array, offset);
  WriteInt(static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32)), array, offset);
}

void CMemoryManager::WriteString(std::string_view value, std::span<std::uint8_t> array, int& offset) {
  if (value.size() > kMaxStringBytes)
    throw std::length_error("byte codec: text of " + std::to_string(value.size()) +
                            " UTF-8 bytes is longer than its 16-bit count can hold");
  const std::size_t at = Span(array.size(), offset, 2 + value.size());
  // The text goes in first, while offset still marks the start; WriteShort then moves it by 2 and
  // the last line by the text's length. An empty view may hold a null pointer, which memcpy must
  // not be given.
  if (!value.empty()) std::memcpy(array.data() + at + 2, value.data(), value.size());
  WriteShort(static_cast<std::int16_t>(static_cast<std::uint16_t>(value.size())), array, offset);
  offset += static_cast<int>(value.size());
}

void CMemoryManager::WriteDateTime(const DateTime& value, std::span<std::uint8_t> array, int& offset) {
  PutLittleEndian(static_cast<std::uint64_t>(value.ticks()), 8, array, offset);
}

int CMemoryManager::ReadByte(std::span<const std::uint8_t> array, int& offset) {
  return static_cast<int>(GetLittleEndian(1, array, offset));
}

int CMemoryManager::ReadShort(std::span<const std::uint8_t> array, int& offset) {
  return static_cast<int>(GetLittleEndian(2, array, offset));
}

std::int32_t CMemoryManager::ReadInt(std::span<const std::uint8_t> array, int& offset) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(GetLittleEndian(4, array, offset)));
}

std::int64_t CMemoryManager::ReadLong(std::span<const std::uint8_t> array, int& offset) {
  Span(array.size(), offset, 8);
  const auto low = static_cast<std::uint32_t>(ReadInt(array, offset));
  const auto high = static_cast<std::uint32_t>(ReadInt(array, offset));
  // low stays unsigned, since a sign-extended low half would overwrite the high one with ones.
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
}

std::string CMemoryManager::ReadString(std::span<const std::uint8_t> array, int& offset) {
  // Works on a local position, so a failure after the count has been read leaves the caller's
  // offset alone.
  int at = offset;
  const auto n = static_cast<std::size_t>(ReadShort(array, at));
  const std::size_t start = Span(array.size(), at, n);
  std::string text = core::DecodeUtf8(array.subspan(start, n));
  // Advances by the stored count, not text.size(), which can differ once ill-formed bytes have
  // been replaced.
  offset = at + static_cast<int>(n);
  return text;
}

DateTime CMemoryManager::ReadDateTime(std::span<const std::uint8_t> array, int& offset) {
  const auto t = static_cast<std::int64_t>(GetLittleEndian(8, array, offset));
  if (t > 0 && t < DateTime::MaxTicks) return DateTime(t, DateTimeKind::Unspecified);
  return DateTime();
}

bool CMemoryManager::Copy(std::span<std::uint8_t> destination, std::span<const std::uint8_t> source,
                          std::uint32_t length) {
  if (destination.size() < length || source.size() < length) return false;
  // memmove allows the two spans to overlap.
  if (length != 0) std::memmove(destination.data(), source.data(), length);
  return true;
}
