// The command shell and quitting, through Ctrl-F10 and Esc.
#include "commands/shell_and_quit.h"

#include <gtest/gtest.h>

#include "testkit/golden_screen.h"
#include "testkit/scenario.h"
#include "testkit/screen_check.h"

namespace qx {
namespace {

using enum Color;

TEST(Shell, RunsFromTheRootAndRestoresTheLocation) {
  // "D:\" is three characters long, so its directory part is the lone backslash; runShell's own
  // fallback serves only a bare drive.
  struct Case {
    std::string_view location;
    std::string_view driveCommand, directoryCommand;
  } cases[] = {
      {"C:\\WORK", "C:", "CD \\WORK"},
      {"D:\\", "D:", "CD \\"},
      {"C:\\WORK\\1993\\TAXES", "C:", "CD \\WORK\\1993\\TAXES"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.location));
    Scenario s("1993-06-15 10:00:00");
    s.hp.shell.location = std::string(c.location);
    std::string promptLocation;
    // The hook runs inside runInteractive, after "CD\" and before the restoring commands, so its
    // own two commands land in the middle of the log.
    s.hp.shell.atPrompt = [&](HeadlessShellRunner& sh) {
      promptLocation = sh.location;
      // The user wanders off at the prompt.
      sh.run("E:");
      sh.run("CD \\GAMES");
    };
    s.keys("<Ctrl-F10>");
    s.run();
    std::string root = std::string(c.location.substr(0, 2)) + "\\";
    EXPECT_EQ(promptLocation, root);
    // The drive command has to come first: "CD \WORK" names no drive, so with E: current it would
    // not lead back to C:.
    EXPECT_EQ(s.hp.shell.location, c.location);
    std::vector<std::string> expected = {"CD\\",
                                         "<interactive>",
                                         "E:",
                                         "CD \\GAMES",
                                         std::string(c.driveCommand),
                                         std::string(c.directoryCommand)};
    EXPECT_EQ(s.hp.shell.ran, expected);
  }
}

TEST(Shell, ShowsItsBannerAndComesBackToAFullRedraw) {
  Scenario s("1993-06-15 10:00:00");
  // A copy is kept because the full redraw on return paints over the shell's screen.
  Console atPrompt;
  s.hp.shell.atPrompt = [&](HeadlessShellRunner&) { atPrompt = s.hp.console; };
  // Stepping to July first shows that the shell leaves the clock alone: the calendar must come
  // back at July, not at the June it started with.
  s.keys("<Right><Ctrl-F10>");
  s.run();
  // The banner on the first row of a screen cleared to blue; the shell's
  // prompt comes on the second, in white.
  EXPECT_TRUE(matchesGolden(atPrompt, "shell-banner"));
  EXPECT_EQ(atPrompt.row(), 2);
  EXPECT_EQ(atPrompt.column(), 1);
  EXPECT_EQ(atPrompt.foreground(), 15);
  EXPECT_EQ(atPrompt.background(), 1);
  // Back on the calendar, still at the stepped month.
  EXPECT_TRUE(screenHas(s.hp.console, 1, 28, " QX-Morlan Tarlovinesque+ ", {black, lightGray}));
  EXPECT_TRUE(screenHas(s.hp.console, 8, 56, " July 1993 ", {black, lightGray}));
  EXPECT_EQ(s.hp.clock.date(), "07-15-1993");
}

TEST(Shell, ThatCannotStartLeavesANoticeAndTheCalendarGoesOn) {
  Scenario w("1993-06-15 10:00:00");
  w.hp.shell.startFails = true;
  w.keys("<Ctrl-F10>");
  // Typed while the notice stands; the full redraw drops it.
  w.keysDuringWait("<PgDn>");
  w.keys("<Right>");
  w.run();
  ASSERT_EQ(w.waits.size(), 1u);
  EXPECT_EQ(w.waits[0].seconds, 2);
  EXPECT_NE(rowText(w.waits[0].screen, 20).find("could not be started"), std::string::npos);
  EXPECT_TRUE(screenHas(w.hp.console, 20, 2, blanks(77), Background{black}));
  EXPECT_TRUE(screenHas(w.hp.console, 1, 28, " QX-Morlan Tarlovinesque+ ", {black, lightGray}));
  // Only the Right step counts, June to July; had the PgDn been kept as well, the year would read
  // 1994.
  EXPECT_EQ(w.hp.clock.date(), "07-15-1993");
}

TEST(Shell, ASetDateOutsideTheTablesStillShowsItsWeekdays) {
  // The clock is changed at the prompt to a year the short table lacks.
  Scenario s("1993-06-15 10:00:00");
  // runShell puts back the location but not the date, so the calendar follows whatever date was
  // left on the clock.
  s.hp.shell.atPrompt = [&](HeadlessShellRunner&) { s.hp.clock.setDate("06-15-1991"); };
  s.keys("<Ctrl-F10>");
  s.run();
  EXPECT_TRUE(screenHas(s.hp.console, 8, 56, " June 1991 ", {black, lightGray}));
  // June 1, 1991 was a Saturday.
  EXPECT_TRUE(screenHas(s.hp.console, 12, 72, " 1 ", {lightCyan, blue}));
  // Two weeks after the 1st, so two rows lower; the text is one character wider and starts one
  // cell further left, so both end at column 74.
  EXPECT_TRUE(screenHas(s.hp.console, 14, 71, " 15 ", blinking({yellow, blue})));
  // The panel keeps the last year that was filled.
  EXPECT_TRUE(screenHas(s.hp.console, 8, 5, "Fri 01-01-93"));
}

TEST(Quit, RestoresTheHomeDateAndLeavesTheBanner) {
  struct Case {
    std::string_view start, commandLine;
    std::string_view keys;
    // The date the clock must hold after quitting: "<Right><PgUp>" takes 06-15-1993 to 07-15-1992,
    // and Esc undoes both steps. A date on the command line does not become the home date, so the
    // third case ends at 05-10-1994.
    std::string_view homeDate;
  } cases[] = {
      {"1993-06-15 10:00:00", "", "<Esc>", "06-15-1993"},
      {"1993-06-15 10:00:00", "", "<Right><PgUp><Esc>", "06-15-1993"},
      {"1994-05-10 10:00:00", "12-25-93", "<Esc>", "05-10-1994"},
      {"2001-06-30 10:00:00", "", "<Right><Esc>", "01-02-1993"},
      {"2095-03-04 10:00:00", "", "<PgDn><Esc>", "03-04-2095"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " " + std::string(c.commandLine));
    Scenario s(c.start, c.commandLine);
    s.keys(c.keys);
    EXPECT_TRUE(s.run());
    EXPECT_EQ(s.exitStatus(), 0);
    EXPECT_EQ(s.hp.clock.date(), c.homeDate);
    const Console& con = s.hp.console;
    EXPECT_TRUE(screenHas(con, 1, 1, "QX-Morlan Calendar - Thank you", {black, lightGray}));
    EXPECT_EQ(con.lastWrittenColumn(1), 30);
    EXPECT_TRUE(screenHas(con, 1, 31, blanks(50), {white, blue}));
    EXPECT_TRUE(screenHas(con, 2, 1, " ", {white, blue}));
    // A written space and a cleared cell look alike here; the last written column tells them
    // apart.
    EXPECT_EQ(con.lastWrittenColumn(2), 1);
    for (int r = 2; r <= 25; ++r) EXPECT_TRUE(screenHas(con, r, 1, blanks(80), {white, blue}));
    // Two line breaks from row 1, one after the banner and one after the space.
    EXPECT_EQ(con.row(), 3);
    EXPECT_EQ(con.column(), 1);
  }
}

}  // namespace
}  // namespace qx
