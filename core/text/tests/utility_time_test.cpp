// Local time at UTC+8, conversions and the time texts.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>

#include "core/text/utility_time.h"

namespace {

constexpr std::int64_t k2038 = 2147483648LL;  // one past the largest 32-bit second
constexpr std::int64_t k2106 = 4294967296LL;  // one past the largest unsigned 32-bit second

// The text lookup is shared by all of Utility. A test's lookup may refer to its own locals, so it
// is removed before the next test runs.
class UtilityTimeTest : public ::testing::Test {
 protected:
  void TearDown() override { Utility::SetTextLookup(nullptr); }
};

TEST_F(UtilityTimeTest, LocalTimeIsUtcPlusEightWhateverTheMachineZone) {
  // The machine's zone must not matter.
  setenv("TZ", "America/New_York", 1);
  // The C library reads TZ again here; without this call the changed variable might have no effect
  // and the test would prove nothing.
  tzset();
  const DateTime local = Utility::ToUtcTime2Local(0);
  EXPECT_EQ(local, DateTime(1970, 1, 1, 8, 0, 0));
  EXPECT_EQ(Utility::ToUtcTime(0), DateTime(1970, 1, 1));
  // The milliseconds are added on top of the seconds and may exceed 1000: 1500 moves the clock on
  // by a second and a half.
  EXPECT_EQ(Utility::ToUtcTime2Local(0, 1500.0), DateTime(1970, 1, 1, 8, 0, 1, 500));
  EXPECT_EQ(Utility::GetUtcToLocalTimeStringFormat(1717203780, "yyyy-MM-dd HH:mm:ss"), "2024-06-01 09:03:00");
  unsetenv("TZ");
  tzset();
}

TEST_F(UtilityTimeTest, LocalDateTimesBackToSeconds) {
  struct Case {
    DateTime local;
    std::int64_t seconds;
  };
  // Local 08:00 on 1970-01-01 is second 0. Dates before it, such as 1969-12-31, also give 0 and
  // not a negative number.
  const Case cases[] = {
      {DateTime(1970, 1, 1, 8, 0, 0), 0},
      {DateTime(1970, 1, 1, 8, 0, 1), 1},
      {DateTime(1970, 1, 1, 8, 0, 0).AddMilliseconds(999), 0},  // not more than 28800 s after
      {DateTime(1970, 1, 1, 8, 0, 1).AddMilliseconds(999), 1},  // fraction dropped
      {DateTime(1969, 12, 31), 0},
      {DateTime(2024, 6, 1, 9, 3, 0), 1717203780},
      {DateTime(2038, 1, 19, 11, 14, 8), k2038},  // past 2038 without wrapping
      {DateTime(2106, 2, 7, 14, 28, 16), k2106},
  };
  for (const Case& c : cases) EXPECT_EQ(Utility::ToUtcSeconds(c.local), c.seconds) << c.local.ToString("o");
  EXPECT_EQ(Utility::ToUtcTime2Local(k2038), DateTime(2038, 1, 19, 11, 14, 8));
  EXPECT_EQ(Utility::GetLocalTimeFormattedStrToUtc("19700101080001"), 1);
  EXPECT_EQ(Utility::GetLocalTimeFormattedStrToUtc("20380119111408"), k2038);
  // Ten digits end after the hour, so reading the digits fails before a date is built.
  EXPECT_THROW(Utility::GetLocalTimeFormattedStrToUtc("2038011911"), std::invalid_argument);
  // Here the fourteen digits read well, but month 13 is refused by DateTime, hence the other
  // exception type.
  EXPECT_THROW(Utility::GetLocalTimeFormattedStrToUtc("20381319111408"), std::out_of_range);
}

TEST_F(UtilityTimeTest, LocalDaysAndMidnights) {
  struct Case {
    std::int64_t now;
    std::uint32_t toMidnight;
    std::int64_t zeroBase;
  };
  // At local midnight a full day remains, so the first value is 86400 and not 0. In the last row
  // 11:14:08 is 40448 seconds into the day, which leaves 86400 - 40448 = 45952.
  const Case cases[] = {
      {57600, 86400, 57600},         // local midnight of 1970-01-02
      {57599, 1, -28800},            // 23:59:59 the day before
      {0, 57600, -28800},
      {-28800, 86400, -28800},       // before the epoch
      {k2038, 45952, k2038 - 40448},  // 11:14:08 local
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utility::GetNewDayDeltaSec(c.now), c.toMidnight) << c.now;
    EXPECT_EQ(Utility::GetZeroBaseSecond(c.now), c.zeroBase) << c.now;
  }
  EXPECT_TRUE(Utility::IsSameDay(0, 57599));
  EXPECT_FALSE(Utility::IsSameDay(0, 57600));
  EXPECT_TRUE(Utility::IsSameDay(-28800, -1));
  // These two seconds lie on either side of a local midnight. With the offset added they are -1
  // and 0, which plain truncating division would put into the same day.
  EXPECT_FALSE(Utility::IsSameDay(-28801, -28800));
  EXPECT_TRUE(Utility::IsSameDay(k2106, k2106 + 1000));
}

