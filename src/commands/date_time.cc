// The commands that write the clock through the masked fields. The clock is
// the calendar's cursor, so a new date also moves the calendar to its month;
// D differs from N only in making the typed date the home date that C and
// quitting return to.
#include "commands/date_time.h"

#include "context/main_screen.h"
#include "ui/masked_entry.h"

namespace qx {
namespace {

DateText readNewDate(App& app) {
  erase(app.console, kHintLine);
  return readDate(app.fieldDevices());
}

// The field's values are always in range, so the clock takes them; the
// field covered the hint box, which the main screen draws again.
Resume showNewDate(App& app, const DateText& date, Resume resume) {
  app.clock.setDate(date);
  resume = resume.withNewDate();
  resume.changes.hintBoxSpoilt = true;
  return resume;
}

}  // namespace

Resume enterNewDate(App& app) {
  return showNewDate(app, readNewDate(app), RedrawLevel::panelAndGrid);
}

Resume changeSystemDate(App& app) {
  DateText date = readNewDate(app);
  // In the clock's own "mm-dd-19yy" form, so that C compares it equal to the
  // clock right away.
  app.state.homeDate = date.substr(0, 6) + "19" + date.substr(6, 2);
  return showNewDate(app, date, Resume::quietly(RedrawLevel::panelAndGrid));
}

Resume changeSystemTime(App& app) {
  if (auto time = readTime(app.fieldDevices(), TimeFieldPurpose::clockTime)) {
    app.clock.setTime(*time);
  }
  return Resume::quietly(RedrawLevel::panelAndGrid);
}

}  // namespace qx
