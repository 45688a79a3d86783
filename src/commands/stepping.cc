// Paging through months and years. The calendar has no date of its own, so a
// step sets the clock: the month shown is always the month on the clock. The
// day is carried over; where the target month is shorter the step lands on
// its last day rather than failing, so the key always reaches the month it
// names.
#include "commands/stepping.h"

#include <string>

#include "calendar/calendar_types.h"
#include "calendar/calendar_years.h"
#include "context/main_screen.h"
#include "ui/sounds.h"

namespace qx {
namespace {

std::string twoDigits(long n) {
  std::string s = std::to_string(n);
  return s.size() < 2 ? "0" + s : s;
}

// Sets month/day/year, taking the day back towards the end of a shorter
// month until the clock accepts it.
void setDayOrLastOfMonth(App& app, const std::string& month, long day, const std::string& year) {
  for (long d = day; d >= 1 && d >= day - 3; --d) {
    if (app.clock.setDate(month + "-" + twoDigits(d) + "-" + year)) return;
  }
}

Resume afterStep() { return Resume::quietly(RedrawLevel::panelAndGrid).withNewDate(); }

}  // namespace

Resume stepMonth(App& app, int direction) {
  std::string date = app.clock.date();
  long month = numericValue(date.substr(0, 2)) + (direction < 0 ? -1 : 1);
  if (month < 1) month = 12;
  if (month > 12) month = 1;
  // The full year, not its last two digits: the same for 19yy, and a clock
  // that has run past 1999 still steps within its own year.
  setDayOrLastOfMonth(app, std::to_string(month), numericValue(date.substr(3, 2)), date.substr(6));
  return afterStep();
}

Resume stepYear(App& app, int direction) {
  std::string date = app.clock.date();
  std::string_view yearText = twoDigitYear(date);
  long year = numericValue(yearText);
  if (!isCalendarYear(yearText)) {
    // The clock has run past 1999 (or was set outside the calendar): a year
    // step brings it back into the calendar's years at the wrap's ends, the
    // way 92 and 99 wrap, rather than into a year the calendar cannot show
    // (from 2000, PgUp would otherwise land on 2099).
    year = direction < 0 ? kLastCalendarYear : kFirstCalendarYear;
  } else if (direction < 0) {
    year = year == kFirstCalendarYear ? kLastCalendarYear : year - 1;
  } else {
    year = year == kLastCalendarYear ? kFirstCalendarYear : year + 1;
  }
  setDayOrLastOfMonth(app, date.substr(0, 2), numericValue(date.substr(3, 2)),
                      "19" + twoDigits(year));
  return afterStep();
}

Resume returnToHomeDate(App& app) {
  if (app.clock.date() == app.state.homeDate) {
    keyClick(app.speaker);
    return RedrawLevel::waitOnly;
  }
  app.clock.setDate(app.state.homeDate);
  return Resume(RedrawLevel::panelAndGrid).withNewDate();
}

}  // namespace qx
