// Checks the calendar's text tables against the standard library's civil
// calendar: every date of 1901 to 1999 must get its real weekday through
// the day of the year and the weekday of January 1, and every stored
// holiday must fall on the weekday it is listed with.
#include <chrono>
#include <cstdio>
#include <string>

#include "calendar/date_arithmetic.h"
#include "calendar/holiday_table.h"
#include "calendar/year_tables.h"
#include "gtest/gtest.h"

namespace qx {
namespace {

using namespace std::chrono;

constexpr const char* kFullNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};
constexpr const char* kMixedAbbreviations[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

std::string dateText(unsigned month, unsigned day, int year) {
  char text[16];
  std::snprintf(text, sizeof text, "%02u-%02u-%02d", month, day, year % 100);
  return text;
}

TEST(WeekdayOracle, EveryDateOf1901To1999GetsItsRealWeekday) {
  for (sys_days d = sys_days{1901y / January / 1}; d <= sys_days{1999y / December / 31};
       d += days{1}) {
    year_month_day ymd{d};
    std::string text = dateText(unsigned(ymd.month()), unsigned(ymd.day()), int(ymd.year()));
    MonthInfo info;
    DayOfYear day = dayOfYearOf(text, info);
    WeekdayName found = weekdayNameOf(day, text);
    ASSERT_EQ(found.name, kFullNames[weekday{d}.c_encoding()]) << text;
  }
}

// Year 00 counts as a leap year starting on a Sunday: from March 1 on it runs
// in step with 1900, before that it is one day early.
TEST(WeekdayOracle, YearZeroMatches1900FromMarchOn) {
  for (sys_days d = sys_days{1900y / January / 1}; d <= sys_days{1900y / December / 31};
       d += days{1}) {
    year_month_day ymd{d};
    std::string text = dateText(unsigned(ymd.month()), unsigned(ymd.day()), 1900);
    MonthInfo info;
    WeekdayName found = weekdayNameOf(dayOfYearOf(text, info), text);
    bool beforeMarch = ymd.month() < March;
    sys_days expected = beforeMarch ? d - days{1} : d;
    ASSERT_EQ(found.name, kFullNames[weekday{expected}.c_encoding()]) << text;
  }
}

TEST(WeekdayOracle, HolidaysFallOnTheirListedWeekdays) {
  for (int year = 1992; year <= 1999; ++year) {
    std::string clockDate = "06-15-" + std::to_string(year);
    HolidayTable table = holidayTableOf(clockDate).value();
    for (int row = 1; row <= 11; ++row) {
      const HolidayEntry& entry = table[row];
      ASSERT_EQ(entry.date.size(), 8u) << clockDate << " row " << row;
      EXPECT_EQ(entry.date.substr(6), clockDate.substr(8)) << "row " << row;
      year_month_day ymd{std::chrono::year{year},
                         month{unsigned(std::stoi(entry.date.substr(0, 2)))},
                         day{unsigned(std::stoi(entry.date.substr(3, 2)))}};
      ASSERT_TRUE(ymd.ok()) << entry.date;
      EXPECT_EQ(entry.weekday, kMixedAbbreviations[weekday{sys_days{ymd}}.c_encoding()])
          << entry.date;
    }
  }
}

}  // namespace
}  // namespace qx
