// The X command. The field and its refusals are the masked date field's;
// what is new here is the day check for all hundred years, the result line
// and the searched month drawn in the grid's search mode, which leaves the
// holiday panel with the current year's holidays.
#include "commands/date_search.h"

#include "calendar/calendar_years.h"
#include "calendar/date_arithmetic.h"
#include "calendar/year_tables.h"
#include "context/main_screen.h"
#include "ui/draw.h"
#include "ui/masked_entry.h"
#include "ui/waiting.h"

namespace qx {
namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The grid's rotation from the full names: "Wednesday" gives "WED".
WeekRotation shortRotation(const FullWeekRotation& full) {
  WeekRotation r;
  for (int i = 1; i <= 7; ++i) {
    std::string s = full[i].substr(0, 3);
    for (char& c : s) c = upper(c);
    r[i] = s;
  }
  return r;
}

}  // namespace

bool checkSearchDate(std::string_view searchDate) {
  if (searchDate.size() < 8) return false;
  std::string_view month = searchDate.substr(0, 2);
  long day = numericValue(searchDate.substr(3, 2));
  if (month == "04" || month == "06" || month == "09" || month == "11") return day != 31;
  if (month == "02") {
    if (day >= 30) return false;
    return day != 29 || isLeapYear(twoDigitYear(searchDate));
  }
  return true;
}

DateText readSearchDate(App& app) {
  for (;;) {
    DateText date = runDateField(app.fieldDevices(), DateFieldKind::searchDate);
    if (checkSearchDate(date)) return date;
    reportInvalidDate(app.fieldDevices());
  }
}

DateSearchResult searchWeekday(const DateText& searchDate) {
  DateSearchResult r;
  r.dayOfYear = dayOfYearOf(searchDate, r.month);
  // The lookup gets its own copy; searchDate stays as typed for the display.
  WeekdayName w = weekdayNameOf(r.dayOfYear, DateText(searchDate));
  r.weekdayName = w.name;
  r.rotation = w.rotation;
  r.jan1Weekday = w.jan1Weekday;
  return r;
}

std::string resultLine(const DateText& searchDate, const DateSearchResult& result) {
  return "DOW for " + searchDate + " is " + result.weekdayName;
}

Resume runDateSearch(App& app) {
  Console& c = app.console;
  erase(c, kHintLine);
  const DateText searchDate = readSearchDate(app);
  const DateSearchResult result = searchWeekday(searchDate);

  const int column = centredColumn(static_cast<int>(resultLine(searchDate, result).size()));
  erase(c, kHintLine);
  put(c, kHintLine.row, column,
      {{"DOW for ", kNotice},
       {searchDate, kHighlight},
       {" is ", kNotice},
       {result.weekdayName, kHighlight}});
  put(c, 20, 26, kPlain, "Press <Any Key> to Continue...");

  app.screen.drawSearchResult(searchDate, shortRotation(result.rotation));

  // The key only ends the view; it runs no command.
  waitForAnyKey(app.keyboard, app.clock, [&] { app.screen.drawClockBox(); });
  // The whole notice row across the hint box.
  erase(c, {20, kHintLine.column, kHintLine.width});
  use(c, kField);
  return Resume::quietly(RedrawLevel::panelAndGrid);
}

}  // namespace qx
