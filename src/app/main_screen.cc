#include "app/main_screen.h"

#include "features/sounds.h"

namespace qx {

// Placeholders until this module lands: every command refuses.
void drawFrame(App& app) {
  app.console.setColors(11, 0);
  app.console.clear();
}
void drawHintBox(App&) {}
void preparePass(App&) {}
void drawHolidayPanel(App&) {}
void drawMonthGrid(App& app) { app.state.searchMode = false; }
void drawHintLine(App&) {}
void drawAlarmIndicator(App& app) { app.state.alarmIndicatorSuppressed = false; }
void drawStatusNotices(App&) {}
void drawDateBox(App&) {}

}  // namespace qx
