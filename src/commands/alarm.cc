// The one time alarm. It keeps minutes only and is one-shot: ringing or O
// removes it, and 0 seconds means no alarm, which is why 00:00 is refused by
// the field and ignored as an argument: it would stand as set and never ring.
// The wait loop and the screen saver watch it through isAlarmDue; while it
// rings, the clock box keeps running and the chime comes back every 15
// seconds until a key, which only stops the ringing and runs no command.
#include "commands/alarm.h"

#include <algorithm>
#include <string>

#include "context/main_screen.h"
#include "ui/draw.h"
#include "ui/masked_entry.h"
#include "ui/notice.h"
#include "ui/sounds.h"
#include "ui/waiting.h"

namespace qx {
namespace {

constexpr float kChimeRepeatSeconds = 15;
constexpr float kSecondsPerDay = 86400;

// Seconds the timer has moved on from `since`. The timer restarts at 0 at
// midnight; without the wrap a ringing that ran past midnight would never
// chime again.
float timerSince(float now, float since) {
  float elapsed = now - since;
  return elapsed < 0 ? elapsed + kSecondsPerDay : elapsed;
}

// How long the ringing can sleep: until the clock text turns or the chime is
// due, whichever comes first.
double quietSpan(App& app, float chimeStart) {
  double span = app.clock.untilTimeTextTurns();
  double untilChime = kChimeRepeatSeconds - timerSince(nowSeconds(app), chimeStart);
  span = std::min(span, untilChime + 1.0 / kTicksPerSecond);
  return std::max(span, 0.0) + kWakeMargin;
}

}  // namespace

Resume setAlarm(App& app) {
  if (auto time = readTime(app.fieldDevices(), TimeFieldPurpose::alarmTime)) {
    app.state.alarm.setFromTime(*time);
  }
  // Shown after a cancel too: the old alarm may still be set.
  showTimedNotice(
      app.console, app.keyboard, app.speaker,
      {.row = 20,
       .column = 24,
       .text = {{"Press <", kNotice}, {"Alt-O", kHighlight}, {"> to Deactivate Alarm", kNotice}},
       .seconds = 2,
       .tones = {kClickTone},
       .blankAfter = 1});
  return Resume::quietly(RedrawLevel::panelAndGrid);
}

// The timer is read for a set alarm only.
bool isAlarmDue(App& app) {
  const Alarm& alarm = app.state.alarm;
  return alarm.isSet() && alarm.isDueAt(nowSeconds(app));
}

Resume ringAlarm(App& app) {
  Alarm& alarm = app.state.alarm;
  Console& con = app.console;
  alarmChime(app.speaker);
  erase(con, kHintLine);
  put(con, 22, 26, kHighlight, "Time Alarm Set for: ");
  put(con, 22, 46, kFieldAccent, " " + alarm.alarmTime() + " ");
  Span hint = put(con, 20, 21, kPlain, "Press <Any Key> to Turn Time Alarm Off..");
  app.screen.eraseAlarmIndicator();
  use(con, kField);

  float chimeStart = nowSeconds(app);
  for (;;) {
    Key key = app.keyboard.poll(quietSpan(app, chimeStart));
    if (timerSince(nowSeconds(app), chimeStart) >= kChimeRepeatSeconds) {
      alarmChime(app.speaker);
      chimeStart = nowSeconds(app);
    }
    // The key only stops the ringing; it is not a command.
    if (!key.isNone()) break;
    app.screen.drawClockBox(MainScreen::ClockCells::digitsOnly);
    // The ring stands on the main screen, whose date follows midnight.
    if (app.screen.dateTurned()) app.screen.followNewDate();
  }

  erase(con, hint.widened(0, 1));
  alarm.clear();
  return RedrawLevel::noticesOnly;
}

Resume clearAlarm(App& app) {
  Alarm& alarm = app.state.alarm;
  keyClick(app.speaker);
  if (!alarm.isSet()) return RedrawLevel::waitOnly;
  alarm.clear();
  app.screen.eraseAlarmIndicator();
  showTimedNotice(app.console, app.keyboard, app.speaker,
                  {.row = 20,
                   .column = 26,
                   .text = {{"Morlan Time Alarm Deactivated!", kNotice}},
                   .seconds = 2,
                   .blankAfter = 1});
  return RedrawLevel::waitOnly;
}

}  // namespace qx
