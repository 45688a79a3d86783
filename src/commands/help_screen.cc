// The help screen takes the whole screen and keeps no state. While it waits,
// only its clock moves: the alarm and the idle time are not watched, and the
// key that closes it is taken here, never run as a command.
#include "commands/help_screen.h"

#include <cmath>
#include <string>

#include "platform/box_chars.h"

namespace qx {
namespace {

using namespace box;

// Wakes a little after the clock text has turned, so that it has when read.
constexpr double kWakeMargin = 0.002;

// A single-line box on three rows whose inside is `width` cells wide; the
// inside of the middle row is left as it is.
void drawSmallBox(Console& con, int left, int width) {
  con.print(2, left, 7, 0, edge(kTopLeft, kHorizontal, width, kTopRight));
  con.print(3, left, 7, 0, std::string(1, kVertical));
  con.print(3, left + width + 1, 7, 0, std::string(1, kVertical));
  con.print(4, left, 7, 0, edge(kBottomLeft, kHorizontal, width, kBottomRight));
}

void drawFrameAndBoxes(App& app) {
  Console& con = app.console;
  con.print(1, 1, 11, 0, edge(kDoubleTopLeft, kDoubleHorizontal, 76, kDoubleTopRight));
  for (int r = 2; r <= 23; ++r) con.print(r, 1, 11, 0, edge(kVertical, ' ', 76, kVertical));
  con.print(24, 1, 11, 0, edge(kDoubleBottomLeft, kDoubleHorizontal, 76, kDoubleBottomRight));
  drawSmallBox(con, 20, 38);
  drawSmallBox(con, 3, 10);
  drawSmallBox(con, 65, 10);
  con.print(3, 21, 0, 7, " QX-Morlan Tarlovinesque+ Help Screen ");
  con.print(3, 4, 0, 7, dateBoxText(app.clock.date()));
  con.print(3, 66, 0, 7, clockBoxText(app.clock.time()));
}

void drawLegend(Console& con) {
  con.print(5, 6, 11, 1, edge(kTopLeft, kHorizontal, 66, kTopRight));
  for (int r = 6; r <= 20; ++r) con.print(r, 6, 11, 1, edge(kVertical, ' ', 66, kVertical));
  con.print(21, 6, 11, 1, edge(kBottomLeft, kHorizontal, 66, kBottomRight));
  con.print(6, 27, 3, 0, " Tarlovinesque+ Key Legend ");
  for (const HelpEntry& e : HelpLegend) {
    int captionColumn = e.column + 1;
    int restColumn = captionColumn + static_cast<int>(e.caption.size());
    con.print(e.row, e.column, 11, 1, "<");
    con.print(e.row, captionColumn, 14, 1, e.caption);
    con.print(e.row, restColumn, 11, 1, "> ");
    con.print(e.row, restColumn + 2, 11, 1, e.description);
  }
}

void drawFooter(Console& con) {
  con.print(23, 10, 0, 7, " Press <");
  con.print(23, 18, 14, 7, "Any Key");
  con.print(23, 25, 0, 7, "> to Quit Help and Return to Calendar Screen ");
}

// Seconds until the shown time next changes: it rounds hundredths of 50 and
// more up, so it turns at every x.50 of the clock.
double untilClockTextTurns(Clock& clock) {
  double now = clock.secondsOfDay();
  double fraction = now - std::floor(now);
  return (fraction < 0.5 ? 0.5 - fraction : 1.5 - fraction) + kWakeMargin;
}

}  // namespace

Resume showHelp(App& app) {
  app.console.setColors(0, 0);
  app.console.clear();
  drawFrameAndBoxes(app);
  drawLegend(app.console);
  drawFooter(app.console);
  for (;;) {
    Key key = app.keyboard.poll(untilClockTextTurns(app.clock));
    app.console.print(3, 67, 0, 7, app.clock.time());
    if (!key.isNone()) break;
  }
  app.keyboard.discardPending();
  return RedrawLevel::fullRedraw;
}

}  // namespace qx
