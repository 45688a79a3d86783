// Leap years and month positions come from two fixed lists, compared as text;
// nothing here counts days from an epoch. The lists cover two-digit years
// only and take every year divisible by four as a leap year, "00" included,
// because the calendar knows no century but 19.
#include "calendar/date_arithmetic.h"

#include <array>
#include <optional>

#include "calendar/calendar_years.h"
#include "calendar/week_order.h"

namespace qx {

namespace {

constexpr std::array<std::string_view, 25> kLeapYearList = {
    "00", "04", "08", "12", "16", "20", "24", "28", "32", "36", "40", "44", "48",
    "52", "56", "60", "64", "68", "72", "76", "80", "84", "88", "92", "96"};

struct MonthRow {
  std::string_view monthText;
  int daysBeforeCommon;
  int daysBeforeLeap;
  int lengthCommon;
  int lengthLeap;
  std::string_view title;
};

constexpr std::array<MonthRow, 12> kMonthTable = {{
    {"01", 0, 0, 31, 31, "January 19"},
    {"02", 31, 31, 28, 29, "February 19"},
    {"03", 59, 60, 31, 31, "March 19"},
    {"04", 90, 91, 30, 30, "April 19"},
    {"05", 120, 121, 31, 31, "May 19"},
    {"06", 151, 152, 30, 30, "June 19"},
    {"07", 181, 182, 31, 31, "July 19"},
    {"08", 212, 213, 31, 31, "August 19"},
    {"09", 243, 244, 30, 30, "September 19"},
    {"10", 273, 274, 31, 31, "October 19"},
    {"11", 304, 305, 30, 30, "November 19"},
    {"12", 334, 335, 31, 31, "December 19"},
}};

// Characters 1-2 of a date text; a shorter text yields what it has, which
// matches no row.
std::string_view monthTextOf(std::string_view dateText) { return dateText.substr(0, 2); }

// The day number from characters 4-5; a text too short to hold them reads 0.
int dayNumberOf(std::string_view dateText) {
  if (dateText.size() <= 3) return 0;
  return static_cast<int>(numericValue(dateText.substr(3, 2)));
}

const MonthRow* findMonth(std::string_view monthText) {
  for (const MonthRow& row : kMonthTable) {
    if (row.monthText == monthText) return &row;
  }
  return nullptr;
}

// Writes the row's facts for the leap or common column; the day of the year
// is not checked against the month length (02-30-93 is day 61).
DayOfYear fillFromRow(const MonthRow& row, bool leap, int day, MonthInfo& info) {
  info.monthLength = leap ? row.lengthLeap : row.lengthCommon;
  info.monthTitle = std::string(row.title);
  return (leap ? row.daysBeforeLeap : row.daysBeforeCommon) + day;
}

}  // namespace

bool isLeapYear(std::string_view yearText) {
  for (std::string_view entry : kLeapYearList) {
    if (entry == yearText) return true;
  }
  return false;
}

void lookupMonth(std::string_view dateText, std::string_view yearText, MonthInfo& info) {
  const MonthRow* row = findMonth(monthTextOf(dateText));
  if (row == nullptr) return;
  info.dayOfYear = fillFromRow(*row, isLeapYear(yearText), dayNumberOf(dateText), info);
}

DayOfYear dayOfYearOf(std::string_view dateText, MonthInfo& info) {
  const MonthRow* row = findMonth(monthTextOf(dateText));
  if (row == nullptr) return 0;
  return fillFromRow(*row, isLeapYear(twoDigitYear(dateText)), dayNumberOf(dateText), info);
}

int weekdayIndex(DayOfYear dayOfYear) {
  // A day of the year is never negative, but the index selects an array
  // entry, so keep it within 1 to 7 whatever comes in.
  int remainder = ((dayOfYear % 7) + 7) % 7;
  return remainder == 0 ? 7 : remainder;
}

void buildWeekRotation(std::string_view jan1Weekday, WeekRotation& rotation) {
  std::optional<int> start = weekOrderPosition(jan1Weekday);
  if (!start) return;
  for (int index = 1; index <= 7; ++index) {
    rotation[index] = std::string(kWeekdayAbbreviations[(*start + index - 1) % 7]);
  }
}

std::string weekdayOf(DayOfYear dayOfYear, const WeekRotation& rotation) {
  return rotation[weekdayIndex(dayOfYear)];
}

}  // namespace qx
