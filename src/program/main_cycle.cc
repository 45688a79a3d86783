// The main cycle: redraw from the resume point the last command named, wait
// for a key while the clock box runs and the alarm and idle timers are
// watched, then run the key's command in the foreground. Only this module acts
// on the Resume a command returns: the main screen draws what the command
// changed, the level says how much of the pass follows, and whether the next
// pass is quiet is the cycle's own business.
//
// The wait never spins: each poll sleeps until the next moment something can
// change on its own (the clock text, the alarm, the idle end), at most a
// second, and a key ends the sleep at once.
#include "program/main_cycle.h"

#include <algorithm>

#include "commands/alarm.h"
#include "commands/screen_saver.h"
#include "context/main_screen.h"
#include "platform/rounding.h"
#include "program/key_commands.h"
#include "ui/draw.h"
#include "ui/sounds.h"
#include "ui/waiting.h"

namespace qx {
namespace {

constexpr float kIdleSeconds = 120;
// Far enough into the day that the idle end (plus 120) can never be reached.
constexpr float kSaverOffIdleStart = 86390;
constexpr double kRecheckSeconds = 0.01;
constexpr double kSecondsPerDay = 86400;

// Seconds from now until the timer (ticks / 18.2065, in single precision)
// reaches `due`. It moves in whole ticks, so the moment is the first tick whose
// timer value compares at or above it, exactly as the checks compare.
double untilTimerReaches(float due, double now) {
  double tick = ceilOf(static_cast<double>(due) * kTicksPerSecond);
  while (static_cast<float>(tick / kTicksPerSecond) < due) ++tick;
  // Should the clock's own ticks lag a hair behind, look again soon rather
  // than at once.
  return std::max(tick / kTicksPerSecond - now, kRecheckSeconds);
}

// How long nothing on the screen or in the timers can change by itself.
double quietSpan(App& app, float idleStart) {
  double now = app.clock.secondsOfDay();
  double span = app.clock.untilTimeTextTurns();
  float alarm = app.state.alarm.alarmSeconds();
  // An alarm set for a time already past rings on this very poll; the ring
  // clears it, so this short poll comes once.
  if (alarm > 0 && nowSeconds(app) >= alarm) return kWakeMargin;
  if (alarm > 0) span = std::min(span, untilTimerReaches(alarm, now));
  // The date turns at midnight, and the screen follows it at once.
  span = std::min(span, std::max(kSecondsPerDay - now, kRecheckSeconds));
  float idleEnd = idleStart + kIdleSeconds;
  if (nowSeconds(app) < idleEnd) span = std::min(span, untilTimerReaches(idleEnd, now));
  return span + kWakeMargin;
}

}  // namespace

int runMainCycle(App& app) {
  MainScreen& screen = app.screen;
  Resume next = RedrawLevel::fullRedraw;
  // What the last resumes asked of the next pass: they hold until a pass
  // reaches the notices, however many resumes come in between.
  bool quiet = false;
  bool indicatorHidden = false;
  for (;;) {
    quiet = quiet || next.quiet;
    indicatorHidden = indicatorHidden || next.alarmIndicatorHidden;
    screen.takeChanges(next.changes);
    switch (next.level) {
      case RedrawLevel::fullRedraw:
        app.keyboard.discardPending();
        screen.drawFrame();
        screen.drawHintBox();
        [[fallthrough]];
      case RedrawLevel::panelAndGrid:
        screen.drawPass();
        if (screen.greetsInDecember(quiet)) {
          // The greeting draws the indicator and hint line itself; the
          // notices of this pass wait for a later one.
          screen.playGreeting(indicatorHidden);
          quiet = indicatorHidden = false;
          next = waitForKey(app);
          break;
        }
        [[fallthrough]];
      case RedrawLevel::noticesOnly:
        quiet = false;
        screen.drawStatusNotices(indicatorHidden);
        indicatorHidden = false;
        [[fallthrough]];
      case RedrawLevel::waitOnly:
        next = waitForKey(app);
        break;
      case RedrawLevel::programEnd:
        return 0;
    }
  }
}

Resume waitForKey(App& app) {
  const float idleStart = app.state.saverOn ? nowSeconds(app) : kSaverOffIdleStart;
  for (;;) {
    Key key = app.keyboard.poll(quietSpan(app, idleStart));
    app.screen.drawClockBox();
    // A clock put back into the calendar's years says so at once; like a
    // timer that falls due, it drops a key read on this very poll.
    if (app.screen.dateTurned() && app.screen.followNewDate()) return RedrawLevel::noticesOnly;
    // A key read on the poll where a timer falls due is dropped.
    if (isAlarmDue(app)) return ringAlarm(app);
    if (nowSeconds(app) >= idleStart + kIdleSeconds) return runScreenSaver(app);
    if (!key.isNone()) return dispatchKey(app, key);
  }
}

Resume dispatchKey(App& app, Key key) {
  const KeyCommand* command = commandForKey(key, app.preferences.altKeys);
  if (command == nullptr) {
    keyClick(app.speaker);
    return RedrawLevel::waitOnly;
  }
  return command->run(app);
}

}  // namespace qx
