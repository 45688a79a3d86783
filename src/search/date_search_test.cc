/*
 * Pins down the date search on tables of month-day-year text: first which dates are accepted, then
 * which weekday name a date yields.
 */
#include "search/date_search.h"

#include <gtest/gtest.h>

#include "app/scenario.h"

namespace qx {
namespace {

TEST(DateSearch, TheDayMustExistInItsMonthInAnyYear) {
  // Years 00, 96 and 04 take 29 February while 93 and 01 refuse it, so a leap year here is any
  // divisible by four, 00 included.
  const std::pair<std::string_view, bool> cases[] = {
      {"02-29-00", true},  {"02-29-96", true},  {"02-29-04", true},  {"02-28-93", true},
      {"02-29-93", false}, {"02-29-01", false}, {"02-30-96", false}, {"02-31-96", false},
      {"04-31-95", false}, {"06-31-95", false}, {"09-31-95", false}, {"11-31-95", false},
      {"04-30-95", true},  {"05-31-95", true},  {"12-31-76", true},  {"01-31-00", true},
  };
  for (auto [date, accepted] : cases) {
    EXPECT_EQ(checkSearchDate(date), accepted) << date;
  }
}

TEST(DateSearch, TheWeekdayComesFromTheTablesOfAllHundredYears) {
  struct Case {
    std::string_view date;
    std::string_view weekday;
  };
  // The two-digit years are of the 1900s: 1 March 1900 was a Thursday, 1 March 2000 a Wednesday.
  const Case cases[] = {
      {"07-04-96", "Thursday"},  {"07-04-76", "Sunday"}, {"12-21-93", "Tuesday"},
      {"11-17-93", "Wednesday"}, {"01-07-94", "Friday"}, {"03-01-00", "Thursday"},
      {"12-31-99", "Friday"},    {"01-01-93", "Friday"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    EXPECT_EQ(searchWeekday(DateText(c.date)).weekdayName, c.weekday);
  }
}

}  // namespace
}  // namespace qx
