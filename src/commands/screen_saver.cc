// The screen saver: on a black screen a banner of three boxes (date, how to
// return, time) walks down in steps of three rows, two seconds a step, until
// F10 ends it (or Esc, with the second key bindings). The key is caught by
// the keyboard's trap rather than read as a key, so it ends the saver also in
// the middle of a wait; every other key is left in the buffer for the full
// redraw to drop. A due alarm ends it too, so that the wait loop can ring it
// on the redrawn screen.
#include "commands/screen_saver.h"

#include <string>

#include "commands/alarm.h"
#include "context/main_screen.h"
#include "platform/box_chars.h"
#include "ui/draw.h"
#include "ui/notice.h"
#include "ui/sounds.h"

namespace qx {
namespace {

using namespace box;

constexpr int kFirstRow = 2, kLastRow = 24, kRowStep = 3;

// Top or bottom edges of the three boxes, columns 6 to 74.
std::string edges(bool top) {
  std::string small = top ? edge(kTopLeft, kHorizontal, 10, kTopRight)
                          : edge(kBottomLeft, kHorizontal, 10, kBottomRight);
  std::string wide = top ? edge(kDoubleTopLeft, kDoubleHorizontal, 41, kDoubleTopRight)
                         : edge(kDoubleBottomLeft, kDoubleHorizontal, 41, kDoubleBottomRight);
  return small + " " + wide + " " + small;
}

void drawTime(App& app, int row) {
  put(app.console, row, 64, kField, clockBoxText(app.clock.time()));
}

void drawBanner(App& app, int r) {
  Console& con = app.console;
  const std::string bar(1, kVertical);
  put(con, r, 6, kFrame, edges(true));
  put(con, r + 1, 6, kFrame, bar);
  put(con, r + 1, 7, kField, dateBoxText(app.screen.inCalendarYears(app.clock.date())));
  put(con, r + 1, 17, kFrame, bar + " " + bar);
  put(con, r + 1, 20,
      {{"   Press <", kField}, {"F10", kAlert}, {"> Key To Return to Zentap   ", kField}});
  put(con, r + 1, 61, kFrame, bar + " " + bar);
  drawTime(app, r + 1);
  put(con, r + 1, 74, kFrame, bar);
  put(con, r + 2, 6, kFrame, edges(false));
}

void eraseBanner(App& app, int r) {
  for (int row = r; row < r + 3; ++row) erase(app.console, {row, 1, 78});
}

// Disarms the trap however the saver is left.
class F10Trap {
 public:
  F10Trap(Keyboard& keyboard, bool escapeToo) : keyboard_(keyboard) {
    keyboard_.armF10Trap(escapeToo);
  }
  ~F10Trap() { keyboard_.disarmF10Trap(); }
  F10Trap(const F10Trap&) = delete;
  F10Trap& operator=(const F10Trap&) = delete;

 private:
  Keyboard& keyboard_;
};

enum class StepEnd { goOn, trapFired, alarmDue };

// One step of the walk.
StepEnd step(App& app, int r) {
  if (isAlarmDue(app)) return StepEnd::alarmDue;
  drawBanner(app, r);
  if (!waitSeconds(app, 1)) return StepEnd::trapFired;
  drawTime(app, r + 1);
  if (!waitSeconds(app, 1)) return StepEnd::trapFired;
  eraseBanner(app, r);
  return StepEnd::goOn;
}

}  // namespace

Resume runScreenSaver(App& app) {
  use(app.console, kErased);
  app.console.clear();
  // Where F10 is taken by the terminal, Esc is the way out; the banner still
  // names F10, as the help screen names the first keys only.
  F10Trap trap(app.keyboard, app.preferences.altKeys);
  for (;;) {
    for (int r = kFirstRow; r <= kLastRow; r += kRowStep) {
      switch (step(app, r)) {
        case StepEnd::goOn:
          break;
        case StepEnd::trapFired:
          // The main screen comes back without the greeting, whether S or
          // the idle time started the saver.
          return Resume::quietly(RedrawLevel::fullRedraw);
        case StepEnd::alarmDue: {
          // The main screen comes back for the alarm to ring on, without the
          // greeting and without the indicator of the alarm now ringing.
          Resume r = Resume::quietly(RedrawLevel::fullRedraw);
          r.alarmIndicatorHidden = true;
          return r;
        }
      }
    }
  }
}

Resume toggleSaver(App& app) {
  app.state.saverOn = !app.state.saverOn;
  showToggleState(app.console, app.keyboard, app.speaker,
                  {.row = 20,
                   .column = 28,
                   .label = "Screen Saver Status = ",
                   .on = app.state.saverOn,
                   .stateStyle = kField,
                   .seconds = 3,
                   .blankAfter = 3});
  app.keyboard.discardPending();
  return RedrawLevel::waitOnly;
}

}  // namespace qx
