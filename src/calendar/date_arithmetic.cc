#include "calendar/date_arithmetic.h"

namespace qx {

// Placeholders until the calendar engine lands.
bool isLeapYear(std::string_view) { return false; }
void lookupMonth(std::string_view, std::string_view, MonthInfo&) {}
DayOfYear dayOfYearOf(std::string_view, MonthInfo&) { return 0; }
int weekdayIndex(DayOfYear d) { return d % 7 == 0 ? 7 : d % 7; }
void buildWeekRotation(std::string_view, WeekRotation&) {}
std::string weekdayOf(DayOfYear d, const WeekRotation& r) { return r[weekdayIndex(d)]; }
DateValidation validateDateText(std::string_view text, ValidationMode mode, std::string_view) {
  return {std::string(text), mode, true};
}

}  // namespace qx
