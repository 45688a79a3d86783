// The user's facts the whole program shares: the title heading, the home
// date, the alarm, whether the jingle and the screen saver are on. What the
// main screen shows of them, and when, is the main screen's.
#pragma once

#include <string>
#include <string_view>

#include "calendar/calendar_types.h"

namespace qx {

// The one time alarm: its time as the indicator shows it and the seconds
// after midnight at which it falls due, always set and cleared together.
// 0 seconds means no alarm.
class Alarm {
 public:
  // From a time that starts "hh:mm" (a typed "hh:mm:ss", or an argument's
  // "hh:mm"): the seconds are dropped.
  void setFromTime(std::string_view time) {
    alarmTime_ = std::string(time.substr(0, 5)) + ":00";
    alarmSeconds_ = static_cast<float>(3600 * numericValue(time.substr(0, 2)) +
                                       60 * numericValue(time.substr(3, 2)));
  }
  void clear() {
    alarmTime_.clear();
    alarmSeconds_ = 0;
  }
  bool isSet() const { return alarmSeconds_ > 0; }
  // Whether it is set and the timer's seconds after midnight have reached
  // it; both in single precision, as the timer counts.
  bool isDueAt(float now) const { return isSet() && now >= alarmSeconds_; }

  const std::string& alarmTime() const { return alarmTime_; }  // "hh:mm:00", or empty
  float alarmSeconds() const { return alarmSeconds_; }

 private:
  std::string alarmTime_;
  float alarmSeconds_ = 0;
};

struct AppState {
  std::string titleHeading;  // code page 437, at most 40 characters
  int titleColumn = 41;
  bool settingsFileFound = false;
  ClockDate homeDate;
  bool jingleOn = true;
  bool saverOn = true;
  Alarm alarm;
};

}  // namespace qx
