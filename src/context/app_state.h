// The user's facts the whole program shares: the title heading, the home
// date, the alarm, whether the jingle and the screen saver are on. What the
// main screen shows of them, and when, is the main screen's.
#pragma once

#include <string>

#include "calendar/calendar_types.h"

namespace qx {

struct AppState {
  std::string titleHeading;  // code page 437, at most 40 characters
  int titleColumn = 41;
  bool settingsFileFound = false;
  ClockDate homeDate;
  bool jingleOn = true;
  bool saverOn = true;
  std::string alarmTime;   // "hh:mm:00", or empty
  float alarmSeconds = 0;  // seconds after midnight; 0 means no alarm
};

}  // namespace qx
