// The help screen takes the whole screen and keeps no state. While it waits,
// only its clock moves: the alarm and the idle time are not watched, and the
// key that closes it is taken here, never run as a command.
#include "commands/help_screen.h"

#include <string>

#include "context/main_screen.h"
#include "platform/box_chars.h"
#include "ui/draw.h"
#include "ui/waiting.h"

namespace qx {
namespace {

using namespace box;

// The key legend: light cyan on blue, the key names yellow, its title cyan
// on black.
constexpr Style kLegend{Color::lightCyan, Color::blue}, kLegendKey{Color::yellow, Color::blue};
constexpr Style kLegendTitle{Color::cyan, Color::black};

// A box on rows 2 to 4 whose inside is `width` cells wide.
void drawSmallBox(Console& con, int left, int width) {
  drawBox(con, 2, left, width, 3, kPlain, BoxInside::kept);
}

// Returns the date its date box shows.
std::string drawFrameAndBoxes(App& app) {
  Console& con = app.console;
  put(con, 1, 1, kFrame, edge(kDoubleTopLeft, kDoubleHorizontal, 76, kDoubleTopRight));
  for (int r = 2; r <= 23; ++r) put(con, r, 1, kFrame, edge(kVertical, ' ', 76, kVertical));
  put(con, 24, 1, kFrame, edge(kDoubleBottomLeft, kDoubleHorizontal, 76, kDoubleBottomRight));
  drawSmallBox(con, 20, 38);
  drawSmallBox(con, 3, 10);
  drawSmallBox(con, 65, 10);
  put(con, 3, 21, kField, " QX-Morlan Tarlovinesque+ Help Screen ");
  std::string date = app.clock.date();
  put(con, 3, 4, kField, dateBoxText(date));
  put(con, 3, 66, kField, clockBoxText(app.clock.time()));
  return date;
}

void drawLegend(Console& con) {
  drawBox(con, 5, 6, 66, 17, kLegend, BoxInside::blanked);
  put(con, 6, 27, kLegendTitle, " Tarlovinesque+ Key Legend ");
  for (const HelpEntry& e : HelpLegend) {
    put(con, e.row, e.column,
        {{"<", kLegend}, {e.caption, kLegendKey}, {"> ", kLegend}, {e.description, kLegend}});
  }
}

void drawFooter(Console& con) {
  put(con, 23, 10,
      {{" Press <", kField},
       {"Any Key", kFieldKey},
       {"> to Quit Help and Return to Calendar Screen ", kField}});
}

}  // namespace

Resume showHelp(App& app) {
  use(app.console, kErased);
  app.console.clear();
  std::string shownDate = drawFrameAndBoxes(app);
  drawLegend(app.console);
  drawFooter(app.console);
  waitForAnyKey(app.keyboard, app.clock, [&] {
    put(app.console, 3, 67, kField, app.clock.time());
    // The date box follows midnight as the clock does.
    if (std::string date = app.clock.date(); date != shownDate) {
      date = app.screen.inCalendarYears(date);
      shownDate = date;
      put(app.console, 3, 4, kField, dateBoxText(date));
    }
  });
  app.keyboard.discardPending();
  return RedrawLevel::fullRedraw;
}

}  // namespace qx
