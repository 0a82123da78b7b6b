// The calendar value and its format patterns.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/text/date_time.h"

namespace {

// The second value is built from the tick count alone, so its fields must be worked out again from
// the ticks and cannot be carried over from the first.
TEST(DateTimeTest, CalendarFieldsRoundTripThroughTicks) {
  struct Case {
    int y, mo, d, h, mi, s;
    int dayOfWeek;  // 0 Sunday
    int dayOfYear;
  };
  // The rows sit on leap-year edges: 1900 has no 29 February, so 1 March is day 31 + 28 + 1 = 60,
  // while in 2000 day 60 is 29 February itself.
  const Case cases[] = {
      {1, 1, 1, 0, 0, 0, 1, 1},          {1970, 1, 1, 0, 0, 0, 4, 1},     {2000, 2, 29, 12, 30, 45, 2, 60},
      {1900, 3, 1, 0, 0, 0, 4, 60},      {2024, 12, 31, 23, 59, 59, 2, 366}, {2038, 1, 19, 3, 14, 8, 2, 19},
      {9999, 12, 31, 23, 59, 59, 5, 365},
  };
  for (const Case& c : cases) {
    const DateTime dt(c.y, c.mo, c.d, c.h, c.mi, c.s);
    const DateTime back(dt.ticks());
    EXPECT_EQ(back.Year(), c.y);
    EXPECT_EQ(back.Month(), c.mo);
    EXPECT_EQ(back.Day(), c.d);
    EXPECT_EQ(back.Hour(), c.h);
    EXPECT_EQ(back.Minute(), c.mi);
    EXPECT_EQ(back.Second(), c.s);
    EXPECT_EQ(back.DayOfWeek(), c.dayOfWeek) << c.y << "-" << c.mo << "-" << c.d;
    EXPECT_EQ(back.DayOfYear(), c.dayOfYear) << c.y << "-" << c.mo << "-" << c.d;
  }
  EXPECT_EQ(DateTime(1970, 1, 1).ticks(), DateTime::UnixEpochTicks);
  // 999 ms plus 9999 ticks stops one tick short of the next second, which makes this the last tick
  // of year 9999.
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9999).ticks(), DateTime::MaxTicks);
}

// Bad fields, bad tick counts and arithmetic that leaves the calendar must end in the same
// exception type, so callers need one handler for the three.
TEST(DateTimeTest, OutOfCalendarValuesAreRefused) {
  EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
  EXPECT_THROW(DateTime(2023, 4, 31), std::out_of_range);
  EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
  EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), std::out_of_range);
  EXPECT_THROW(DateTime(-1), std::out_of_range);
  EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
  EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
  EXPECT_THROW(DateTime().AddSeconds(-1), std::out_of_range);
  // 1e300 days is far beyond what a 64-bit tick count can hold, yet it must be refused like a
  // small overstep.
  EXPECT_THROW(DateTime().AddDays(1e300), std::out_of_range);
}

TEST(DateTimeTest, ArithmeticAndComparisonIgnoreTheKind) {
  const DateTime a(2024, 6, 1, 0, 0, 0, 0, DateTimeKind::Utc);
  const DateTime b = a.AddHours(36);
  // The right side has no kind given while b is Utc, so equality has to rest on the ticks.
  EXPECT_EQ(b, DateTime(2024, 6, 2, 12, 0, 0));
  EXPECT_EQ(b.Kind(), DateTimeKind::Utc);
  EXPECT_DOUBLE_EQ(TotalDays(b - a), 1.5);
  EXPECT_DOUBLE_EQ(TotalSeconds(a - b), -129600.0);
  EXPECT_LT(a, b);
  EXPECT_EQ(b.Date(), DateTime(2024, 6, 2));
  EXPECT_EQ(a.AddMilliseconds(0.00005).ticks() - a.ticks(), 1);  // rounded to the nearest tick
}

TEST(DateTimeTest, FormatPatterns) {
  // Month, day, hour, minute and second have one digit here, so padded and unpadded patterns give
  // different texts.
  const DateTime dt(2024, 6, 1, 9, 3, 7, 45, DateTimeKind::Utc);
  struct Case {
    const char* format;
    const char* text;
  };
  // A lone letter such as d selects a whole standard format, and %d forces the custom reading, the
  // bare day. F drops trailing zeros that f keeps, so 45 ms gives 045 under FFFF but 045000 under
  // ffffff.
  const Case cases[] = {
      {"yyyy-MM-dd HH:mm:ss", "2024-06-01 09:03:07"},
      {"yyyyMMddHHmmss", "20240601090307"},
      {"d/M/yy H:m:s", "1/6/24 9:3:7"},
      {"dddd, MMMM d", "Saturday, June 1"},
      {"ddd MMM", "Sat Jun"},
      {"hh:mm tt", "09:03 AM"},
      {"fff|FFFF|ffffff", "045|045|045000"},
      {"ss.FFF", "07.045"},
      {"'at' HH\\h", "at 09h"},
      {"\"yyyy\" yyyy", "yyyy 2024"},
      {"%d", "1"},
      {"d", "06/01/2024"},
      {"G", "06/01/2024 09:03:07"},
      {"", "06/01/2024 09:03:07"},
      {"o", "2024-06-01T09:03:07.0450000Z"},
      {"s", "2024-06-01T09:03:07"},
      {"u", "2024-06-01 09:03:07Z"},
      {"r", "Sat, 01 Jun 2024 09:03:07 GMT"},
  };
  for (const Case& c : cases) EXPECT_EQ(dt.ToString(c.format), c.text) << c.format;
  EXPECT_EQ(DateTime(2024, 6, 1, 13, 0, 0).ToString("h t ss.FFF"), "1 P 00");  // no fraction, no dot
  EXPECT_EQ(DateTime(2024, 6, 1, 0, 0, 0, 0, DateTimeKind::Local).ToString("zzz K"), "+08:00 +08:00");
  // An unclosed quote, a backslash with nothing after it, an unknown lone letter and a bare
  // percent sign are refused, not copied to the output.
  for (const char* bad : {"'open", "HH\\", "Q", "%"}) EXPECT_THROW(dt.ToString(bad), std::invalid_argument) << bad;
}

}  // namespace
