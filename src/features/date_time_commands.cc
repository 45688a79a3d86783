#include "features/date_time_commands.h"

#include "features/sounds.h"

namespace qx {

// Placeholders until this module lands: every command refuses.
RedrawLevel enterNewDate(App& app) {
  keyClick(app.speaker);
  return RedrawLevel::waitOnly;
}
RedrawLevel changeSystemDate(App& app) {
  keyClick(app.speaker);
  return RedrawLevel::waitOnly;
}
RedrawLevel changeSystemTime(App& app) {
  keyClick(app.speaker);
  return RedrawLevel::waitOnly;
}

}  // namespace qx
