// Filling the holiday table: the column follows the system date's year, a
// year outside 92 to 99 changes nothing, and the panel position is always
// set. The weekdays themselves are checked against the civil calendar in
// weekday_oracle_test.cc.
#include "calendar/holiday_table.h"

#include "gtest/gtest.h"

namespace qx {
namespace {

TEST(HolidayTable, NamesInRowOrder) {
  HolidayTable table;
  setHolidayNames(table);
  const char* names[] = {"New Year's Day",  "Martin Luther King, Jr.",
                         "President's Day", "Good Friday",
                         "Memorial Day",    "Independence Day",
                         "Labor Day",       "Columbus Day",
                         "Veteran's Day",   "Thanksgiving",
                         "Christmas"};
  for (int row = 1; row <= 11; ++row) EXPECT_EQ(table[row].name, names[row - 1]) << row;
  EXPECT_EQ(table[0].name, "");
}

TEST(HolidayTable, FillsTheColumnOfTheClocksYear) {
  HolidayTable table;
  int top = 0;
  setHolidayNames(table);
  fillHolidayTable("07-04-1996", table, top);
  EXPECT_EQ(top, 7);
  EXPECT_EQ(table[6].date, "07-04-96");
  EXPECT_EQ(table[6].weekday, "Thu");
  EXPECT_EQ(table[6].name, "Independence Day");

  // Stored as published, not reckoned from Easter.
  fillHolidayTable("03-01-1993", table, top);
  EXPECT_EQ(table[4].date, "04-16-93");
  EXPECT_EQ(table[4].name, "Good Friday");

  fillHolidayTable("05-01-1999", table, top);
  fillHolidayTable("05-01-1992", table, top);
  EXPECT_EQ(table[1].date, "01-01-92");
  EXPECT_EQ(table[11].date, "12-25-92");
  EXPECT_EQ(table[11].weekday, "Fri");
}

TEST(HolidayTable, YearOutsideTheTableWritesNothing) {
  HolidayTable table;
  int top = 0;
  fillHolidayTable("12-01-1997", table, top);
  for (const char* clockDate : {"01-01-2000", "06-15-1991", "06-15-2001", "", "9"}) {
    top = 0;
    fillHolidayTable(clockDate, table, top);
    EXPECT_EQ(top, 7) << clockDate;
    EXPECT_EQ(table[1].date, "01-01-97") << clockDate;
    EXPECT_EQ(table[10].weekday, "Thu") << clockDate;
  }

  HolidayTable fresh;
  fillHolidayTable("06-15-1991", fresh, top);
  for (int row = 1; row <= 11; ++row) {
    EXPECT_EQ(fresh[row].date, "") << row;
    EXPECT_EQ(fresh[row].weekday, "") << row;
  }
}

}  // namespace
}  // namespace qx
