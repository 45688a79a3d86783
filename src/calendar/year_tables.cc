#include "calendar/year_tables.h"

namespace qx {

// Placeholders until the calendar engine lands.
void setYearRotation(std::string_view, std::string&, WeekRotation&) {}
std::string jan1WeekdayOf(std::string_view) { return {}; }
WeekdayName weekdayNameOf(DayOfYear, std::string_view) { return {}; }

}  // namespace qx
