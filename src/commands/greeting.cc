// The December greeting. It takes the place of the status notices on every
// pass in December that is not a quiet one: the alarm indicator is drawn as
// usual, and with the tune on, "Season's Greetings" stands on the hint line
// while the tune plays in the foreground, followed by how to switch it off.
// The holiday and clock-reset notices are left pending for a later pass.
#include "commands/greeting.h"

#include <string>

#include "context/main_screen.h"
#include "ui/draw.h"
#include "ui/sounds.h"

namespace qx {
namespace {

constexpr int kNoticeRow = 20;
constexpr double kOffHintSeconds = 3, kToggleStatusSeconds = 2;

void playTune(App& app) {
  Console& con = app.console;
  fill(con, kHintLine, kField);
  put(con, kHintLine.row, 32, kFieldAccent, "Season's Greetings");
  for (std::string_view part : GreetingTune) app.music.play(part);
  keyClick(app.speaker);
  Span hint =
      put(con, kNoticeRow, 24,
          {{"Press <", kNotice}, {"Alt-J", kHighlight}, {"> to Deactivate JBells", kNotice}});
  waitSeconds(app, kOffHintSeconds);
  erase(con, hint);
  use(con, kField);
}

}  // namespace

Resume playGreeting(App& app) {
  drawAlarmIndicator(app);
  if (app.state.jingleOn) playTune(app);
  drawHintLine(app);
  return RedrawLevel::waitOnly;
}

Resume toggleJingle(App& app) {
  keyClick(app.speaker);
  bool on = app.state.jingleOn = !app.state.jingleOn;
  put(app.console, kNoticeRow, 28, kNotice, "Jingle Toggle Status: ");
  put(app.console, kNoticeRow, 50, kFieldAccent, on ? " ON " : " OFF ");
  waitSeconds(app, kToggleStatusSeconds);
  // The label, the wider state and one cell more, whichever state it was.
  erase(app.console, {kNoticeRow, 28, 28});
  use(app.console, kField);
  return RedrawLevel::panelAndGrid;
}

}  // namespace qx
