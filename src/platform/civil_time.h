// Local civil time as one number: microseconds since 1970-01-01 00:00 on the
// wall clock, with no time zone. The program clock adds its offset to it,
// which keeps setting and reading the date plain arithmetic.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qx {

using CivilMicros = std::int64_t;
inline constexpr CivilMicros kMicrosPerSecond = 1'000'000;
inline constexpr CivilMicros kMicrosPerDay = 86'400 * kMicrosPerSecond;

struct CivilDate {
  int year = 1970;
  int month = 1;
  int day = 1;
};

struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// The civil calendar's rule, one of five date checks kept apart on purpose:
// whether the date exists in the Gregorian calendar of any year; the clock
// and the command line use it, the calendar's own screens never see it.
bool isRealDate(const CivilDate& d);
std::int64_t daysFromCivil(const CivilDate& d);
CivilDate civilFromDays(std::int64_t days);

CivilMicros toCivilMicros(const CivilDate& d, const TimeOfDay& t, int micros = 0);
CivilDate dateOf(CivilMicros t);
// Microseconds since the midnight that starts the day of t.
CivilMicros microsOfDay(CivilMicros t);

// Date texts the clock accepts: month, day and year separated by "-" or "/",
// each one or more digits; a year below 256 means 1900 + year. No range check.
std::optional<CivilDate> parseClockDate(std::string_view text);
// "hh", "hh:mm" or "hh:mm:ss", checked against 23:59:59.
std::optional<TimeOfDay> parseClockTime(std::string_view text);

// "mm-dd-yyyy".
std::string formatClockDate(const CivilDate& d);
// "hh:mm:ss", with hundredths of 50 or more rounding the seconds up.
std::string formatClockTime(CivilMicros microsOfDay);

// "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DD", as the --start option takes it.
// Without a time the result keeps the time of day of `timeOfDayFrom`.
std::optional<CivilMicros> parseStartMoment(std::string_view text, CivilMicros timeOfDayFrom);

}  // namespace qx
