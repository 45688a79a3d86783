#include "features/alarm.h"

#include "features/sounds.h"

namespace qx {

// Placeholders until this module lands: every command refuses.
RedrawLevel setAlarm(App& app) {
  keyClick(app.speaker);
  return RedrawLevel::waitOnly;
}
void armAlarm(App&, std::string_view) {}
bool isAlarmDue(App&) { return false; }
RedrawLevel ringAlarm(App&) { return RedrawLevel::noticesOnly; }
RedrawLevel clearAlarm(App& app) {
  keyClick(app.speaker);
  return RedrawLevel::waitOnly;
}

}  // namespace qx
