/*
 * Fills the context's holiday table from the date on the clock.
 */
#include "context/app.h"

#include "calendar/holiday_table.h"

namespace qx {

void refillHolidayTable(App& app) {
  fillHolidayTable(app.clock.date(), app.calendar.holidays, app.calendar.holidayPanelTop);
}

}  // namespace qx
