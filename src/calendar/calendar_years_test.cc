/*
 * Checks how the year is cut from a date text and which two-digit years count as calendar years,
 * with short, long and non-numeric texts beside ordinary ones.
 */
#include "calendar/calendar_years.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

TEST(CalendarYears, TheTwoDigitYearIsTheLastTwoCharacters) {
  struct Case {
    std::string_view text, year;
  } cases[] = {
      {"12-25-1993", "93"}, {"12-25-93", "93"}, {"01-01-2000", "00"},
      {"93", "93"},         {"3", "3"},         {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(twoDigitYear(c.text), c.year) << c.text;
}

// "91" is the nearest year below the range, and ':' directly follows '9' in ASCII, so "9:" sits
// just past the digits.
TEST(CalendarYears, OnlyNinetyTwoToNinetyNineAreCalendarYears) {
  struct Case {
    std::string_view year;
    bool known;
  } cases[] = {
      {"92", true}, {"95", true},   {"99", true},  {"91", false}, {"00", false}, {"05", false},
      {"9", false}, {"992", false}, {"9A", false}, {"9:", false}, {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isCalendarYear(c.year), c.known) << c.year;
}

}  // namespace
}  // namespace qx
