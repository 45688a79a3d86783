// The J command: the December greeting's jingle on or off. The greeting itself
// is a step of the main screen's pass.
#include "commands/jingle.h"

#include "ui/colors.h"
#include "ui/notice.h"

namespace qx {
namespace {

constexpr int kNoticeRow = 20;
constexpr double kToggleStatusSeconds = 2;

}  // namespace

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
