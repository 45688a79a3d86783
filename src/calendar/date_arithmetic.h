// Calendar arithmetic on date texts through small fixed tables: the leap-year
// list, the month table and the week rotation. No epoch day counts and no
// date library: every fact is found by comparing texts, as the tables say,
// including "00" as a leap year.
#pragma once

#include <string_view>

#include "calendar/calendar_types.h"

namespace qx {

bool isLeapYear(std::string_view yearText);

// MonthInfo of dateText's month and day in the year yearText. A month text
// outside "01" to "12" leaves info as it was.
void lookupMonth(std::string_view dateText, std::string_view yearText, MonthInfo& info);

// Day of the year of a "mm-dd-yy" or "mm-dd-yyyy" text (leap rule from its
// last two characters); writes monthLength and monthTitle of its month into
// info. A month text outside "01" to "12" returns 0 and leaves info alone.
DayOfYear dayOfYearOf(std::string_view dateText, MonthInfo& info);

// 1 to 7: the remainder by 7, a remainder of 0 counting as 7.
int weekdayIndex(DayOfYear dayOfYear);

// Fills indexes 1 to 7 starting at jan1Weekday ("MON" .. "SUN"). Any other
// text leaves the rotation as it was.
void buildWeekRotation(std::string_view jan1Weekday, WeekRotation& rotation);

std::string weekdayOf(DayOfYear dayOfYear, const WeekRotation& rotation);

enum class ValidationMode { startUp, interactive };

struct DateValidation {
  std::string text;     // possibly shortened ("01-05-2001" -> "01-05-01") or replaced
  ValidationMode mode;  // startUp turns into interactive when the text was rejected
  bool passed = false;  // interactive mode: false means the date field must start again
};

// The date commands' and start-up's rule, one of five date checks kept apart
// on purpose: a coarse filter of separators and day counts (February 29
// passes in 92 and 96 but also in any year outside 93 to 99), not whether the
// date exists; the clock's bound then refuses what still does not.
//
// Checks a date text before it is set as the system date. In start-up mode a
// rejected text is replaced by clockDate and the mode becomes interactive;
// the checks not yet run go on with the replaced text (after a rejection for
// the separators, that includes shortening a year outside the 1900s). Making
// the date the home date (the D command) belongs to the caller, which knows
// the program's state: it applies when passed is true.
DateValidation validateDateText(std::string_view text, ValidationMode mode,
                                std::string_view clockDate);

}  // namespace qx
