// Bytes from outside read through the byte codec: a read past either end throws
// std::out_of_range and moves nothing; a read that succeeds writes back to the same bytes.
//
// Input: a script of reads (kind, offset), then the byte array they read.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "core/codec/memory_manager.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// Reads one value at offset and, when the read succeeds, writes it back into a copy: the
// codec must reproduce the bytes it read (ill-formed text and out-of-range dates aside).
void ReadAndWriteBack(int kind, int offset, const std::vector<std::uint8_t>& bytes) {
  std::vector<std::uint8_t> copy(bytes);
  int at = offset;
  int back = offset;
  try {
    switch (kind) {
      case 0: {
        int v = CMemoryManager::ReadByte(bytes, at);
        Check(v >= 0 && v <= 255);
        CMemoryManager::WriteByte(static_cast<std::uint8_t>(v), copy, back);
        break;
      }
      case 1: {
        int v = CMemoryManager::ReadShort(bytes, at);
        Check(v >= 0 && v <= 65535);
        CMemoryManager::WriteShort(static_cast<std::int16_t>(static_cast<std::uint16_t>(v)), copy, back);
        break;
      }
      case 2:
        CMemoryManager::WriteInt(CMemoryManager::ReadInt(bytes, at), copy, back);
        break;
      case 3:
        CMemoryManager::WriteLong(CMemoryManager::ReadLong(bytes, at), copy, back);
        break;
      case 4: {
        std::string s = CMemoryManager::ReadString(bytes, at);
        const std::size_t n = static_cast<std::size_t>(bytes[offset]) | (static_cast<std::size_t>(bytes[offset + 1]) << 8);
        const bool wellFormed = s.size() == n && std::equal(s.begin(), s.end(), bytes.begin() + offset + 2);
        if (!wellFormed) return;
        CMemoryManager::WriteString(s, copy, back);
        break;
      }
      default: {
        DateTime d = CMemoryManager::ReadDateTime(bytes, at);
        if (d.ticks() == 0) return;
        CMemoryManager::WriteDateTime(d, copy, back);
        break;
      }
    }
  } catch (const std::out_of_range&) {
    Check(at == offset);  // a failed read leaves the offset alone
    return;
  }
  Check(at > offset && at <= static_cast<int>(bytes.size()));
  Check(back == at);
  Check(copy == bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const int reads = in.ConsumeIntegralInRange(0, 16);
  std::vector<std::pair<int, int>> script;
  for (int i = 0; i < reads; ++i) {
    const int kind = in.ConsumeIntegralInRange(0, 5);
    // Mostly near the array, sometimes anywhere (negative and huge offsets included).
    const int offset = in.ConsumeBool() ? in.ConsumeIntegral<int>() : in.ConsumeIntegralInRange(-2, 64);
    script.emplace_back(kind, offset);
  }
  const std::vector<std::uint8_t> bytes = in.ConsumeRemainingBytes<std::uint8_t>();
  for (const auto& [kind, offset] : script) ReadAndWriteBack(kind, offset, bytes);

  std::vector<std::uint8_t> into(bytes.size());
  Check(CMemoryManager::Copy(into, bytes, static_cast<std::uint32_t>(bytes.size())));
  Check(into == bytes);
  Check(!CMemoryManager::Copy(into, bytes, static_cast<std::uint32_t>(bytes.size() + 1)));
  return 0;
}
