/*
 * Keeps a calendar date and time as a count of ticks from 0001-01-01 and formats it as text by
 * pattern. The constructors and the Add methods throw std::out_of_range instead of storing a value
 * outside the calendar. The getters for date fields work the calendar out from the ticks on each
 * call. ToString first turns a single letter into a full pattern, then walks the pattern run by
 * run, so standard and custom formats share one path.
 */
#include "core/text/date_time.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/base/calendar.h"

namespace {

namespace calendar = engine::calendar;

// Day 0 of the ticks, 0001-01-01, counted from 1970-01-01.
constexpr std::int64_t kFirstDay = calendar::DaysFromCivil(1, 1, 1);

// Indexed by DayOfWeek, where 0 is Sunday; the month tables start at January, hence the month - 1
// on lookup.
constexpr const char* kDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kDayAbbr[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kMonthAbbr[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

struct DateParts {
  int year, month, day, dayOfYear;
};

DateParts SplitDate(std::int64_t ticks) {
  // Ticks are not negative, so the division rounds down to whole days; adding kFirstDay moves the
  // count to the 1970 base that the calendar functions use. Tick 0 gives kFirstDay itself,
  // 0001-01-01.
  const std::int64_t days = ticks / DateTime::TicksPerDay + kFirstDay;
  const calendar::CivilDate d = calendar::CivilFromDays(days);
  return {static_cast<int>(d.year), d.month, d.day, calendar::DayOfYear(days)};
}

std::int64_t CheckedTicks(std::int64_t ticks) {
  if (ticks < 0 || ticks > DateTime::MaxTicks) throw std::out_of_range("date outside 0001-01-01 .. 9999-12-31");
  return ticks;
}

std::int64_t ScaledTicks(double value, double ticksPerUnit) {
  const double t = std::round(value * ticksPerUnit);
  // Written as a negated <= so that NaN, which fails the comparison, is thrown out as well. The
  // test has to come before the cast, because converting a double that does not fit in
  // std::int64_t is undefined.
  if (!(std::fabs(t) <= static_cast<double>(DateTime::MaxTicks)))
    throw std::out_of_range("time span outside the calendar");
  return static_cast<std::int64_t>(t);
}

// The sign is not counted in the width, and longer numbers are not cut: -5 at width 2 gives -05,
// and 2024 at width 2 stays 2024.
std::string Padded(std::int64_t value, int width) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

std::string StandardPattern(char c) {
  switch (c) {
    case 'd': return "MM/dd/yyyy";
    case 'D': return "dddd, dd MMMM yyyy";
    case 'f': return "dddd, dd MMMM yyyy HH:mm";
    case 'F': return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g': return "MM/dd/yyyy HH:mm";
    case 'G': return "MM/dd/yyyy HH:mm:ss";
    case 'm':
    case 'M': return "MMMM dd";
    case 'o':
    case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case 'r':
    // GMT here, like the Z of 'u', is quoted text: it is written whatever the value's kind, with
    // no conversion.
    case 'R': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't': return "HH:mm";
    case 'T': return "HH:mm:ss";
    case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'U': return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'y':
    case 'Y': return "yyyy MMMM";
    default: throw std::invalid_argument(std::string("unknown standard date-time format: ") + c);
  }
}

int RepeatCount(std::string_view f, std::size_t i) {
  // Needs i inside f. The character counts itself, so the result is at least 1 and ToString moves
  // forward.
  std::size_t j = i;
  while (j < f.size() && f[j] == f[i]) ++j;
  return static_cast<int>(j - i);
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(CheckedTicks(ticks)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
  // The order matters: year and month are tested before DaysInMonth is called with them, and ||
  // stops at the first failure.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
    throw std::out_of_range("year, month and day do not make a date");
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999)
    throw std::out_of_range("hour, minute, second and millisecond do not make a time");
  const std::int64_t dayNumber = calendar::DaysFromCivil(year, month, day) - kFirstDay;
  ticks_ = dayNumber * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute + second * TicksPerSecond +
           millisecond * TicksPerMillisecond;
}

bool DateTime::IsLeapYear(int year) { return calendar::IsLeapYear(year); }

int DateTime::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) throw std::out_of_range("month outside 1 .. 12");
  return calendar::DaysInMonth(year, month);
}

int DateTime::Year() const { return SplitDate(ticks_).year; }
int DateTime::Month() const { return SplitDate(ticks_).month; }
int DateTime::Day() const { return SplitDate(ticks_).day; }
int DateTime::DayOfYear() const { return SplitDate(ticks_).dayOfYear; }
int DateTime::DayOfWeek() const { return calendar::DayOfWeek(ticks_ / TicksPerDay + kFirstDay); }

DateTime DateTime::AddTicks(std::int64_t ticks) const {
  // Compares with the room left on either side instead of adding first, so a huge argument cannot
  // overflow the sum. From tick 10, -10 reaches tick 0 and -11 throws.
  if (ticks > MaxTicks - ticks_ || ticks < -ticks_) throw std::out_of_range("date outside the calendar");
  return DateTime(ticks_ + ticks, kind_);
}
DateTime DateTime::AddMilliseconds(double ms) const { return AddTicks(ScaledTicks(ms, TicksPerMillisecond)); }
DateTime DateTime::AddSeconds(double seconds) const { return AddTicks(ScaledTicks(seconds, TicksPerSecond)); }
DateTime DateTime::AddMinutes(double minutes) const { return AddTicks(ScaledTicks(minutes, TicksPerMinute)); }
DateTime DateTime::AddHours(double hours) const { return AddTicks(ScaledTicks(hours, TicksPerHour)); }
DateTime DateTime::AddDays(double days) const { return AddTicks(ScaledTicks(days, TicksPerDay)); }

std::string DateTime::ToString(std::string_view format) const {
  std::string pattern;
  if (format.empty()) {
    pattern = StandardPattern('G');
  } else if (format.size() == 1) {
    // One letter is a standard format, so "d" means the short date; letters without one, such as
    // "h", throw.
    pattern = StandardPattern(format[0]);
  } else {
    pattern = std::string(format);
  }
  const DateParts date = SplitDate(ticks_);
  const std::string_view f = pattern;
  std::string out;
  for (std::size_t i = 0; i < f.size();) {
    const char c = f[i];
    const int n = RepeatCount(f, i);
    switch (c) {
      case 'd':
        // The run length picks the form: for the 5th, d gives 5, dd gives 05, ddd the short day
        // name, and longer runs the full name.
        if (n <= 2) out += Padded(date.day, n);
        else out += (n == 3 ? kDayAbbr : kDayNames)[DayOfWeek()];
        i += n;
        break;
      case 'f':
      case 'F': {
        if (n > 7) throw std::invalid_argument("too many fraction digits in a date-time format");
        std::int64_t fraction = ticks_ % TicksPerSecond;
        // Cuts the seven-digit fraction to n digits without rounding: 1234567 with fff becomes
        // 123. Padded puts back leading zeros, so 500000 with ff becomes 05.
        for (int k = n; k < 7; ++k) fraction /= 10;
        std::string digits = Padded(fraction, n);
        if (c == 'F') {
          while (!digits.empty() && digits.back() == '0') digits.pop_back();
          // With F the trailing zeros go, and when nothing is left the point already written goes
          // too: ss.FFF at 7 whole seconds gives 07.
          if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
        }
        out += digits;
        i += n;
        break;
      }
      case 'g':
        out += "A.D.";
        i += n;
        break;
      case 'h': {
        int h = Hour() % 12;
        if (h == 0) h = 12;
        out += Padded(h, n >= 2 ? 2 : 1);
        i += n;
        break;
      }
      case 'H':
        out += Padded(Hour(), n >= 2 ? 2 : 1);
        i += n;
        break;
      case 'm':
        out += Padded(Minute(), n >= 2 ? 2 : 1);
        i += n;
        break;
      case 's':
        out += Padded(Second(), n >= 2 ? 2 : 1);
        i += n;
        break;
      case 'M':
        if (n <= 2) out += Padded(date.month, n);
        else out += (n == 3 ? kMonthAbbr : kMonthNames)[date.month - 1];
        i += n;
        break;
      case 't': {
        const char* designator = Hour() < 12 ? "AM" : "PM";
        out += n == 1 ? std::string(1, designator[0]) : std::string(designator);
        i += n;
        break;
      }
      case 'y':
        // Up to two letters show the year within its century: 2005 gives 5 for y and 05 for yy,
        // while yyyy gives 2005.
        if (n <= 2) out += Padded(date.year % 100, n);
        else out += Padded(date.year, n);
        i += n;
        break;
      case 'K':
        if (kind_ == DateTimeKind::Utc) out += "Z";
        else if (kind_ == DateTimeKind::Local) out += "+08:00";
        // Steps by one, not by the run, so KK writes the suffix twice.
        i += 1;
        break;
      case 'z': {
        // Local time is UTC+8; a UTC value has no offset.
        const int hours = kind_ == DateTimeKind::Utc ? 0 : 8;
        out += "+";
        // For 8 hours, one letter gives +8, two give +08, and three or more +08:00.
        out += n == 1 ? std::to_string(hours) : Padded(hours, 2);
        if (n >= 3) out += ":00";
        i += n;
        break;
      }
      case '\'':
      case '"': {
        std::size_t j = i + 1;
        for (;; ++j) {
          if (j >= f.size()) throw std::invalid_argument("unterminated quote in a date-time format");
          // Only the same quote character closes the text, so the other kind may stand inside it;
          // a backslash takes the next character as it is.
          if (f[j] == c) break;
          if (f[j] == '\\') {
            if (++j >= f.size()) throw std::invalid_argument("dangling escape in a date-time format");
          }
          out += f[j];
        }
        i = j + 1;
        break;
      }
      case '\\':
        if (i + 1 >= f.size()) throw std::invalid_argument("dangling escape in a date-time format");
        out += f[i + 1];
        i += 2;
        break;
      case '%':
        // "%d" is the custom day, not the standard short date.
        if (i + 1 >= f.size() || f[i + 1] == '%') throw std::invalid_argument("bad % in a date-time format");
        // Takes only the %; the next pass reads the specifier after it as usual.
        i += 1;
        break;
      default:
        out += c;  // ':' and '/' are the invariant separators themselves
        i += 1;
        break;
    }
  }
  return out;
}
