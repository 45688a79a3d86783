// The December greeting. It takes the place of the status notices on every
// pass in December that is not a quiet one: the alarm indicator is drawn as
// usual, and with the tune on, "Season's Greetings" stands on the hint line
// while the tune plays in the foreground, followed by how to switch it off.
// The holiday and clock-reset notices are left pending for a later pass.
#include "commands/greeting.h"

#include <string>

#include "context/main_screen.h"
#include "ui/sounds.h"

namespace qx {
namespace {

constexpr int kHintRow = 22, kNoticeRow = 20;
constexpr double kOffHintSeconds = 3, kToggleStatusSeconds = 2;

void playTune(App& app) {
  app.console.print(kHintRow, 18, 0, 7, blanks(45));
  app.console.print(kHintRow, 32, 4, 7, "Season's Greetings");
  for (std::string_view part : GreetingTune) app.music.play(part);
  keyClick(app.speaker);
  app.console.print(kNoticeRow, 24, 11, 0, "Press <");
  app.console.print(kNoticeRow, 31, 14, 0, "Alt-J");
  app.console.print(kNoticeRow, 36, 11, 0, "> to Deactivate JBells");
  waitSeconds(app, kOffHintSeconds);
  app.console.print(kNoticeRow, 24, 0, 0, blanks(34));
  app.console.setColors(0, 7);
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
  app.console.print(kNoticeRow, 28, 11, 0, "Jingle Toggle Status: ");
  app.console.print(kNoticeRow, 50, 4, 7, on ? " ON " : " OFF ");
  waitSeconds(app, kToggleStatusSeconds);
  app.console.print(kNoticeRow, 28, 0, 0, blanks(28));
  app.console.setColors(0, 7);
  return RedrawLevel::panelAndGrid;
}

}  // namespace qx
