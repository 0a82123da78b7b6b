/*
 * Converts between UTC seconds and calendar values on a clock fixed at UTC_OFFSET_LOCAL, compares
 * local days and weeks, and builds time texts. The offset is added before a DateTime is made and
 * taken off on the way back, so the machine's zone plays no part. Day tests stay on plain seconds
 * with floored division, while the week test goes through DateTime. Parsers split decimal digits
 * and leave the range checks to DateTime's constructor. The shared state is the text lookup, which
 * must be set before worded texts are wanted; until then their keys appear.
 */
#include "core/text/utility_time.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "core/log/text_format.h"
#include "engine/time/time.h"

// Sunday moves from 0 to 7, so the week runs from Monday 1 to Sunday 7. IsSameWeek relies on this
// by using the value as a number of days.
enSgameDayOfWeek DateTimeExtension::GetDayOfWeek(const DateTime& dateTime) {
  const int d = dateTime.DayOfWeek();  // 0 is Sunday
  return static_cast<enSgameDayOfWeek>(d == 0 ? 7 : d);
}

namespace Utility {

namespace {

// Held in a function so that it is built on first use, whatever the order in which other static
// objects start up.
TextLookup& Lookup() {
  static TextLookup lookup;
  return lookup;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  // C++ division truncates toward zero, so -1 / 86400 gives 0. An inexact quotient of operands
  // with different signs is lowered by one, here to -1, which is the day before the epoch.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// For a positive b the result lies in 0 to b - 1: with -1 and 86400 it is -1 + 86400 = 86399.
std::int64_t FloorMod(std::int64_t a, std::int64_t b) { return a - FloorDiv(a, b) * b; }

// Decimal digits padded to a width, the sign in front ("D2" of -5 is "-05").
std::string D(std::int64_t value, int width) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  // The length is compared first because the unsigned subtraction would wrap for a number already
  // wider than the width.
  if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

std::string HourMinuteSecond(std::int64_t h, std::int64_t m, std::int64_t s) {
  return D(h, 2) + ":" + D(m, 2) + ":" + D(s, 2);
}

std::int64_t SecondsToTicks(std::int64_t seconds) {
  constexpr std::int64_t limit = DateTime::MaxTicks / DateTime::TicksPerSecond;
  // Checked before the multiplication, whose product could otherwise overflow 64 bits. The bound
  // is the same on both sides; the exact calendar limits are left to AddTicks.
  if (seconds > limit || seconds < -limit) throw std::out_of_range("seconds outside the calendar");
  return seconds * DateTime::TicksPerSecond;
}

// Reads a fixed field of count characters. Signs and spaces are refused like letters, so a field
// cannot turn out negative.
int Digits(std::string_view text, std::size_t from, std::size_t count) {
  if (text.size() < from + count) throw std::invalid_argument("time text too short: " + std::string(text));
  int value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') throw std::invalid_argument("time text is not all digits: " + std::string(text));
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

// Passing an empty function removes the lookup, and LookupText then returns the keys again.
void SetTextLookup(TextLookup lookup) { Lookup() = std::move(lookup); }

std::string LookupText(const std::string& key) {
  const TextLookup& lookup = Lookup();
  return lookup ? lookup(key) : key;
}

DateTime ToUtcTime(std::int64_t seconds) {
  return DateTime(DateTime::UnixEpochTicks, DateTimeKind::Utc).AddTicks(SecondsToTicks(seconds));
}

DateTime ToUtcTime2Local(std::int64_t seconds) {
  // The offset goes into the ticks themselves, and the Local kind merely marks the result. Second
  // 0 therefore reads 08:00 on 1970-01-01.
  return DateTime(DateTime::UnixEpochTicks, DateTimeKind::Local).AddTicks(SecondsToTicks(seconds + UTC_OFFSET_LOCAL));
}

DateTime ToUtcTime2Local(std::int64_t seconds, double ms) { return ToUtcTime2Local(seconds).AddMilliseconds(ms); }

std::int64_t ToUtcSeconds(const DateTime& dateTime) {
  const std::int64_t sinceEpoch = dateTime.ticks() - DateTime::UnixEpochTicks;
  // Local times up to second 0 of UTC give 0, so the result is not negative. Past this line the
  // value is positive, and the division below simply drops the fraction.
  if (sinceEpoch <= UTC_OFFSET_LOCAL * DateTime::TicksPerSecond) return 0;
  return sinceEpoch / DateTime::TicksPerSecond - UTC_OFFSET_LOCAL;
}

std::string GetUtcToLocalTimeStringFormat(std::int64_t seconds, std::string_view format) {
  return ToUtcTime2Local(seconds).ToString(format);
}

std::int64_t GetLocalTimeFormattedStrToUtc(std::string_view text) {
  // The fields stand at fixed places, yyyyMMddHHmmss. Characters after the fourteenth are not
  // looked at.
  const DateTime local(Digits(text, 0, 4), Digits(text, 4, 2), Digits(text, 6, 2), Digits(text, 8, 2),
                       Digits(text, 10, 2), Digits(text, 12, 2));
  return ToUtcSeconds(local);
}

std::uint32_t GetNewDayDeltaSec(std::int64_t nowSec) {
  // The remainder is 0 to 86399, so the result is 1 to 86400 and fits the unsigned type, also for
  // times before the epoch.
  return static_cast<std::uint32_t>(s_daySecond - FloorMod(nowSec + UTC_OFFSET_LOCAL, s_daySecond));
}

bool IsSameDay(std::int64_t s1, std::int64_t s2) {
  return FloorDiv(s1 + UTC_OFFSET_LOCAL, s_daySecond) == FloorDiv(s2 + UTC_OFFSET_LOCAL, s_daySecond);
}

bool IsSameWeek(const DateTime& dtmS, const DateTime& dtmE) {
  const double d = TotalDays(dtmE - dtmS);
  const int w = static_cast<int>(DateTimeExtension::GetDayOfWeek(dtmE));
  // The elapsed span is compared with the end's day number. A start after the end gives a negative
  // span, which passes both tests.
  return d < 7 && d < w;
}

bool IsSameWeek(std::int64_t s1, std::int64_t s2) { return IsSameWeek(ToUtcTime2Local(s1), ToUtcTime2Local(s2)); }

std::int64_t GetZeroBaseSecond(std::int64_t utcSec) {
  // Takes off the seconds gone since local midnight. For second 0 that is 28800, so its local day
  // began at -28800.
  return utcSec - FloorMod(utcSec + UTC_OFFSET_LOCAL, s_daySecond);
}

// Rounds up, so a step that is only partly needed counts as a whole one.
int TimeToFrame(float time) { return static_cast<int>(std::ceil(time / engine::Time::fixedDeltaTime())); }

float FrameToTime(int frame) { return engine::Time::fixedDeltaTime() * static_cast<float>(frame); }

std::string GetTimeBeforString(std::int64_t beforSecondsFromUtc, std::int64_t nowSecondsFromUtc) {
  // Whole local days since the epoch, truncated.
  const std::int64_t before = (beforSecondsFromUtc + UTC_OFFSET_LOCAL) / s_daySecond;
  const std::int64_t now = (nowSecondsFromUtc + UTC_OFFSET_LOCAL) / s_daySecond;
  const std::int64_t n = now - before;
  // Covers the same local day and also a time that lies after now, where the difference is
  // negative.
  if (n < 1) return LookupText("Time_Today");
  return core::FormatText(LookupText("Time_DayBefore"), {core::FormatArg(n)});
}

DateTime ULongToDateTime(std::uint64_t v) {
  // Each remainder drops the fields already read and each quotient cuts off those still to come.
  // For 20240601090300 the quotient is 2024, the remainder 601090300, and the next quotient gives
  // month 6.
  const auto year = static_cast<int>(v / _DW[0]);
  const auto month = static_cast<int>(v % _DW[0] / _DW[1]);
  const auto day = static_cast<int>(v % _DW[1] / _DW[2]);
  const auto hour = static_cast<int>(v % _DW[2] / _DW[3]);
  const auto minute = static_cast<int>(v % _DW[3] / _DW[4]);
  const auto second = static_cast<int>(v % _DW[4]);
  return DateTime(year, month, day, hour, minute, second);
}

DateTime StringToDateTime(std::string_view text, const DateTime& defaultIfNone) {
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  // from_chars does not accept a plus sign, so one is taken off here. A second sign is refused by
  // the next line.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '-' || text.front() == '+') return defaultIfNone;
  std::uint64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Both conditions are needed: the error code catches missing digits and overflow, and the end
  // pointer catches text such as "2024x", where reading stops early without an error.
  if (ec != std::errc() || end != text.data() + text.size()) return defaultIfNone;
  // The default stands for text that is not a number. Digits that name no calendar date, such as
  // month 13, throw from DateTime.
  return ULongToDateTime(v);
}

DateTime SecondsToDateTime(int y, int m, int d, int secondsInDay) {
  // 3723 splits into 1, 2 and 3. A count of 86400 makes hour 24, which DateTime refuses.
  return DateTime(y, m, d, secondsInDay / 3600, secondsInDay % 3600 / 60, secondsInDay % 60);
}

std::uint32_t GetSecondsFromHourMinuteSecond(std::uint32_t formattedTime) {
  // The operators run from left to right: 10203 gives 1 * 3600, then 203 / 100 * 60 = 120, then 3,
  // together 3723.
  return formattedTime / 10000 * 3600 + formattedTime % 10000 / 100 * 60 + formattedTime % 100;
}

std::string SecondsToTimeText(std::uint32_t secs) {
  return HourMinuteSecond(secs / 3600, secs % 3600 / 60, secs % 60);
}

std::string SecondsToTimeTextAuto(std::int64_t seconds) {
  if (seconds >= s_daySecond) {
    // From one full day on, minutes and seconds are left out: 86400 reads as one day and zero
    // hours.
    return std::to_string(seconds / s_daySecond) + "天" + std::to_string(seconds % s_daySecond / 3600) + "小时";
  }
  return HourMinuteSecond(seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

std::string DateTimeFormatString(const DateTime& dt, enDTFormate fm) {
  const std::string time = HourMinuteSecond(dt.Hour(), dt.Minute(), dt.Second());
  // The time part is made first because both TIME and the full form need it; the date is built
  // just for the other two.
  if (fm == enDTFormate::TIME) return time;
  const std::string date = D(dt.Year(), 4) + "-" + D(dt.Month(), 2) + "-" + D(dt.Day(), 2);
  if (fm == enDTFormate::DATE) return date;
  return date + " " + time;
}

std::string GetTimeSpanFormatString(std::int64_t seconds) {
  const std::int64_t days = seconds / s_daySecond;
  if (days > 0) {
    // The units come from the text lookup, unlike the fixed ones in SecondsToTimeTextAuto, so this
    // text follows the installed texts.
    return std::to_string(days) + LookupText("Common_Day") + std::to_string(seconds % s_daySecond / 3600) +
           LookupText("Common_Hour");
  }
  auto part = [](std::int64_t n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); };
  return part(seconds / 3600) + ":" + part(seconds % 3600 / 60) + ":" + part(seconds % 60);
}

// Exactly one day counts as over, the same threshold at which the texts above change to days.
bool IsOverOneDay(std::int64_t seconds) { return seconds >= s_daySecond; }

}  // namespace Utility
