// Leaving the calendar screen. The shell hands the terminal to the command
// interpreter and puts the working location back afterwards, whatever the
// user did at the prompt; quitting gives the machine its home date back.
#include "commands/shell_and_quit.h"

#include <string>

namespace qx {
namespace {

constexpr std::string_view kBanner = "QX-Morlan Calendar - Thank you";
constexpr std::string_view kNoShellNotice = "The command interpreter could not be started";

void showNoShellNotice(App& app) {
  int column = (82 - static_cast<int>(kNoShellNotice.size())) / 2;
  app.console.print(20, column, 14, 0, kNoShellNotice);
  waitSeconds(app, 2);
  app.console.print(20, column, 0, 0, blanks(static_cast<int>(kNoShellNotice.size())));
  app.console.setColors(0, 7);
}

}  // namespace

Resume runShell(App& app) {
  ShellRunner& shell = app.shell;
  Console& con = app.console;
  std::string location = shell.currentLocation();
  std::string drive = location.substr(0, 2);
  std::string directory = "CD " + (location.size() > 2 ? location.substr(2) : std::string("\\"));

  con.setColors(7, 1);
  con.clear();
  con.print(1, 1, 7, 1, "Type ");
  con.print(1, 6, 30, 1, "EXIT");
  con.print(1, 10, 7, 1, " to Return to QX-Morlan Calendar... ");
  con.lineBreak();
  con.setColors(15, 1);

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
  con.setColors(15, 1);
  con.clear();
  if (app.settingsFile) {
    app.settingsFile->close();
    app.settingsFile.reset();
  }
  con.setColors(0, 7);
  con.write(kBanner);
  con.lineBreak();
  con.setColors(15, 1);
  con.write(" ");
  con.lineBreak();
  return RedrawLevel::programEnd;
}

}  // namespace qx
