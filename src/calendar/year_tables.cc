// The weekday of January 1 of a two-digit year, looked up in fixed lists.
// The short table serves the main screen, which only ever shows 92 to 99; the
// full table covers every year text and gives the weekdays of 1901 to 1999.
// "00" stands on Sunday, not on the Monday of 1900: the leap-year list counts
// 00 as a leap year, so its days agree with 1900 only from March 1 on.
#include "calendar/year_tables.h"

#include <array>
#include <optional>
#include <vector>

#include "calendar/calendar_years.h"
#include "calendar/date_arithmetic.h"
#include "calendar/week_order.h"

namespace qx {

namespace {

struct ShortRow {
  std::string_view yearText;
  std::string_view jan1Weekday;
};

constexpr std::array<ShortRow, 8> kJan1ShortTable = {{
    {"92", "WED"},
    {"93", "FRI"},
    {"94", "SAT"},
    {"95", "SUN"},
    {"96", "MON"},
    {"97", "WED"},
    {"98", "THU"},
    {"99", "FRI"},
}};

struct FullList {
  std::string_view jan1Weekday;
  std::vector<std::string_view> yearTexts;
};

// Searched list by list in this order, each list front to back.
const std::array<FullList, 7>& jan1FullTable() {
  static const std::array<FullList, 7> table = {{
      {"WED",
       {"02", "08", "13", "19", "30", "36", "41", "47", "58", "64", "69", "75", "86", "92", "97"}},
      {"FRI",
       {"04", "09", "15", "26", "32", "37", "43", "54", "60", "65", "71", "82", "88", "93", "99"}},
      {"SAT", {"10", "16", "21", "27", "38", "44", "49", "55", "66", "72", "77", "83", "94"}},
      {"SUN",
       {"00", "05", "11", "22", "28", "33", "39", "50", "56", "61", "67", "78", "84", "89", "95"}},
      {"MON", {"06", "12", "17", "23", "34", "40", "45", "51", "62", "68", "73", "79", "90", "96"}},
      {"TUE", {"01", "07", "18", "24", "29", "35", "46", "52", "57", "63", "74", "80", "85", "91"}},
      {"THU", {"03", "14", "20", "25", "31", "42", "48", "53", "59", "70", "76", "81", "87", "98"}},
  }};
  return table;
}

}  // namespace

void setYearRotation(std::string_view yearText, std::string& jan1Weekday, WeekRotation& rotation) {
  for (const ShortRow& row : kJan1ShortTable) {
    if (row.yearText == yearText) {
      jan1Weekday = std::string(row.jan1Weekday);
      break;
    }
  }
  // With no year set since start-up jan1Weekday is still empty, and the
  // rotation builder leaves the rotation alone for it.
  buildWeekRotation(jan1Weekday, rotation);
}

std::string jan1WeekdayOf(std::string_view yearText) {
  for (const FullList& list : jan1FullTable()) {
    for (std::string_view entry : list.yearTexts) {
      if (entry == yearText) return std::string(list.jan1Weekday);
    }
  }
  return {};
}

WeekdayName weekdayNameOf(DayOfYear dayOfYear, std::string_view yearText) {
  WeekdayName result;
  result.jan1Weekday = jan1WeekdayOf(twoDigitYear(yearText));
  std::optional<int> start = weekOrderPosition(result.jan1Weekday);
  if (!start) return result;
  for (int index = 1; index <= 7; ++index) {
    result.rotation[index] = std::string(kWeekdayFullNames[(*start + index - 1) % 7]);
  }
  result.name = result.rotation[weekdayIndex(dayOfYear)];
  return result;
}

}  // namespace qx
