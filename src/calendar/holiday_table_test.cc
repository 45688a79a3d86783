// The holiday table: the column follows the system date's year, and a year
// outside 92 to 99 has none. The weekdays themselves are checked against the civil calendar in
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

TEST(HolidayTable, TheColumnOfTheClocksYear) {
  auto table = holidayTableOf("07-04-1996");
  ASSERT_TRUE(table);
  EXPECT_EQ((*table)[6].date, "07-04-96");
  EXPECT_EQ((*table)[6].weekday, "Thu");
  EXPECT_EQ((*table)[6].name, "Independence Day");

  // Stored as published, not reckoned from Easter.
  table = holidayTableOf("03-01-1993");
  ASSERT_TRUE(table);
  EXPECT_EQ((*table)[4].date, "04-16-93");
  EXPECT_EQ((*table)[4].name, "Good Friday");

  table = holidayTableOf("05-01-1992");
  ASSERT_TRUE(table);
  EXPECT_EQ((*table)[1].date, "01-01-92");
  EXPECT_EQ((*table)[11].date, "12-25-92");
  EXPECT_EQ((*table)[11].weekday, "Fri");
}

TEST(HolidayTable, NoTableForAYearOutsideIt) {
  for (const char* clockDate : {"01-01-2000", "06-15-1991", "06-15-2001", "", "9"}) {
    EXPECT_FALSE(holidayTableOf(clockDate)) << clockDate;
  }
}

}  // namespace
}  // namespace qx
