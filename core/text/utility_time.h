#pragma once
// Utility's time members. Seconds are whole seconds since 1970-01-01 00:00:00 UTC, held in
// 64 bits everywhere (32-bit seconds run out in 2038). Local time is always UTC+8, whatever
// the machine's time zone.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/text/date_time.h"

enum class enSgameDayOfWeek { enMonday = 1, enTuesday, enWednesday, enThursday, enFriday, enSaturday, enSunday };

struct DateTimeExtension {
  // Monday 1 ... Saturday 6, Sunday 7.
  static enSgameDayOfWeek GetDayOfWeek(const DateTime& dateTime);
};

namespace Utility {

inline constexpr std::int64_t UTC_OFFSET_LOCAL = 28800;
inline constexpr std::int64_t UTCTICK_PER_SECONDS = 10000000;
inline constexpr std::int64_t s_daySecond = 86400;
// The divisors that split a decimal-packed yyyyMMddHHmmss number.
inline constexpr std::uint64_t _DW[5] = {10000000000ull, 100000000ull, 1000000ull, 10000ull, 100ull};

enum class enDTFormate { FULL = 0, DATE = 1, TIME = 2 };

// The texts of "Time_Today", "Time_DayBefore", "Common_Day" and "Common_Hour" come from the
// text manager of the content layer, which fills this look-up; until it does, a key reads
// as itself.
using TextLookup = std::function<std::string(const std::string& key)>;
void SetTextLookup(TextLookup lookup);
std::string LookupText(const std::string& key);

// 1970-01-01 00:00:00 plus the seconds, as a UTC date-time.
DateTime ToUtcTime(std::int64_t seconds);
// The same in local time (plus 28800 s), optionally plus some milliseconds.
DateTime ToUtcTime2Local(std::int64_t seconds);
DateTime ToUtcTime2Local(std::int64_t seconds, double ms);
// The local date-time as seconds since the epoch: 0 for one earlier than the epoch or not
// more than 28800 s after it, otherwise the whole seconds since then minus 28800.
std::int64_t ToUtcSeconds(const DateTime& dateTime);

std::string GetUtcToLocalTimeStringFormat(std::int64_t seconds, std::string_view format);
// A local time written "yyyyMMddHHmmss" as seconds since the epoch. A text too short or
// not made of digits throws std::invalid_argument; a field out of range std::out_of_range.
std::int64_t GetLocalTimeFormattedStrToUtc(std::string_view text);

// Seconds from the local time of nowSec to the next local midnight (86400 at midnight).
std::uint32_t GetNewDayDeltaSec(std::int64_t nowSec);
bool IsSameDay(std::int64_t s1, std::int64_t s2);
// With d the days (with fraction) from start to end and w the end's day of the week
// (Monday 1 ... Sunday 7): d < 7 and d < w.
bool IsSameWeek(const DateTime& dtmS, const DateTime& dtmE);
bool IsSameWeek(std::int64_t s1, std::int64_t s2);
// The seconds of the local midnight that starts the local day of utcSec.
std::int64_t GetZeroBaseSecond(std::int64_t utcSec);

inline std::int64_t Hours2Second(std::int64_t h) { return h * 3600; }
inline std::int64_t Minutes2Seconds(std::int64_t m) { return m * 60; }

// Physics steps in a span of time, rounded up; and back.
int TimeToFrame(float time);
float FrameToTime(int frame);

// "Time_Today" for the same local day, else "Time_DayBefore" filled with the days between.
std::string GetTimeBeforString(std::int64_t beforSecondsFromUtc, std::int64_t nowSecondsFromUtc);

// v read as the decimal digits yyyyMMddHHmmss.
DateTime ULongToDateTime(std::uint64_t v);
DateTime StringToDateTime(std::string_view text, const DateTime& defaultIfNone);
DateTime SecondsToDateTime(int y, int m, int d, int secondsInDay);
// A time written as the decimal number HHmmss, in seconds.
std::uint32_t GetSecondsFromHourMinuteSecond(std::uint32_t formattedTime);

// "HH:mm:ss" (hours may take more than two digits).
std::string SecondsToTimeText(std::uint32_t secs);
// "{days}天{hours}小时" from a whole day up, "HH:mm:ss" below.
std::string SecondsToTimeTextAuto(std::int64_t seconds);
std::string DateTimeFormatString(const DateTime& dt, enDTFormate fm);
// Days, "Common_Day", hours, "Common_Hour" from a whole day up; "h:m:s" below, each with a
// leading 0 under 10.
std::string GetTimeSpanFormatString(std::int64_t seconds);
bool IsOverOneDay(std::int64_t seconds);

}  // namespace Utility
