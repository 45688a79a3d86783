// The calendar's years. A date text keeps its year in its last two
// characters, the century always being 19, and the month and holiday tables
// hold only the years 92 to 99: those are the years the main screen can show.
// The date search alone reaches every year 00 to 99, through the full
// weekday table.
#pragma once

#include <string_view>

namespace qx {

inline constexpr int kFirstCalendarYear = 92;
inline constexpr int kLastCalendarYear = 99;

// The two-digit year of a "mm-dd-yy" or "mm-dd-yyyy" text: its last two
// characters, or the whole text when it is shorter.
constexpr std::string_view twoDigitYear(std::string_view dateText) {
  return dateText.size() <= 2 ? dateText : dateText.substr(dateText.size() - 2);
}

// Whether the tables know the year of these two digits, "92" to "99".
constexpr bool isCalendarYear(std::string_view twoDigits) {
  if (twoDigits.size() != 2) return false;
  for (char c : twoDigits) {
    if (c < '0' || c > '9') return false;
  }
  int year = 10 * (twoDigits[0] - '0') + (twoDigits[1] - '0');
  return year >= kFirstCalendarYear && year <= kLastCalendarYear;
}

}  // namespace qx
