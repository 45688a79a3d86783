// The weekday of January 1 by two-digit year: the short table of the years
// the main screen shows (92 to 99) and the full table of all hundred years
// that the date search uses.
#pragma once

#include <string>
#include <string_view>

#include "calendar/calendar_types.h"

namespace qx {

// Sets jan1Weekday from the short table and rebuilds the rotation from it; a
// year outside 92 to 99 leaves both as they were.
void setYearRotation(std::string_view yearText, std::string& jan1Weekday, WeekRotation& rotation);

// January 1 of any two-digit year from the full table ("00" gives "SUN");
// empty for a text that is not two digits.
std::string jan1WeekdayOf(std::string_view yearText);

struct WeekdayName {
  std::string name;           // "Monday" .. "Sunday", empty for a bad year text
  FullWeekRotation rotation;  // index 1 = January 1
  std::string jan1Weekday;    // "MON" .. "SUN"
};

// The full weekday name of a day of the year; only the last two characters of
// yearText count.
WeekdayName weekdayNameOf(DayOfYear dayOfYear, std::string_view yearText);

}  // namespace qx
