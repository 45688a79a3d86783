// The month table, the leap-year list and the week rotation at the places
// where a wrong column, an off-by-one or a loose comparison would show.
#include "calendar/date_arithmetic.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "gtest/gtest.h"

namespace qx {
namespace {

// The whole text must equal a list entry: "1996" fails although it ends in a leap year, and "4"
// fails although "04" is listed.
TEST(LeapYear, ExactTwoDigitTextsOnly) {
  struct Case {
    const char* year;
    bool leap;
  } cases[] = {
      {"00", true},  {"96", true}, {"04", true},    {"92", true}, {"98", false},
      {"93", false}, {"9", false}, {"1996", false}, {"", false},  {"4", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isLeapYear(c.year), c.leap) << '"' << c.year << '"';
}

TEST(LookupMonth, DayOfYearLengthAndTitle) {
  struct Case {
    const char* date;
    const char* year;
    DayOfYear dayOfYear;
    int length;
    const char* title;
  } cases[] = {
      {"01-01-97", "97", 1, 31, "January 19"},
      {"02-01-92", "92", 32, 29, "February 19"},
      {"02-01-93", "93", 32, 28, "February 19"},
      {"03-01-92", "92", 61, 31, "March 19"},
      {"03-01-93", "93", 60, 31, "March 19"},
      {"09-01-93", "93", 244, 30, "September 19"},
      {"12-31-96", "96", 366, 31, "December 19"},
      {"12-31-95", "95", 365, 31, "December 19"},
      // The day is not held against the month length.
      {"02-30-93", "93", 61, 28, "February 19"},
      // A day text that is no number reads as 0.
      {"05-xx-93", "93", 120, 31, "May 19"},
      // The leap column follows the year passed, not the date's own year.
      {"03-01-93", "92", 61, 31, "March 19"},
  };
  // Each case gets a fresh MonthInfo, because a lookup that finds no month writes nothing and
  // values left from the case before could pass for its result.
  for (const Case& c : cases) {
    MonthInfo info;
    lookupMonth(c.date, c.year, info);
    EXPECT_EQ(info.dayOfYear, c.dayOfYear) << c.date;
    EXPECT_EQ(info.monthLength, c.length) << c.date;
    EXPECT_EQ(info.monthTitle, c.title) << c.date;
  }
}

// Every month of a common and of a leap year, its length and the day of the
// year of its first and last day, against the standard library's calendar.
TEST(LookupMonth, EveryMonthOfACommonAndALeapYearAgreesWithTheCivilCalendar) {
  using namespace std::chrono;
  // One common and one leap year together read both columns of all twelve month rows.
  for (int y : {1993, 1996}) {
    const std::string yy = std::to_string(y % 100);
    const sys_days jan1{year{y} / January / 1};
    for (unsigned m = 1; m <= 12; ++m) {
      // The last day is resolved for the given year, so February yields 28 in 1993 and 29 in 1996.
      const unsigned length =
          static_cast<unsigned>(year_month_day_last{year{y}, month_day_last{month{m}}}.day());
      char first[16], last[16];
      std::snprintf(first, sizeof first, "%02u-01-%s", m, yy.c_str());
      std::snprintf(last, sizeof last, "%02u-%02u-%s", m, length, yy.c_str());
      // Subtracting the two dates counts the days elapsed, so 1 is added to make January 1 day 1.
      // March 1, 1996 is 60 days after January 1 and therefore day 61.
      const int firstDay = (sys_days{year{y} / month{m} / 1} - jan1).count() + 1;
      SCOPED_TRACE(first);
      MonthInfo info;
      lookupMonth(first, yy, info);
      EXPECT_EQ(info.monthLength, static_cast<int>(length));
      EXPECT_EQ(info.dayOfYear, firstDay);
      lookupMonth(last, yy, info);
      // Both end days are counted, hence the minus 1: February 1996 starts on day 32 and ends on
      // day 32 + 29 - 1 = 60.
      EXPECT_EQ(info.dayOfYear, firstDay + static_cast<int>(length) - 1);
    }
  }
}

// None of these texts has first two characters that match a row: "Jan-01-92" is looked up as "Ja",
// and "1" and the empty text are too short.
TEST(LookupMonth, UnknownMonthLeavesThePreviousInfo) {
  for (const char* date : {"13-05-92", "00-15-93", "1", "", "Jan-01-92"}) {
    // The fields start with recognisable values rather than defaults, so that a stray write by the
    // failed lookup shows.
    MonthInfo info{45, 30, "April 19"};
    lookupMonth(date, "92", info);
    EXPECT_EQ(info.dayOfYear, 45) << date;
    EXPECT_EQ(info.monthLength, 30) << date;
    EXPECT_EQ(info.monthTitle, "April 19") << date;

    // Unlike lookupMonth, dayOfYearOf reports an unknown month through its return value, so 0 is
    // expected here while info keeps its April values.
    EXPECT_EQ(dayOfYearOf(date, info), 0) << date;
    EXPECT_EQ(info.monthLength, 30) << date;
    EXPECT_EQ(info.monthTitle, "April 19") << date;
  }
}

// "03-01-1900" gives 31 + 29 + 1 = 61 because its last two characters, "00", are in the leap list;
// the century digits are not looked at.
TEST(DayOfYearOf, LeapRuleFromTheTextsOwnLastTwoCharacters) {
  struct Case {
    const char* date;
    DayOfYear dayOfYear;
    int length;
  } cases[] = {
      {"07-04-1996", 186, 31}, {"07-04-96", 186, 31},  {"07-04-95", 185, 31},
      {"02-29-00", 60, 29},    {"03-01-1900", 61, 31}, {"02-10-1993", 41, 28},
  };
  for (const Case& c : cases) {
    MonthInfo info;
    EXPECT_EQ(dayOfYearOf(c.date, info), c.dayOfYear) << c.date;
    EXPECT_EQ(info.monthLength, c.length) << c.date;
  }
}

// 365 is 52 * 7 + 1, so a common year ends on the weekday it began with (index 1) and a leap year
// one weekday later (index 2).
TEST(WeekdayIndex, RemainderBySevenWithZeroAsSeven) {
  struct Case {
    DayOfYear day;
    int index;
  } cases[] = {{0, 7}, {1, 1}, {6, 6}, {7, 7}, {8, 1}, {14, 7}, {15, 1}, {365, 1}, {366, 2}};
  for (const Case& c : cases) EXPECT_EQ(weekdayIndex(c.day), c.index) << c.day;
}

// Element 0 is left out because a rotation uses only indexes 1 to 7.
std::string joined(const WeekRotation& rotation) {
  std::string text;
  for (int i = 1; i <= 7; ++i) text += (i > 1 ? " " : "") + rotation[i];
  return text;
}

TEST(WeekRotation, StartsAtJanuaryFirstAndWrapsAfterSunday) {
  struct Case {
    const char* jan1;
    const char* rotation;
  } cases[] = {
      {"MON", "MON TUE WED THU FRI SAT SUN"}, {"TUE", "TUE WED THU FRI SAT SUN MON"},
      {"WED", "WED THU FRI SAT SUN MON TUE"}, {"THU", "THU FRI SAT SUN MON TUE WED"},
      {"FRI", "FRI SAT SUN MON TUE WED THU"}, {"SAT", "SAT SUN MON TUE WED THU FRI"},
      {"SUN", "SUN MON TUE WED THU FRI SAT"},
  };
  for (const Case& c : cases) {
    WeekRotation rotation;
    buildWeekRotation(c.jan1, rotation);
    EXPECT_EQ(joined(rotation), c.rotation) << c.jan1;
  }
}

TEST(WeekRotation, UnknownAbbreviationLeavesItAsItWas) {
  WeekRotation rotation;
  // The rotation is filled once and must survive every text in the loop; "Wed" shows that the
  // comparison is case-sensitive, "WEDNESDAY" that a longer text does not match by its start.
  buildWeekRotation("FRI", rotation);
  for (const char* text : {"", "Wed", "WEDNESDAY", "XYZ"}) {
    buildWeekRotation(text, rotation);
    EXPECT_EQ(joined(rotation), "FRI SAT SUN MON TUE WED THU") << '"' << text << '"';
  }
}

TEST(WeekdayOf, LeapYearStartingOnWednesday) {
  WeekRotation rotation;
  buildWeekRotation("WED", rotation);
  MonthInfo info;
  lookupMonth("03-01-92", "92", info);
  EXPECT_EQ(info.dayOfYear, 61);
  // 61 is 8 * 7 + 5, and the fifth weekday counted from WED is SUN.
  EXPECT_EQ(weekdayIndex(61), 5);
  EXPECT_EQ(weekdayOf(61, rotation), "SUN");
  EXPECT_EQ(weekdayIndex(60), 4);
  EXPECT_EQ(weekdayOf(60, rotation), "SAT");
  EXPECT_EQ(weekdayOf(1, rotation), "WED");
}

}  // namespace
}  // namespace qx
