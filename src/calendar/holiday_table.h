// The eleven holidays of each year from 1992 to 1999, stored as text exactly
// as published with the calendar (Good Friday included as listed, not
// computed from Easter).
#pragma once

#include <string_view>

#include "calendar/calendar_types.h"

namespace qx {

// Writes the eleven names into rows 1 to 11.
void setHolidayNames(HolidayTable& table);

// Fills dates and weekdays of the year of clockDate (its last two characters)
// when that is one of 92 to 99, and sets holidayPanelTop to 7 in every case.
void fillHolidayTable(std::string_view clockDate, HolidayTable& table, int& holidayPanelTop);

}  // namespace qx
