// The alarm as one value: set from a time, due at its minute as the timer
// counts, cleared whole.
#include "context/app_state.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qx {
namespace {

TEST(Alarm, SetFromATimeFallsDueAtItsMinuteAndClearsWhole) {
  struct Case {
    std::string_view time;
    std::string_view alarmTime;
    float alarmSeconds;
  } cases[] = {
      {"07:45:30", "07:45:00", 27900},  // a typed time: its seconds are dropped
      {"23:59", "23:59:00", 86340},     // an argument's hh:mm
      {"00:01*", "00:01:00", 60},       // the argument's star is no part of it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    Alarm alarm;
    alarm.setFromTime(c.time);
    EXPECT_EQ(alarm.alarmTime(), c.alarmTime);
    EXPECT_EQ(alarm.alarmSeconds(), c.alarmSeconds);
    // Compared in single precision: the float just below is not yet due.
    EXPECT_FALSE(alarm.isDueAt(std::nextafter(c.alarmSeconds, 0.0f)));
    EXPECT_TRUE(alarm.isDueAt(c.alarmSeconds));
    alarm.clear();
    EXPECT_EQ(alarm.alarmTime(), "");
    EXPECT_EQ(alarm.alarmSeconds(), 0);
    EXPECT_FALSE(alarm.isDueAt(86399));
  }
  // 0 seconds means no alarm, whatever the time.
  Alarm midnight;
  midnight.setFromTime("00:00");
  EXPECT_FALSE(midnight.isDueAt(0));
  EXPECT_FALSE(midnight.isDueAt(86399));
}

}  // namespace
}  // namespace qx
