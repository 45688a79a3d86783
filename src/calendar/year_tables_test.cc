// The January 1 tables: the full table through weekdayNameOf, including year
// 00 and malformed year texts, and the short table through setYearRotation
// with its "leave it as it was" rule.
#include "calendar/year_tables.h"

#include <string>

#include "calendar/holiday_table.h"
#include "gtest/gtest.h"

namespace qx {
namespace {

TEST(WeekdayNameOf, NamesFromTheFullTable) {
  // Day 186 of 96: the year starts on Monday and 186 leaves 4 when divided by 7, so the fourth
  // name of the rotation, Thursday, is expected. Day 0 must take the seventh name, which for 92,
  // starting on Wednesday, is Tuesday.
  struct Case {
    DayOfYear day;
    const char* year;
    const char* name;
  } cases[] = {
      {1, "92", "Wednesday"}, {186, "96", "Thursday"},   {359, "99", "Saturday"},
      {366, "96", "Tuesday"}, {1, "00", "Sunday"},       {60, "00", "Wednesday"},
      {61, "00", "Thursday"}, {186, "1996", "Thursday"}, {186, "07-04-96", "Thursday"},
      {0, "92", "Tuesday"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(weekdayNameOf(c.day, c.year).name, c.name) << c.day << " " << c.year;
  }
}

TEST(WeekdayNameOf, HandsBackTheRotationAndJanuaryFirst) {
  WeekdayName found = weekdayNameOf(100, "92");
  EXPECT_EQ(found.jan1Weekday, "WED");
  // Slot 0 stays empty because the names are filled in from index 1. Wednesday has position 2, so
  // index 6 gives (2 + 6 - 1) % 7 = 0 and wraps round to Monday.
  FullWeekRotation expected = {"",         "Wednesday", "Thursday", "Friday",
                               "Saturday", "Sunday",    "Monday",   "Tuesday"};
  EXPECT_EQ(found.rotation, expected);
}

TEST(WeekdayNameOf, YearTextThatIsNotTwoDigitsGivesNothing) {
  for (const char* year : {"9", "", "ab", "9x", "-1"}) {
    WeekdayName found = weekdayNameOf(1, year);
    EXPECT_EQ(found.name, "") << '"' << year << '"';
    EXPECT_EQ(found.jan1Weekday, "") << year;
    // No list holds such a text, so weekdayNameOf returns before it fills the rotation.
    EXPECT_EQ(found.rotation, FullWeekRotation{}) << year;
  }
}

TEST(SetYearRotation, ShownYearOutsideTheShortTableKeepsThePreviousOne) {
  std::string jan1;
  WeekRotation rotation;
  setYearRotation("97", jan1, rotation);
  EXPECT_EQ(jan1, "WED");
  WeekRotation wed = {"", "WED", "THU", "FRI", "SAT", "SUN", "MON", "TUE"};
  EXPECT_EQ(rotation, wed);

  // The full table has 91 under TUE, but setYearRotation searches only the short one: it finds no
  // row, keeps WED and rebuilds the same rotation from it.
  setYearRotation("91", jan1, rotation);
  EXPECT_EQ(jan1, "WED");
  EXPECT_EQ(rotation, wed);

  std::string freshJan1;
  WeekRotation fresh;
  setYearRotation("91", freshJan1, fresh);
  EXPECT_EQ(freshJan1, "");
  EXPECT_EQ(fresh, WeekRotation{});
}

TEST(SetYearRotation, ShortTableAgreesWithFullTableAndNewYearsDay) {
  for (int y = 92; y <= 99; ++y) {
    std::string year = std::to_string(y);
    std::string jan1;
    WeekRotation rotation;
    setYearRotation(year, jan1, rotation);
    EXPECT_EQ(jan1, jan1WeekdayOf(year)) << year;

    HolidayTable holidays = holidayTableOf("01-01-19" + year).value();
    EXPECT_EQ(holidays[1].date, "01-01-" + year);
    // Holiday entries spell the weekday in mixed case, so the second and third letters are
    // lowered: WED becomes Wed.
    std::string mixed = jan1.substr(0, 1) + static_cast<char>(jan1[1] - 'A' + 'a') +
                        static_cast<char>(jan1[2] - 'A' + 'a');
    EXPECT_EQ(holidays[1].weekday, mixed) << year;
  }
}

}  // namespace
}  // namespace qx
