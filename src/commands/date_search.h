// The date search: the weekday of any date of 1900 to 1999, with its month
// drawn in the grid. It works on the typed text alone and never touches the
// clock; nothing of it outlives the command but the quiet pass it asks for.
#pragma once

#include <string>
#include <string_view>

#include "calendar/calendar_types.h"
#include "commands/resume.h"
#include "context/app.h"

namespace qx {

// What the search works out for one date; overwritten by every search.
struct DateSearchResult {
  DayOfYear dayOfYear = 0;
  MonthInfo month;  // monthLength and monthTitle of the searched month
  std::string weekdayName;
  FullWeekRotation rotation;  // index 1 = January 1 of the searched year
  std::string jan1Weekday;    // "MON" .. "SUN"
};

Resume runDateSearch(App& app);

// The search date field, asked again after every date that does not exist.
DateText readSearchDate(App& app);

// The date search's rule, one of five date checks kept apart on purpose: all
// hundred years, with the leap-year list ("00" a leap year); unlike the date
// commands' filter it refuses February 29 of any year the list leaves out.
bool checkSearchDate(std::string_view searchDate);

DateSearchResult searchWeekday(const DateText& searchDate);

// "DOW for mm-dd-yy is <weekday>".
std::string resultLine(const DateText& searchDate, const DateSearchResult& result);

}  // namespace qx
