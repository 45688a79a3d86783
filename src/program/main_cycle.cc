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
#include <span>

#include "commands/alarm.h"
#include "commands/date_search.h"
#include "commands/date_time.h"
#include "commands/greeting.h"
#include "commands/help_screen.h"
#include "commands/screen_saver.h"
#include "commands/shell_and_quit.h"
#include "commands/stepping.h"
#include "commands/title_edit.h"
#include "context/main_screen.h"
#include "platform/rounding.h"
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

using Command = Resume (*)(App&);

struct KeyCommand {
  std::uint8_t code;  // scan code of an extended key, or an upper-case character
  Command run;
  bool quiet;  // the pass after it is quiet
};

Resume priorMonth(App& app) { return stepMonth(app, -1); }
Resume nextMonth(App& app) { return stepMonth(app, +1); }
Resume priorYear(App& app) { return stepYear(app, -1); }
Resume nextYear(App& app) { return stepYear(app, +1); }

// Alt-letters that mean the same as their letter.
constexpr std::pair<std::uint8_t, char> kAltLetters[] = {
    {scan::kAltD, 'D'}, {scan::kAltT, 'T'}, {scan::kAltC, 'C'}, {scan::kAltX, 'X'},
    {scan::kAltJ, 'J'}, {scan::kAltA, 'A'}, {scan::kAltO, 'O'}, {scan::kAltS, 'S'}};

// The dispatch table, tested top to bottom: extended keys by scan code, then
// characters after upper-casing.
constexpr KeyCommand kExtendedCommands[] = {
    {scan::kCtrlF10, runShell, false},  {scan::kLeft, priorMonth, false},
    {scan::kRight, nextMonth, false},   {scan::kPgUp, priorYear, false},
    {scan::kPgDn, nextYear, false},     {scan::kCtrlF5, runTitleEdit, false},
    {scan::kAltF1, toggleSaver, false}, {scan::kF1, showHelp, false},
};
constexpr KeyCommand kCharacterCommands[] = {
    {ch::kEsc, quitProgram, false}, {'N', enterNewDate, false},     {'D', changeSystemDate, false},
    {'C', returnToHomeDate, false}, {'J', toggleJingle, false},     {'A', setAlarm, false},
    {'O', clearAlarm, false},       {'T', changeSystemTime, false}, {'S', runScreenSaver, true},
    {'X', runDateSearch, false},
};

// The second bindings of --alt-keys, for keys that desktops and consoles take
// before the program sees them: F1, Alt-F1, Ctrl-F5 and Ctrl-F10.
constexpr KeyCommand kSecondBindings[] = {
    {scan::kF2, showHelp, false},
    {scan::kF3, toggleSaver, false},
    {scan::kF5, runTitleEdit, false},
    {scan::kF9, runShell, false},
};

const KeyCommand* find(std::span<const KeyCommand> table, std::uint8_t code) {
  for (const KeyCommand& row : table) {
    if (row.code == code) return &row;
  }
  return nullptr;
}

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
  float alarm = app.state.alarmSeconds;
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
    screen.takeChanges(next);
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
    if (app.screen.dateTurned()) app.screen.followNewDate();
    // A key read on the poll where a timer falls due is dropped.
    if (isAlarmDue(app)) return ringAlarm(app);
    if (nowSeconds(app) >= idleStart + kIdleSeconds) {
      Resume r = runScreenSaver(app);
      r.quiet = true;
      return r;
    }
    if (!key.isNone()) return dispatchKey(app, key);
  }
}

Resume dispatchKey(App& app, Key key) {
  if (key.isExtended()) {
    for (const auto& [scanCode, letter] : kAltLetters) {
      if (key.code == scanCode) key = Key::character(static_cast<std::uint8_t>(letter));
    }
  }
  const KeyCommand* command = nullptr;
  if (key.isExtended()) {
    command = find(kExtendedCommands, key.code);
    if (command == nullptr && app.preferences.altKeys) command = find(kSecondBindings, key.code);
  } else if (key.isCharacter()) {
    std::uint8_t c = key.code;
    if (c >= 'a' && c <= 'z') c = static_cast<std::uint8_t>(c - 'a' + 'A');
    command = find(kCharacterCommands, c);
  }
  if (command == nullptr) {
    keyClick(app.speaker);
    return RedrawLevel::waitOnly;
  }
  Resume r = command->run(app);
  if (command->quiet) r.quiet = true;
  return r;
}

}  // namespace qx
