#include "calendar/holiday_table.h"

namespace qx {

// Placeholders until the calendar engine lands.
void setHolidayNames(HolidayTable&) {}
void fillHolidayTable(std::string_view, HolidayTable&, int& holidayPanelTop) {
  holidayPanelTop = 7;
}

}  // namespace qx
