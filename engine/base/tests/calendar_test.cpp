/*
 * Checks the calendar functions against fixed dates: day counts in both directions, month lengths,
 * date validity and the split of seconds into date and time. The cases sit around leap years,
 * century years and values before 1970, where rounding and month shifts matter.
 */
#include <gtest/gtest.h>

#include "engine/base/calendar.h"

namespace calendar = engine::calendar;

TEST(Calendar, DaysAndDatesBothWays) {
  struct Case {
    std::int64_t days;
    std::int64_t year;
    int month, day, dayOfYear, dayOfWeek;
  };
  const Case cases[] = {
      {0, 1970, 1, 1, 1, 4},            // a Thursday
      {-1, 1969, 12, 31, 365, 3},
      {59, 1970, 3, 1, 60, 0},          // no 29 February in 1970
      {11016, 2000, 2, 29, 60, 2},      // 2000 is a leap year (divisible by 400)
      {-25508, 1900, 3, 1, 60, 4},      // 1900 is not (divisible by 100)
      {19723, 2024, 1, 1, 1, 1},
      {20088, 2024, 12, 31, 366, 2},
      {-719162, 1, 1, 1, 1, 1},         // the first day of the calendar, a Monday
      {2932896, 9999, 12, 31, 365, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days);
    const calendar::CivilDate d = calendar::CivilFromDays(c.days);
    EXPECT_EQ(d.year, c.year);
    EXPECT_EQ(d.month, c.month);
    EXPECT_EQ(d.day, c.day);
    // The same row is converted back, so the two directions must be exact inverses.
    EXPECT_EQ(calendar::DaysFromCivil(c.year, c.month, c.day), c.days);
    EXPECT_EQ(calendar::DayOfYear(c.days), c.dayOfYear);
    EXPECT_EQ(calendar::DayOfWeek(c.days), c.dayOfWeek);
  }
}

TEST(Calendar, MonthLengthsAndValidDates) {
  EXPECT_EQ(calendar::DaysInMonth(2024, 2), 29);
  EXPECT_EQ(calendar::DaysInMonth(2100, 2), 28);
  EXPECT_EQ(calendar::DaysInMonth(2000, 2), 29);
  EXPECT_EQ(calendar::DaysInMonth(2023, 4), 30);
  // Month 13 has length 0, which is also why IsValidDate refuses every day of a month out of
  // range.
  EXPECT_EQ(calendar::DaysInMonth(2023, 13), 0);
  EXPECT_TRUE(calendar::IsValidDate(2024, 2, 29));
  EXPECT_FALSE(calendar::IsValidDate(2023, 2, 29));
  EXPECT_FALSE(calendar::IsValidDate(2023, 4, 31));
  EXPECT_FALSE(calendar::IsValidDate(2023, 0, 1));
  EXPECT_FALSE(calendar::IsValidDate(2023, 1, 0));
}

TEST(Calendar, SecondsBeforeTheEpochRoundDown) {
  // Rounding down gives day -1 with 86399 seconds left, hence 23:59:59 on the previous day.
  const calendar::CivilTime t = calendar::CivilFromSeconds(-1);
  EXPECT_EQ(t.date.year, 1969);
  EXPECT_EQ(t.date.month, 12);
  EXPECT_EQ(t.date.day, 31);
  EXPECT_EQ(t.hour, 23);
  EXPECT_EQ(t.minute, 59);
  EXPECT_EQ(t.second, 59);
  // Two seconds before the midnight that ends 29 February 2024: day 19782 with 86398 seconds left.
  const calendar::CivilTime u = calendar::CivilFromSeconds(1709251198);
  EXPECT_EQ(u.date.month, 2);
  EXPECT_EQ(u.date.day, 29);
  EXPECT_EQ(u.hour, 23);
}
