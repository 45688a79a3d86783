// The December greeting. It takes the place of the status notices on every
// pass in December that is not a quiet one: the alarm indicator is drawn as
// usual, and with the tune on, "Season's Greetings" stands on the hint line
// while the tune plays in the foreground, followed by how to switch it off.
// The holiday and clock-reset notices are left pending for a later pass.
#include "commands/greeting.h"

#include <string>

#include "context/main_screen.h"
#include "ui/draw.h"
#include "ui/notice.h"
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
  showTimedNotice(
      con, app.keyboard, app.speaker,
      {.row = kNoticeRow,
       .column = 24,
       .text = {{"Press <", kNotice}, {"Alt-J", kHighlight}, {"> to Deactivate JBells", kNotice}},
       .seconds = kOffHintSeconds,
       .tones = {kClickTone}});
}

}  // namespace

Resume playGreeting(App& app) {
  drawAlarmIndicator(app);
  if (app.state.jingleOn) playTune(app);
  drawHintLine(app);
  return RedrawLevel::waitOnly;
}

Resume toggleJingle(App& app) {
  app.state.jingleOn = !app.state.jingleOn;
  showToggleState(app.console, app.keyboard, app.speaker,
                  {.row = kNoticeRow,
                   .column = 28,
                   .label = "Jingle Toggle Status: ",
                   .on = app.state.jingleOn,
                   .stateStyle = kFieldAccent,
                   .seconds = kToggleStatusSeconds,
                   .blankAfter = 1});
  return RedrawLevel::panelAndGrid;
}

}  // namespace qx
