// The values the calendar engine works with. Dates are texts: a DateText is
// "mm-dd-yy", a ClockDate "mm-dd-yyyy"; the year is always the last two
// characters and the century is always 19.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace qx {

using DateText = std::string;   // "mm-dd-yy"
using ClockDate = std::string;  // "mm-dd-yyyy"
using DayOfYear = int;          // 1 for January 1; 0 only for an unknown month

struct MonthInfo {
  DayOfYear dayOfYear = 0;
  int monthLength = 0;
  std::string monthTitle;  // "January 19": the caller appends the two-digit year
};

// Index 1 to 7 (element 0 unused): index 1 is the weekday of January 1.
using WeekRotation = std::array<std::string, 8>;      // "MON" .. "SUN"
using FullWeekRotation = std::array<std::string, 8>;  // "Monday" .. "Sunday"

struct HolidayEntry {
  DateText date;        // "mm-dd-yy"
  std::string weekday;  // "Mon" .. "Sun"
  std::string name;
};

// Rows 1 to 11 (element 0 unused).
using HolidayTable = std::array<HolidayEntry, 12>;

}  // namespace qx

namespace qx {

// The numeric value of a text as the calendar reads numbers: its leading
// digits, 0 when it has none ("07" is 7, "3-" is 3, "x1" is 0).
inline long numericValue(std::string_view text) {
  long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    if (v < 100'000'000) v = v * 10 + (c - '0');
  }
  return v;
}

}  // namespace qx
