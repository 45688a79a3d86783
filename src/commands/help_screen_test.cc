// The help screen through the real main cycle: the page itself, its running
// clock, and the key that closes it.
#include "commands/help_screen.h"

#include <gtest/gtest.h>

#include <cmath>

#include "testkit/scenario.h"
#include "testkit/screen_check.h"

namespace qx {
namespace {

using enum Color;

using Tones = std::vector<std::pair<double, double>>;

constexpr const char* kHelpPage[] = {
    "╒════════════════════════════════════════════════════════════════════════════╕  ",
    "│ ┌──────────┐     ┌──────────────────────────────────────┐     ┌──────────┐ │  ",
    "│ │ 06-15-93 │     │ QX-Morlan Tarlovinesque+ Help Screen │     │ 09:00:00 │ │  ",
    "│ └──────────┘     └──────────────────────────────────────┘     └──────────┘ │  ",
    "│    ┌──────────────────────────────────────────────────────────────────┐    │  ",
    "│    │                     Tarlovinesque+ Key Legend                    │    │  ",
    "│    │                                                                  │    │  ",
    "│    │                                                                  │    │  ",
    "│    │  <Alt-A> Set Morlan Alarm        <Alt-C> Get Current Date        │    │  ",
    "│    │  <Alt-D> Change System Date      <Alt-J> Toggle \"Jingle Bells\"   │    │  ",
    "│    │  <Alt-O> Deactivate Alarm        <Alt-S> Activate ScreenSaver    │    │  ",
    "│    │  <Alt-T> Change System Time      <Alt-X> Search for Any Date     │    │  ",
    "│    │                                                                  │    │  ",
    "│    │      <→> Next Month's Calendar  <←> Prior Month's Calendar       │    │  ",
    "│    │    <PgDn> Next Year's Calendar   <PgUp> Prior Year's Calendar    │    │  ",
    "│    │                                                                  │    │  ",
    "│    │  <F1> Display Morlan Help Screen  <Alt-F1> Toggle ScreenSaver    │    │  ",
    "│    │                                                                  │    │  ",
    "│    │  <Ctrl-F5> Edit Title Heading     <Ctrl-F10> Access DOS Shell    │    │  ",
    "│    │                                                                  │    │  ",
    "│    └──────────────────────────────────────────────────────────────────┘    │  ",
    "│                                                                            │  ",
    "│         Press <Any Key> to Quit Help and Return to Calendar Screen         │  ",
    "╘════════════════════════════════════════════════════════════════════════════╛  ",
    "                                                                                ",
};

// The colours of every cell, one character each as the golden screens write
// them (0-9, a-v for 10-31): the foreground, then the background. Row 25 and
// the two columns right of the frame keep the black of the cleared page.
constexpr const char* kHelpPageForeground[] = {
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb00",
    "bb777777777777bbbbb7777777777777777777777777777777777777777bbbbb777777777777bb00",
    "bb700000000007bbbbb7000000000000000000000000000000000000007bbbbb700000000007bb00",
    "bb777777777777bbbbb7777777777777777777777777777777777777777bbbbb777777777777bb00",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb00",
    "bbbbbbbbbbbbbbbbbbbbbbbbbb333333333333333333333333333bbbbbbbbbbbbbbbbbbbbbbbbb00",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb00",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb00",
    "bbbbbbbbbeeeeebbbbbbbbbbbbbbbbbbbbbbbbbbbeeeeebbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb00",
    "bbbbbbbbbeeeeebbbbbbbbbbbbbbbbbbbbbbbbbbbeeeeebbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb00",
    "bbbbbbbbbeeeeebbbbbbbbbbbbbbbbbbbbbbbbbbbeeeeebbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb00",
    "bbbbbbbbbeeeeebbbbbbbbbbbbbbbbbbbbbbbbbbbeeeeebbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb00",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb00",
    "bbbbbbbbbbbbbebbbbbbbbbbbbbbbbbbbbbbbbbbebbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb00",
    "bbbbbbbbbbbeeeebbbbbbbbbbbbbbbbbbbbbbbbbbeeeebbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb00",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb00",
    "bbbbbbbbbeebbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbeeeeeebbbbbbbbbbbbbbbbbbbbbbbbbbbbbb00",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb00",
    "bbbbbbbbbeeeeeeebbbbbbbbbbbbbbbbbbbbbbbbbbeeeeeeeebbbbbbbbbbbbbbbbbbbbbbbbbbbb00",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb00",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb00",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb00",
    "bbbbbbbbb00000000eeeeeee000000000000000000000000000000000000000000000bbbbbbbbb00",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb00",
    "00000000000000000000000000000000000000000000000000000000000000000000000000000000",
};
constexpr const char* kHelpPageBackground[] = {
    "00000000000000000000000000000000000000000000000000000000000000000000000000000000",
    "00000000000000000000000000000000000000000000000000000000000000000000000000000000",
    "00077777777770000000777777777777777777777777777777777777770000000777777777700000",
    "00000000000000000000000000000000000000000000000000000000000000000000000000000000",
    "00000111111111111111111111111111111111111111111111111111111111111111111110000000",
    "00000111111111111111111111000000000000000000000000000111111111111111111110000000",
    "00000111111111111111111111111111111111111111111111111111111111111111111110000000",
    "00000111111111111111111111111111111111111111111111111111111111111111111110000000",
    "00000111111111111111111111111111111111111111111111111111111111111111111110000000",
    "00000111111111111111111111111111111111111111111111111111111111111111111110000000",
    "00000111111111111111111111111111111111111111111111111111111111111111111110000000",
    "00000111111111111111111111111111111111111111111111111111111111111111111110000000",
    "00000111111111111111111111111111111111111111111111111111111111111111111110000000",
    "00000111111111111111111111111111111111111111111111111111111111111111111110000000",
    "00000111111111111111111111111111111111111111111111111111111111111111111110000000",
    "00000111111111111111111111111111111111111111111111111111111111111111111110000000",
    "00000111111111111111111111111111111111111111111111111111111111111111111110000000",
    "00000111111111111111111111111111111111111111111111111111111111111111111110000000",
    "00000111111111111111111111111111111111111111111111111111111111111111111110000000",
    "00000111111111111111111111111111111111111111111111111111111111111111111110000000",
    "00000111111111111111111111111111111111111111111111111111111111111111111110000000",
    "00000000000000000000000000000000000000000000000000000000000000000000000000000000",
    "00000000077777777777777777777777777777777777777777777777777777777777700000000000",
    "00000000000000000000000000000000000000000000000000000000000000000000000000000000",
    "00000000000000000000000000000000000000000000000000000000000000000000000000000000",
};

bool helpShowing(const Console& con) {
  return textAt(con, 3, 21, 38) == " QX-Morlan Tarlovinesque+ Help Screen ";
}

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
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(s.row(r), kHelpPage[r - 1]) << "row " << r;
    constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuv";
    for (int r = 1; r <= 25; ++r) {
      std::string fg, bg;
      for (int c = 1; c <= 80; ++c) {
        fg += kDigits[s.cell(r, c).fg % 32];
        bg += kDigits[s.cell(r, c).bg % 32];
      }
      EXPECT_EQ(fg, kHelpPageForeground[r - 1]) << "foreground of row " << r;
      EXPECT_EQ(bg, kHelpPageBackground[r - 1]) << "background of row " << r;
    }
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
  w.hp.keyboard.setIdleAllowance(30);
  std::vector<double> pollAt;
  std::vector<std::size_t> helpPoll;  // indexes into the keyboard's timeouts
  int stale = 0;
  w.beforePoll = [&] {
    if (!helpShowing(w.hp.console)) return;
    helpPoll.push_back(w.pollTimeouts.size());
    pollAt.push_back(w.hp.clock.secondsOfDay());
    if (textAt(w.hp.console, 3, 67, 8) != w.hp.clock.time()) ++stale;
  };
  w.run();
  EXPECT_TRUE(helpShowing(w.hp.console));
  EXPECT_EQ(textAt(w.hp.console, 3, 67, 8), w.hp.clock.time());
  EXPECT_NE(w.hp.clock.time(), "09:00:00");
  EXPECT_EQ(stale, 0) << "the time box lagged behind the clock";
  ASSERT_GE(helpPoll.size(), 29u);
  EXPECT_LE(helpPoll.size(), 32u) << "about one wake-up a second";
  for (std::size_t i = 0; i < helpPoll.size(); ++i) {
    double timeout = w.pollTimeouts[helpPoll[i]];
    EXPECT_GT(timeout, 0);
    // Never past the moment the time text turns (x.50) by more than a few
    // milliseconds.
    double turn = std::floor(pollAt[i] - 0.5) + 1.5;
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
