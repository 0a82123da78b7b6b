// The byte buffer codec: exact bytes, round trips, range errors and oversized texts.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/codec/memory_manager.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One write and the exact bytes it must produce; name labels the case in failure messages.
struct LayoutCase {
  const char* name;
  std::function<void(Bytes&, int&)> write;
  Bytes bytes;
};

TEST(MemoryManagerTest, WritesTheExactLittleEndianLayout) {
  const LayoutCase cases[] = {
      {"byte", [](Bytes& a, int& o) { CMemoryManager::WriteByte(0xAB, a, o); }, {0xAB}},
      {"short -1", [](Bytes& a, int& o) { CMemoryManager::WriteShort(-1, a, o); }, {0xFF, 0xFF}},
      {"short", [](Bytes& a, int& o) { CMemoryManager::WriteShort(0x1234, a, o); }, {0x34, 0x12}},
      {"int", [](Bytes& a, int& o) { CMemoryManager::WriteInt(0x01020304, a, o); }, {4, 3, 2, 1}},
      {"int min", [](Bytes& a, int& o) { CMemoryManager::WriteInt(INT32_MIN, a, o); }, {0, 0, 0, 0x80}},
      {"long", [](Bytes& a, int& o) { CMemoryManager::WriteLong((1LL << 32) | 2, a, o); }, {2, 0, 0, 0, 1, 0, 0, 0}},
      {"long -2",
       [](Bytes& a, int& o) { CMemoryManager::WriteLong(-2, a, o); },
       {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"string", [](Bytes& a, int& o) { CMemoryManager::WriteString("abc", a, o); }, {3, 0, 'a', 'b', 'c'}},
      {"empty string", [](Bytes& a, int& o) { CMemoryManager::WriteString("", a, o); }, {0, 0}},
      {"two-byte characters",
       [](Bytes& a, int& o) { CMemoryManager::WriteString("éé", a, o); },
       {4, 0, 0xC3, 0xA9, 0xC3, 0xA9}},
      {"date",
       [](Bytes& a, int& o) { CMemoryManager::WriteDateTime(DateTime(0x0102030405060708LL, DateTimeKind::Utc), a, o); },
       {8, 7, 6, 5, 4, 3, 2, 1}},
  };
  for (const LayoutCase& c : cases) {
    // The array has one 0xEE guard byte on each side of the expected bytes, and writing starts at
    // 1. A four-byte int therefore gets a six-byte array and must leave the offset at 5 with both
    // guards intact.
    Bytes array(c.bytes.size() + 2, 0xEE);
    int offset = 1;
    c.write(array, offset);
    EXPECT_EQ(offset, 1 + static_cast<int>(c.bytes.size())) << c.name;
    EXPECT_EQ(Bytes(array.begin() + 1, array.end() - 1), c.bytes) << c.name;
    EXPECT_EQ(array.front(), 0xEE) << c.name;
    EXPECT_EQ(array.back(), 0xEE) << c.name;
  }
}

// Mixes all the value kinds in one array, so a read that advances by the wrong amount also spoils
// the values after it. The reads must repeat the order of the writes.
TEST(MemoryManagerTest, ReadsBackWhatWasWritten) {
  Bytes array(128);
  int w = 0;
  // Local rather than Unspecified, so that the loss of the kind is visible when the date is read
  // back.
  const DateTime when(2024, 6, 1, 9, 3, 7, 45, DateTimeKind::Local);
  CMemoryManager::WriteByte(200, array, w);
  // Stored as FE FF, which ReadShort returns as 65534 because it does not extend the sign.
  CMemoryManager::WriteShort(-2, array, w);
  CMemoryManager::WriteInt(-123456789, array, w);
  // The halves differ clearly here: the low one is 5 and the high one 0x80000000, so swapping them
  // would be noticed.
  CMemoryManager::WriteLong(std::numeric_limits<std::int64_t>::min() + 5, array, w);
  CMemoryManager::WriteString("红与蓝 red & blue", array, w);
  CMemoryManager::WriteDateTime(when, array, w);
  CMemoryManager::WriteLong(0x7FFFFFFF80000000LL, array, w);  // low half with its top bit set

  int r = 0;
  EXPECT_EQ(CMemoryManager::ReadByte(array, r), 200);
  EXPECT_EQ(CMemoryManager::ReadShort(array, r), 65534);  // unsigned
  EXPECT_EQ(CMemoryManager::ReadInt(array, r), -123456789);
  EXPECT_EQ(CMemoryManager::ReadLong(array, r), std::numeric_limits<std::int64_t>::min() + 5);
  EXPECT_EQ(CMemoryManager::ReadString(array, r), "红与蓝 red & blue");
  const DateTime back = CMemoryManager::ReadDateTime(array, r);
  EXPECT_EQ(back.ticks(), when.ticks());
  EXPECT_EQ(back.Kind(), DateTimeKind::Unspecified);  // the kind is not stored
  EXPECT_EQ(CMemoryManager::ReadLong(array, r), 0x7FFFFFFF80000000LL);
  // Equal final offsets show that the reads consumed exactly as many bytes as were written.
  EXPECT_EQ(r, w);
}

// Both limits are excluded: 0 and MaxTicks read as the zero date, while MaxTicks - 1 survives.
TEST(MemoryManagerTest, DatesOutsideTheOpenRangeReadAsTheZeroDate) {
  const std::int64_t cases[] = {0, -1, std::numeric_limits<std::int64_t>::min(), DateTime::MaxTicks,
                                DateTime::MaxTicks + 1};
  for (std::int64_t t : cases) {
    Bytes array(8);
    int o = 0;
    // Writing a plain long puts any tick count in the array without constructing a DateTime from
    // it.
    CMemoryManager::WriteLong(t, array, o);  // same eight bytes as a date
    o = 0;
    EXPECT_EQ(CMemoryManager::ReadDateTime(array, o).ticks(), 0) << t;
    // The eight bytes are consumed even when the date is replaced, so a value stored after it
    // would still be found.
    EXPECT_EQ(o, 8);
  }
  Bytes array(8);
  int o = 0;
  CMemoryManager::WriteDateTime(DateTime(DateTime::MaxTicks - 1), array, o);
  o = 0;
  EXPECT_EQ(CMemoryManager::ReadDateTime(array, o).ticks(), DateTime::MaxTicks - 1);
}

TEST(MemoryManagerTest, AccessPastTheEndThrowsAndTouchesNothing) {
  // Seven bytes is one short of a long: its low half would fit, so a write that checked each half
  // separately would leave four changed bytes behind.
  Bytes array(7, 0xEE);
  const Bytes untouched = array;
  struct Case {
    const char* name;
    int offset;
    std::function<void(int&)> access;
  };
  // Each access misses by its own margin. The int at 4 needs 4 bytes where 3 remain; the string at
  // 2 needs 6 where 5 remain, although its count alone would fit.
  const Case cases[] = {
      {"int at 4", 4, [&](int& o) { CMemoryManager::WriteInt(1, array, o); }},
      {"long in 7", 0, [&](int& o) { CMemoryManager::WriteLong(1, array, o); }},
      {"string", 2, [&](int& o) { CMemoryManager::WriteString("abcd", array, o); }},
      {"byte at end", 7, [&](int& o) { CMemoryManager::WriteByte(1, array, o); }},
      {"negative offset", -1, [&](int& o) { CMemoryManager::WriteByte(1, array, o); }},
      {"read int", 5, [&](int& o) { CMemoryManager::ReadInt(array, o); }},
      {"read long", 0, [&](int& o) { CMemoryManager::ReadLong(array, o); }},
      {"read date", 0, [&](int& o) { CMemoryManager::ReadDateTime(array, o); }},
  };
  for (const Case& c : cases) {
    // The access gets a copy of the offset, which can then be compared with the starting value in
    // the case.
    int offset = c.offset;
    EXPECT_THROW(c.access(offset), std::out_of_range) << c.name;
    EXPECT_EQ(offset, c.offset) << c.name;
    EXPECT_EQ(array, untouched) << c.name;
  }
  // A count that promises more bytes than there are.
  Bytes shortText{9, 0, 'a', 'b'};
  int o = 0;
  EXPECT_THROW(CMemoryManager::ReadString(shortText, o), std::out_of_range);
  // The two count bytes were readable, yet the offset must not stay moved past them: the 9
  // promised bytes exceed the 2 that remain.
  EXPECT_EQ(o, 0);
}

TEST(MemoryManagerTest, ATextTooLongForItsCountIsRefusedWithNothingWritten) {
  const std::string longest(CMemoryManager::kMaxStringBytes, 'x');
  // Eight spare bytes follow the longest text, so the array's end is not what limits this write.
  Bytes array(2 + longest.size() + 8, 0xEE);
  int o = 0;
  CMemoryManager::WriteString(longest, array, o);
  // 65535 is 0xFFFF, the largest count the two bytes can hold.
  EXPECT_EQ(array[0], 0xFF);
  EXPECT_EQ(array[1], 0xFF);
  int r = 0;
  EXPECT_EQ(CMemoryManager::ReadString(array, r), longest);

  // One byte more would wrap the count to 0 and the reader would take the text for the
  // values after it.
  const std::string tooLong(CMemoryManager::kMaxStringBytes + 1, 'y');
  // There is room for the count and the whole text, so only the length limit can refuse the write,
  // not the range check.
  Bytes big(2 + tooLong.size(), 0xEE);
  int offset = 0;
  EXPECT_THROW(CMemoryManager::WriteString(tooLong, big, offset), std::length_error);
  EXPECT_EQ(offset, 0);
  EXPECT_EQ(big, Bytes(big.size(), 0xEE));
}

TEST(MemoryManagerTest, CopyChecksBothLengths) {
  Bytes dest{9, 9, 9, 9, 9};
  const Bytes src{1, 2, 3};
  // Here the source is the short side, with 3 bytes for a length of 4; the later call with small
  // makes the destination the short one.
  EXPECT_FALSE(CMemoryManager::Copy(dest, src, 4));
  EXPECT_EQ(dest, (Bytes{9, 9, 9, 9, 9}));
  Bytes small{9, 9};
  EXPECT_FALSE(CMemoryManager::Copy(small, src, 3));
  EXPECT_TRUE(CMemoryManager::Copy(dest, src, 3));
  // Bytes of the destination beyond the copied length keep their values.
  EXPECT_EQ(dest, (Bytes{1, 2, 3, 9, 9}));
  EXPECT_TRUE(CMemoryManager::Copy(dest, src, 0));
}

}  // namespace
