// The eleven holidays of 1992 to 1999 as stored text, one line per holiday
// with a date and a weekday for each year. Nothing is computed: Good Friday
// in particular is kept as it was published for these years, even where it
// differs from the Easter reckoning (1993 lists April 16, not April 9).
#include "calendar/holiday_table.h"

#include <array>

#include "calendar/calendar_years.h"

namespace qx {

namespace {

// A year's position here is its column in every row's byYear, so the two orders must change
// together. The years are texts because they are compared with the last two characters of a date.
constexpr std::array<std::string_view, 8> kHolidayYears = {"92", "93", "94", "95",
                                                           "96", "97", "98", "99"};

// Both views point at string literals, which live as long as the program, so a cell owns nothing.
struct HolidayCell {
  std::string_view date;
  std::string_view weekday;
};

// A row given fewer than eight cells would still compile, with empty views in the remaining years,
// so each row has to list every year.
struct HolidayRow {
  std::string_view name;
  std::array<HolidayCell, 8> byYear;  // in the order of kHolidayYears
};

// A holiday's place in this list fixes its table row: entry 0 goes to row 1 and entry 10 to row
// 11. HolidayTable has 12 elements with element 0 unused, so another holiday here needs a larger
// table too. Fixed-date holidays keep their own day even on a weekend, as with 07-04-92 on a
// Saturday.
constexpr std::array<HolidayRow, 11> kHolidays = {{
    {"New Year's Day",
     {{{"01-01-92", "Wed"},
       {"01-01-93", "Fri"},
       {"01-01-94", "Sat"},
       {"01-01-95", "Sun"},
       {"01-01-96", "Mon"},
       {"01-01-97", "Wed"},
       {"01-01-98", "Thu"},
       {"01-01-99", "Fri"}}}},
    {"Martin Luther King, Jr.",
     {{{"01-20-92", "Mon"},
       {"01-18-93", "Mon"},
       {"01-17-94", "Mon"},
       {"01-16-95", "Mon"},
       {"01-15-96", "Mon"},
       {"01-20-97", "Mon"},
       {"01-19-98", "Mon"},
       {"01-18-99", "Mon"}}}},
    {"President's Day",
     {{{"02-17-92", "Mon"},
       {"02-15-93", "Mon"},
       {"02-21-94", "Mon"},
       {"02-20-95", "Mon"},
       {"02-19-96", "Mon"},
       {"02-17-97", "Mon"},
       {"02-16-98", "Mon"},
       {"02-15-99", "Mon"}}}},
    {"Good Friday",
     {{{"04-17-92", "Fri"},
       {"04-16-93", "Fri"},
       {"04-15-94", "Fri"},
       {"04-14-95", "Fri"},
       {"04-19-96", "Fri"},
       {"04-18-97", "Fri"},
       {"04-17-98", "Fri"},
       {"04-16-99", "Fri"}}}},
    {"Memorial Day",
     {{{"05-25-92", "Mon"},
       {"05-31-93", "Mon"},
       {"05-30-94", "Mon"},
       {"05-29-95", "Mon"},
       {"05-27-96", "Mon"},
       {"05-26-97", "Mon"},
       {"05-25-98", "Mon"},
       {"05-31-99", "Mon"}}}},
    {"Independence Day",
     {{{"07-04-92", "Sat"},
       {"07-04-93", "Sun"},
       {"07-04-94", "Mon"},
       {"07-04-95", "Tue"},
       {"07-04-96", "Thu"},
       {"07-04-97", "Fri"},
       {"07-04-98", "Sat"},
       {"07-04-99", "Sun"}}}},
    {"Labor Day",
     {{{"09-07-92", "Mon"},
       {"09-06-93", "Mon"},
       {"09-05-94", "Mon"},
       {"09-04-95", "Mon"},
       {"09-02-96", "Mon"},
       {"09-01-97", "Mon"},
       {"09-07-98", "Mon"},
       {"09-06-99", "Mon"}}}},
    {"Columbus Day",
     {{{"10-12-92", "Mon"},
       {"10-11-93", "Mon"},
       {"10-10-94", "Mon"},
       {"10-09-95", "Mon"},
       {"10-14-96", "Mon"},
       {"10-13-97", "Mon"},
       {"10-12-98", "Mon"},
       {"10-11-99", "Mon"}}}},
    {"Veteran's Day",
     {{{"11-11-92", "Wed"},
       {"11-11-93", "Thu"},
       {"11-11-94", "Fri"},
       {"11-11-95", "Sat"},
       {"11-11-96", "Mon"},
       {"11-11-97", "Tue"},
       {"11-11-98", "Wed"},
       {"11-11-99", "Thu"}}}},
    {"Thanksgiving",
     {{{"11-26-92", "Thu"},
       {"11-25-93", "Thu"},
       {"11-24-94", "Thu"},
       {"11-23-95", "Thu"},
       {"11-28-96", "Thu"},
       {"11-27-97", "Thu"},
       {"11-26-98", "Thu"},
       {"11-25-99", "Thu"}}}},
    {"Christmas",
     {{{"12-25-92", "Fri"},
       {"12-25-93", "Sat"},
       {"12-25-94", "Sun"},
       {"12-25-95", "Mon"},
       {"12-25-96", "Wed"},
       {"12-25-97", "Thu"},
       {"12-25-98", "Fri"},
       {"12-25-99", "Sat"}}}},
}};

}  // namespace

// Only the names are written; dates and weekdays already in the table stay as they are.
void setHolidayNames(HolidayTable& table) {
  for (std::size_t row = 1; row <= kHolidays.size(); ++row) {
    table[row].name = std::string(kHolidays[row - 1].name);
  }
}

// The year alone selects the column. For "07-04-1996" it is "96", column 4, and row 6 then takes
// 07-04-96 and "Thu" from the sixth holiday.
std::optional<HolidayTable> holidayTableOf(std::string_view clockDate) {
  // A text shorter than two characters comes back whole and matches no column, so it needs no
  // check of its own.
  std::string_view year = twoDigitYear(clockDate);
  for (std::size_t column = 0; column < kHolidayYears.size(); ++column) {
    if (kHolidayYears[column] != year) continue;
    // The table starts empty for the matching year, which leaves element 0 with blank texts.
    HolidayTable table;
    setHolidayNames(table);
    for (std::size_t row = 1; row <= kHolidays.size(); ++row) {
      const HolidayCell& cell = kHolidays[row - 1].byYear[column];
      // The texts are copied into strings, so the caller can change its table without touching the
      // stored list.
      table[row].date = std::string(cell.date);
      table[row].weekday = std::string(cell.weekday);
    }
    return table;
  }
  // Reached when no column matches, as for "01-01-2000", whose year is "00"; the caller can tell
  // this from a table with blank rows.
  return std::nullopt;
}

}  // namespace qx
