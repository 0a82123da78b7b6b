#pragma once
// DateTime: a calendar value (proleptic Gregorian, years 1 to 9999) counted in ticks of
// 100 ns since 0001-01-01 00:00:00, with a kind (unspecified, UTC or local) that is carried
// along but does not take part in comparisons. It knows no time zone: the game's local
// time is always UTC+8, applied by the time utilities.

#include <chrono>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
 public:
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;

  static constexpr std::int64_t TicksPerMillisecond = 10000;
  static constexpr std::int64_t TicksPerSecond = 10000000;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
  // 9999-12-31 23:59:59.9999999.
  static constexpr std::int64_t MaxTicks = 3155378975999999999;
  // 1970-01-01 00:00:00.
  static constexpr std::int64_t UnixEpochTicks = 621355968000000000;

  // The zero date, 0001-01-01 00:00:00.
  constexpr DateTime() = default;
  // std::out_of_range outside 0 .. MaxTicks.
  explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // std::out_of_range for a field outside its calendar range.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  static DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(MaxTicks); }
  static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

  std::int64_t ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }

  int Year() const;
  int Month() const;
  int Day() const;
  int DayOfYear() const;
  // 0 for Sunday up to 6 for Saturday.
  int DayOfWeek() const;
  int Hour() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
  int Minute() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
  int Second() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
  int Millisecond() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }
  std::int64_t TimeOfDayTicks() const { return ticks_ % TicksPerDay; }
  // The same day at 00:00:00, same kind.
  DateTime Date() const { return DateTime(ticks_ - TimeOfDayTicks(), kind_); }

  // Each throws std::out_of_range when the result leaves the calendar. Fractions are
  // rounded to the nearest tick.
  DateTime AddTicks(std::int64_t ticks) const;
  DateTime AddMilliseconds(double ms) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddMinutes(double minutes) const;
  DateTime AddHours(double hours) const;
  DateTime AddDays(double days) const;

  DateTime operator+(Ticks span) const { return AddTicks(span.count()); }
  DateTime operator-(Ticks span) const { return AddTicks(-span.count()); }
  Ticks operator-(const DateTime& o) const { return Ticks(ticks_ - o.ticks_); }
  bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
  std::strong_ordering operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

  // Formatted with the platform's date-time patterns in the invariant culture: custom
  // patterns ("yyyy-MM-dd HH:mm:ss", quotes, "\" escapes, "%d") and the one-letter
  // standard ones ("d", "G", "o", "s", "u" ...). An empty pattern is "G". A malformed one
  // throws std::invalid_argument.
  std::string ToString(std::string_view format = {}) const;

 private:
  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// The span as fractional days, seconds.
inline double TotalDays(DateTime::Ticks span) { return static_cast<double>(span.count()) / DateTime::TicksPerDay; }
inline double TotalSeconds(DateTime::Ticks span) {
  return static_cast<double>(span.count()) / DateTime::TicksPerSecond;
}
