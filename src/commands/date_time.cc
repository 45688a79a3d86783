// The commands that write the clock through the masked fields. The clock is
// the calendar's cursor, so a new date also moves the calendar to its month;
// D differs from N only in making the typed date the home date that C and
// quitting return to, which readDate does while it validates.
#include "commands/date_time.h"

#include "context/main_screen.h"
#include "ui/masked_entry.h"

namespace qx {
namespace {

RedrawLevel takeNewDate(App& app) {
  app.console.print(22, 18, 0, 0, blanks(45));
  readDate(app);
  // The field's values are always in range, so the clock takes them.
  app.clock.setDate(app.state.enteredDate);
  drawDateBox(app);
  refillHolidayTable(app);
  drawHintBox(app);
  return RedrawLevel::panelAndGrid;
}

}  // namespace

RedrawLevel enterNewDate(App& app) { return takeNewDate(app); }

RedrawLevel changeSystemDate(App& app) {
  app.state.changeDateMode = true;
  return takeNewDate(app);
}

RedrawLevel changeSystemTime(App& app) {
  app.state.alarmEntryMode = false;
  readTime(app);
  app.state.greetingSuppressed = true;
  return RedrawLevel::panelAndGrid;
}

}  // namespace qx
