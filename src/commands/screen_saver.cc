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
#include "platform/box_chars.h"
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
  app.console.print(row, 64, 0, 7, clockBoxText(app.clock.time()));
}

void drawBanner(App& app, int r) {
  Console& con = app.console;
  const std::string bar(1, kVertical);
  con.print(r, 6, 11, 0, edges(true));
  con.print(r + 1, 6, 11, 0, bar);
  con.print(r + 1, 7, 0, 7, dateBoxText(app.clock.date()));
  con.print(r + 1, 17, 11, 0, bar + " " + bar);
  con.print(r + 1, 20, 0, 7, "   Press <");
  con.print(r + 1, 30, 16, 7, "F10");
  con.print(r + 1, 33, 0, 7, "> Key To Return to Zentap   ");
  con.print(r + 1, 61, 11, 0, bar + " " + bar);
  drawTime(app, r + 1);
  con.print(r + 1, 74, 11, 0, bar);
  con.print(r + 2, 6, 11, 0, edges(false));
}

void eraseBanner(App& app, int r) {
  for (int row = r; row < r + 3; ++row) app.console.print(row, 1, 0, 0, blanks(78));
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
  app.console.setColors(0, 0);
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
          return RedrawLevel::fullRedraw;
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
  keyClick(app.speaker);
  app.console.print(20, 28, 11, 0, "Screen Saver Status = ");
  app.state.saverOn = !app.state.saverOn;
  app.console.print(20, 50, 0, 7, app.state.saverOn ? " ON " : " OFF ");
  waitSeconds(app, 3);
  app.console.print(20, 28, 0, 0, blanks(30));
  app.console.setColors(0, 7);
  app.keyboard.discardPending();
  return RedrawLevel::waitOnly;
}

}  // namespace qx
