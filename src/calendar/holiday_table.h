// The eleven holidays of each year from 1992 to 1999, stored as text exactly
// as published with the calendar (Good Friday included as listed, not
// computed from Easter).
#pragma once

#include <optional>
#include <string_view>

#include "calendar/calendar_types.h"

namespace qx {

// Writes the eleven names into rows 1 to 11.
void setHolidayNames(HolidayTable& table);

// The table of the year of clockDate (its last two characters), names, dates
// and weekdays, when that is one of 92 to 99; none for any other year.
std::optional<HolidayTable> holidayTableOf(std::string_view clockDate);

}  // namespace qx
