// Leaving the calendar screen. The shell hands the terminal to the command
// interpreter and puts the working location back afterwards, whatever the
// user did at the prompt; quitting gives the machine its home date back.
#include "commands/shell_and_quit.h"

#include <string>

#include "ui/draw.h"
#include "ui/notice.h"

namespace qx {
namespace {

constexpr std::string_view kBanner = "QX-Morlan Calendar - Thank you";
constexpr std::string_view kNoShellNotice = "The command interpreter could not be started";
// The line above the prompt: grey on blue, EXIT blinking yellow.
constexpr Style kShellHint{Color::lightGray, Color::blue};
constexpr Style kShellHintKey = blinking({Color::yellow, Color::blue});

void showNoShellNotice(App& app) {
  showTimedNotice(app.console, app.keyboard, app.speaker,
                  {.row = 20,
                   .column = centredColumn(static_cast<int>(kNoShellNotice.size())),
                   .text = {{kNoShellNotice, kHighlight}},
                   .seconds = 2});
}

}  // namespace

Resume runShell(App& app) {
  ShellRunner& shell = app.shell;
  Console& con = app.console;
  std::string location = shell.currentLocation();
  std::string drive = location.substr(0, 2);
  std::string directory = "CD " + (location.size() > 2 ? location.substr(2) : std::string("\\"));

  use(con, kShellHint);
  con.clear();
  put(con, 1, 1,
      {{"Type ", kShellHint},
       {"EXIT", kShellHintKey},
       {" to Return to QX-Morlan Calendar... ", kShellHint}});
  con.lineBreak();
  use(con, kPromptScreen);

  bool ok = shell.run("CD\\");
  if (ok) {
    ok = shell.runInteractive();
    // The prompt started at the root; the program goes on where it was.
    ok = shell.run(drive) && ok;
    ok = shell.run(directory) && ok;
  }
  if (!ok) showNoShellNotice(app);
  return RedrawLevel::fullRedraw;
}

Resume quitProgram(App& app) {
  Console& con = app.console;
  app.clock.setDate(app.state.homeDate);
  use(con, kPromptScreen);
  con.clear();
  use(con, kField);
  con.write(kBanner);
  con.lineBreak();
  use(con, kPromptScreen);
  con.write(" ");
  con.lineBreak();
  return RedrawLevel::programEnd;
}

}  // namespace qx
