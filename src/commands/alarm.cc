// The one time alarm. It keeps minutes only and is one-shot: ringing or O
// removes it, and 0 seconds means no alarm, which is why an alarm typed as
// 00:00 shows its indicator but never rings. The wait loop and the screen
// saver watch it through isAlarmDue; while it rings, the clock box keeps
// running and the chime comes back every 15 seconds until a key, which only
// stops the ringing and runs no command.
#include "commands/alarm.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ui/masked_entry.h"
#include "ui/sounds.h"

namespace qx {
namespace {

constexpr float kChimeRepeatSeconds = 15;
constexpr float kSecondsPerDay = 86400;
// Wakes a little after a moment falls due, so that it has when we look.
constexpr double kWakeMargin = 0.002;

void clearIndicator(App& app) { app.console.print(2, 65, 0, 0, blanks(12)); }

// Seconds the timer has moved on from `since`. The timer restarts at 0 at
// midnight; without the wrap a ringing that ran past midnight would never
// chime again.
float timerSince(float now, float since) {
  float elapsed = now - since;
  return elapsed < 0 ? elapsed + kSecondsPerDay : elapsed;
}

// How long the ringing can sleep: until the clock text turns (it rounds at
// x.50 seconds) or the chime is due, whichever comes first.
double quietSpan(App& app, float chimeStart) {
  double now = app.clock.secondsOfDay();
  double fraction = now - std::floor(now);
  double span = fraction < 0.5 ? 0.5 - fraction : 1.5 - fraction;
  double untilChime = kChimeRepeatSeconds - timerSince(nowSeconds(app), chimeStart);
  span = std::min(span, untilChime + 1.0 / kTicksPerSecond);
  return std::max(span, 0.0) + kWakeMargin;
}

}  // namespace

Resume setAlarm(App& app) {
  if (auto time = readTime(app.fieldDevices(), TimeFieldPurpose::alarmTime)) armAlarm(app, *time);
  keyClick(app.speaker);
  Console& con = app.console;
  // Shown after a cancel too: the old alarm may still be set.
  con.print(20, 24, 11, 0, "Press <");
  con.print(20, 31, 14, 0, "Alt-O");
  con.print(20, 36, 11, 0, "> to Deactivate Alarm");
  waitSeconds(app, 2);
  con.print(20, 24, 0, 0, blanks(34));
  con.setColors(0, 7);
  return Resume::quietly(RedrawLevel::panelAndGrid);
}

void armAlarm(App& app, std::string_view time) {
  AppState& st = app.state;
  st.alarmTime = std::string(time.substr(0, 6)) + "00";
  st.alarmSeconds = static_cast<float>(60 * numericValue(st.alarmTime.substr(3, 2)) +
                                       3600 * numericValue(st.alarmTime.substr(0, 2)));
}

bool isAlarmDue(App& app) {
  return app.state.alarmSeconds > 0 && nowSeconds(app) >= app.state.alarmSeconds;
}

Resume ringAlarm(App& app) {
  AppState& st = app.state;
  Console& con = app.console;
  alarmChime(app.speaker);
  con.print(22, 18, 0, 0, blanks(45));
  con.print(22, 26, 14, 0, "Time Alarm Set for: ");
  con.print(22, 46, 4, 7, " " + st.alarmTime + " ");
  con.print(20, 21, 7, 0, "Press <Any Key> to Turn Time Alarm Off..");
  clearIndicator(app);
  con.setColors(0, 7);

  float chimeStart = nowSeconds(app);
  for (;;) {
    Key key = app.keyboard.poll(quietSpan(app, chimeStart));
    if (timerSince(nowSeconds(app), chimeStart) >= kChimeRepeatSeconds) {
      alarmChime(app.speaker);
      chimeStart = nowSeconds(app);
    }
    // The key only stops the ringing; it is not a command.
    if (!key.isNone()) break;
    con.print(4, 67, 0, 7, app.clock.time());
  }

  con.print(20, 21, 0, 0, blanks(41));
  st.alarmSeconds = 0;
  st.alarmTime.clear();
  return RedrawLevel::noticesOnly;
}

Resume clearAlarm(App& app) {
  AppState& st = app.state;
  keyClick(app.speaker);
  if (st.alarmSeconds == 0) return RedrawLevel::waitOnly;
  st.alarmSeconds = 0;
  st.alarmTime.clear();
  clearIndicator(app);
  app.console.print(20, 26, 11, 0, "Morlan Time Alarm Deactivated!");
  waitSeconds(app, 2);
  app.console.print(20, 26, 0, 0, blanks(31));
  app.console.setColors(0, 7);
  return RedrawLevel::waitOnly;
}

}  // namespace qx
