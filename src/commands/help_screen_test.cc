// The help screen through the real main cycle: the page itself, its running
// clock, and the key that closes it.
#include "commands/help_screen.h"

#include <gtest/gtest.h>

#include <cmath>

#include "testkit/golden_screen.h"
#include "testkit/scenario.h"
#include "testkit/screen_check.h"

namespace qx {
namespace {

using enum Color;

using Tones = std::vector<std::pair<double, double>>;

// Tells the help page from the main screen by its title text alone, whatever the colours. The poll
// hook below relies on it to skip the main screen's own polls, so a changed title has to be
// changed here too, or no help poll is recorded.
bool helpShowing(const Console& con) {
  return textAt(con, 3, 21, 38) == " QX-Morlan Tarlovinesque+ Help Screen ";
}

// Compares colours only and ignores the characters, so the caller checks the text separately. The
// run covers columns column to column + length - 1, counted from 1; a length of 0 passes without
// looking at a cell.
bool coloured(const Console& con, int row, int column, int length, Style colours) {
  for (int c = column; c < column + length; ++c) {
    if (con.at(row, c).fg != colours.foreground() || con.at(row, c).bg != colours.background()) {
      return false;
    }
  }
  return true;
}

TEST(HelpScreen, PageAndLegendColours) {
  Scenario s("1993-06-15 09:00:00");
  s.keys("<F1>");
  s.hp.keyboard.checkpoint([&] {
    // The whole page, every character and colour.
    EXPECT_TRUE(matchesGolden(s.hp.console, "help-screen-1993-06-15"));
    const Console& con = s.hp.console;
    EXPECT_TRUE(screenHas(con, 1, 1, "╒═", {lightCyan, black}));
    EXPECT_TRUE(screenHas(con, 2, 3, "┌──", {lightGray, black}));
    EXPECT_TRUE(screenHas(con, 3, 4, " 06-15-93 ", {black, lightGray}));
    EXPECT_TRUE(
        screenHas(con, 3, 21, " QX-Morlan Tarlovinesque+ Help Screen ", {black, lightGray}));
    EXPECT_TRUE(screenHas(con, 3, 66, " 09:00:00 ", {black, lightGray}));
    EXPECT_TRUE(screenHas(con, 7, 6, "│" + blanks(66) + "│", {lightCyan, blue}));
    EXPECT_TRUE(screenHas(con, 6, 27, " Tarlovinesque+ Key Legend ", {cyan, black}));
    EXPECT_TRUE(screenHas(con, 23, 10, " Press <", {black, lightGray}));
    EXPECT_TRUE(screenHas(con, 23, 18, "Any Key", {yellow, lightGray}));
    EXPECT_TRUE(screenHas(con, 23, 25, "> to Quit Help and Return to Calendar Screen ",
                          {black, lightGray}));
    // Every entry: the brackets and description in light cyan, the key in
    // yellow, all on blue.
    for (const HelpEntry& e : HelpLegend) {
      int keyLength = static_cast<int>(e.caption.size());
      int restLength = 2 + static_cast<int>(e.description.size());
      EXPECT_TRUE(coloured(con, e.row, e.column, 1, {lightCyan, blue})) << e.caption;
      EXPECT_TRUE(coloured(con, e.row, e.column + 1, keyLength, {yellow, blue})) << e.caption;
      EXPECT_TRUE(coloured(con, e.row, e.column + 1 + keyLength, restLength, {lightCyan, blue}))
          << e.caption;
    }
  });
  s.run();
}

TEST(HelpScreen, ClockRunsAndEachPollSleepsUntilItTurns) {
  Scenario w("1993-06-15 09:00:00");
  w.keys("<F1>");
  // No key follows F1, so the page stays up for the idle time allowed here. At one wake-up a
  // second, 30 seconds give the 29 to 32 polls expected below.
  w.hp.keyboard.setIdleAllowance(30);
  std::vector<double> pollAt;
  std::vector<std::size_t> helpPoll;  // indexes into the keyboard's timeouts
  int stale = 0;
  w.beforePoll = [&] {
    if (!helpShowing(w.hp.console)) return;
    // The hook runs before the poll's timeout is recorded, so the present size is the index that
    // timeout will get. The clock reading pushed next belongs to the same poll, which keeps the
    // two vectors in step.
    helpPoll.push_back(w.pollTimeouts.size());
    pollAt.push_back(w.hp.clock.secondsOfDay());
    // Column 67 skips the leading blank of the time box, which starts at 66. Lags are counted and
    // reported once after the run, not at each poll.
    if (textAt(w.hp.console, 3, 67, 8) != w.hp.clock.time()) ++stale;
  };
  w.run();
  EXPECT_TRUE(helpShowing(w.hp.console));
  EXPECT_EQ(textAt(w.hp.console, 3, 67, 8), w.hp.clock.time());
  // A clock that stood still would also agree with its box at every poll, so the time must be seen
  // to have moved.
  EXPECT_NE(w.hp.clock.time(), "09:00:00");
  EXPECT_EQ(stale, 0) << "the time box lagged behind the clock";
  // Stops the test here if too few polls were seen; with none, the loop below would pass without
  // checking anything.
  ASSERT_GE(helpPoll.size(), 29u);
  EXPECT_LE(helpPoll.size(), 32u) << "about one wake-up a second";
  for (std::size_t i = 0; i < helpPoll.size(); ++i) {
    double timeout = w.pollTimeouts[helpPoll[i]];
    // A timeout of zero would make the wait spin instead of sleep.
    EXPECT_GT(timeout, 0);
    // Never past the moment the time text turns (x.50) by more than a few
    // milliseconds.
    double turn = std::floor(pollAt[i] - 0.5) + 1.5;
    // A poll at 32400.00, nine o'clock, gives floor(32399.5) + 1.5 = 32400.5, so it may sleep
    // about half a second. A poll at exactly 32400.5 has just seen the text turn and may sleep
    // until 32401.5.
    EXPECT_LE(pollAt[i] + timeout, turn + 0.005) << "poll at " << pollAt[i];
  }
}

TEST(HelpScreen, ClosingKeyIsNotACommandAndFurtherKeysAreDropped) {
  Scenario s("1993-06-15 09:00:00");
  std::vector<std::string> before;
  s.hp.keyboard.checkpoint([&] {
    for (int r = 1; r <= 25; ++r) before.push_back(s.row(r));
  });
  s.keys("<F1>");
  // Typed together: Alt-A closes the page (as a command it would open the
  // alarm entry); J, still pending, would switch the jingle off.
  s.keysAt(5, "<Alt-A>");
  s.keysAt(5, "J");
  s.keys("<F1><Esc>");
  s.hp.keyboard.checkpoint([&] {
    EXPECT_EQ(s.tones(), Tones{});
    EXPECT_TRUE(s.app.state.jingleOn);
    EXPECT_TRUE(s.app.state.alarm.alarmTime().empty());
    // A freshly drawn main screen, as at the start apart from the clock.
    for (int r = 1; r <= 25; ++r) {
      if (r != 4) {
        EXPECT_EQ(s.row(r), before[r - 1]) << "row " << r;
      }
    }
    EXPECT_NEAR(s.hp.time.elapsed(), 5, 0.01);
  });
  EXPECT_FALSE(s.run()) << "Esc closed the page, it did not quit";
}

}  // namespace
}  // namespace qx