TEST_F(UtilityTimeTest, SameWeekCountsFromTheEndsDayOfWeek) {
  const DateTime wednesdayNoon(2024, 6, 5, 12, 0, 0);
  EXPECT_EQ(DateTimeExtension::GetDayOfWeek(wednesdayNoon), enSgameDayOfWeek::enWednesday);
  EXPECT_EQ(DateTimeExtension::GetDayOfWeek(DateTime(2024, 6, 9)), enSgameDayOfWeek::enSunday);
  // Wednesday is day 3, so a start 2.5 days earlier is within the week and one 3.0 days earlier is
  // not.
  EXPECT_TRUE(Utility::IsSameWeek(wednesdayNoon.AddDays(-2.5), wednesdayNoon));
  EXPECT_FALSE(Utility::IsSameWeek(wednesdayNoon.AddDays(-3.0), wednesdayNoon));
  EXPECT_TRUE(Utility::IsSameWeek(wednesdayNoon.AddDays(1), wednesdayNoon));  // start after end
  // Seconds go through local time: Monday 2024-06-03 00:00:00 to Sunday 06-09 23:59:59.
  EXPECT_TRUE(Utility::IsSameWeek(1717344000, 1717948799));
  // One second earlier makes the span exactly 7 days, and the limit itself is excluded.
  EXPECT_FALSE(Utility::IsSameWeek(1717343999, 1717948799));
}

TEST_F(UtilityTimeTest, DecimalPackedDatesAndTimes) {
  EXPECT_EQ(Utility::ULongToDateTime(20240601090300ull), DateTime(2024, 6, 1, 9, 3, 0));
  const DateTime fallback(2000, 1, 1);
  EXPECT_EQ(Utility::StringToDateTime(" 20240601090305 ", fallback), DateTime(2024, 6, 1, 9, 3, 5));
  // Empty text, no digits, a minus sign and trailing letters each give the fallback instead of an
  // exception.
  for (const char* bad : {"", "abc", "-20240601090305", "2024x"})
    EXPECT_EQ(Utility::StringToDateTime(bad, fallback), fallback) << bad;
  EXPECT_EQ(Utility::SecondsToDateTime(2024, 6, 1, 3723), DateTime(2024, 6, 1, 1, 2, 3));
  // The number is read as digit pairs, 1:02:03, not as a count of seconds.
  EXPECT_EQ(Utility::GetSecondsFromHourMinuteSecond(10203), 3723u);
}

TEST_F(UtilityTimeTest, TimeTexts) {
  EXPECT_EQ(Utility::SecondsToTimeText(3725), "01:02:05");
  // The hours have no upper limit and simply grow to three digits.
  EXPECT_EQ(Utility::SecondsToTimeText(360000), "100:00:00");
  EXPECT_EQ(Utility::SecondsToTimeTextAuto(86399), "23:59:59");
  EXPECT_EQ(Utility::SecondsToTimeTextAuto(86400), "1天0小时");
  // Two days leave 27200 seconds, of which seven hours are shown and the remaining 2000 seconds
  // dropped.
  EXPECT_EQ(Utility::SecondsToTimeTextAuto(200000), "2天7小时");
  EXPECT_EQ(Utility::GetTimeSpanFormatString(3725), "01:02:05");
  EXPECT_EQ(Utility::GetTimeSpanFormatString(36000 + 600 + 10), "10:10:10");
  EXPECT_TRUE(Utility::IsOverOneDay(86400));
  EXPECT_FALSE(Utility::IsOverOneDay(86399));

  const DateTime dt(2024, 6, 1, 9, 3, 7);
  EXPECT_EQ(Utility::DateTimeFormatString(dt, Utility::enDTFormate::TIME), "09:03:07");
  EXPECT_EQ(Utility::DateTimeFormatString(dt, Utility::enDTFormate::DATE), "2024-06-01");
  EXPECT_EQ(Utility::DateTimeFormatString(dt, Utility::enDTFormate::FULL), "2024-06-01 09:03:07");
}

TEST_F(UtilityTimeTest, TextKeysReadAsThemselvesUntilTheTextManagerFillsThem) {
  // With no lookup installed the keys themselves appear, after the day count and the hour count.
  EXPECT_EQ(Utility::GetTimeSpanFormatString(90000), "1Common_Day1Common_Hour");
  EXPECT_EQ(Utility::GetTimeBeforString(0, 57599), "Time_Today");
  // The bare key has no placeholder, so the number of days does not show in it.
  EXPECT_EQ(Utility::GetTimeBeforString(0, 57600), "Time_DayBefore");

  const std::map<std::string, std::string> texts{
      {"Common_Day", "天"}, {"Common_Hour", "小时"}, {"Time_Today", "今天"}, {"Time_DayBefore", "{0}天前"}};
  // An unlisted key makes at() throw, so a misspelt or unexpected key fails the test.
  Utility::SetTextLookup([&](const std::string& key) { return texts.at(key); });
  EXPECT_EQ(Utility::GetTimeSpanFormatString(90000), "1天1小时");
  // One second apart, yet a local midnight lies between them: calendar days are counted, not spans
  // of 24 hours.
  EXPECT_EQ(Utility::GetTimeBeforString(57599, 57600), "1天前");
  EXPECT_EQ(Utility::GetTimeBeforString(57600, 57600 + 3 * 86400 + 5), "3天前");
  // A time later than now gives a negative day count and still reads as today.
  EXPECT_EQ(Utility::GetTimeBeforString(100000, 0), "今天");
}

TEST_F(UtilityTimeTest, FramesOfThePhysicsStep) {
  // The expected values rest on a physics step of 0.02 s: 0.04 is two whole steps, while 0.05 is
  // 2.5 and rounds up to 3.
  EXPECT_EQ(Utility::TimeToFrame(0.04f), 2);
  EXPECT_EQ(Utility::TimeToFrame(0.05f), 3);
  EXPECT_EQ(Utility::TimeToFrame(0.0f), 0);
  EXPECT_FLOAT_EQ(Utility::FrameToTime(50), 1.0f);
  EXPECT_EQ(Utility::Hours2Second(2), 7200);
  EXPECT_EQ(Utility::Minutes2Seconds(3), 180);
}

}  // namespace
