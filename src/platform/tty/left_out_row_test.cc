#include "platform/tty/left_out_row.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "testkit/scenario.h"

namespace qx {
namespace {

// What the row left out shows that the 24 rows shown do not: nothing when it
// is the twin of a row beside it, else its own text.
std::string lostText(const Console& console, int row) {
  std::string text = rowText(console, row);
  if ((row > 1 && text == rowText(console, row - 1)) ||
      (row < Console::kRows && text == rowText(console, row + 1))) {
    return "";
  }
  std::string shown;
  for (char c : text) {
    if (c != ' ') shown += c;
  }
  return shown;
}

TEST(RowToLeaveOut, EveryScreenOfTheCalendarHasARowToSpare) {
  struct Case {
    const char* screen;
    std::function<void(Scenario&)> reach;
    const char* mark;  // what shows that the screen was reached
    int row;
  } cases[] = {
      // The twin blank rows under the boxes; the date, title and clock stay.
      {"main screen", [](Scenario&) {}, "<N>ew Date", 6},
      {"help", [](Scenario& s) { s.keys("<F1>"); }, "Key Legend", 7},
      {"N, date field", [](Scenario& s) { s.keys("N"); }, "Enter New Date:", 6},
      {"D, date field", [](Scenario& s) { s.keys("D"); }, "Enter New Date:", 6},
      {"T, time field", [](Scenario& s) { s.keys("T"); }, "Enter New Time", 6},
      {"A, alarm field", [](Scenario& s) { s.keys("A"); }, "Enter Alarm Reminder", 6},
      {"X, search field", [](Scenario& s) { s.keys("X"); }, "Enter New Date:", 6},
      {"X, search result", [](Scenario& s) { s.keys("X070476"); }, "DOW for 07-04-76 is Sunday", 6},
      {"title editor", [](Scenario& s) { s.keys("<Ctrl-F5>Abc"); }, "Title:  Abc", 6},
      // The black rows under the saver's banner, which starts on row 2.
      {"screen saver", [](Scenario& s) { s.keys("S"); }, "Return to Zentap", 5},
      {"alarm ringing",
       [](Scenario& s) {
         s.commandLine = "A:09:00";
         s.hp.keyboard.setIdleAllowance(3);
       },
       "Turn Time Alarm Off", 6},
      {"back from the shell",
       [](Scenario& s) {
         s.keys("<Ctrl-F10>");
         s.hp.keyboard.setIdleAllowance(1);
       },
       "<N>ew Date", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    Scenario s("1993-06-15 08:59:58");
    c.reach(s);
    s.run();
    const Console& console = s.hp.console;
    ASSERT_NE(s.screen().find(c.mark), std::string::npos) << s.screen();
    if (c.screen == std::string("back from the shell")) {
      const auto& ran = s.hp.shell.ran;
      EXPECT_NE(std::find(ran.begin(), ran.end(), "<interactive>"), ran.end());
    }
    int row = rowToLeaveOut(console);
    EXPECT_EQ(row, c.row) << s.screen();
    EXPECT_EQ(lostText(console, row), "") << s.screen();
    if (console.cursorVisible()) {
      EXPECT_NE(row, console.row());
    }
  }
}

// A console whose every row reads "row N" in the middle, as no screen of the
// calendar does.
Console labelledRows() {
  Console console;
  for (int r = 1; r <= Console::kRows; ++r) console.print(r, 30, 7, 0, "row " + std::to_string(r));
  return console;
}

TEST(RowToLeaveOut, TwinsGoFirstThenABlankRowThenTheRowWithTheLeastText) {
  struct Case {
    const char* what;
    std::function<void(Console&)> draw;
    int row;
  } cases[] = {
      {"twins before a blank row",
       [](Console& c) {
         c.print(3, 1, 7, 0, std::string(80, ' '));
         c.print(20, 30, 7, 0, "row 21");
       },
       20},
      {"a blank row, in any one background",
       [](Console& c) { c.print(9, 1, 7, 1, std::string(80, ' ')); }, 9},
      {"text drawn in its own background shows nothing",
       [](Console& c) { c.print(12, 30, 0, 0, "hidden"); }, 12},
      {"blanks in two backgrounds are no blank row",
       [](Console& c) {
         c.print(14, 1, 7, 1, std::string(40, ' '));
         c.print(14, 41, 7, 0, std::string(40, ' '));
         c.print(21, 1, 7, 0, std::string(80, ' '));
       },
       21},
      {"but they show no text either",
       [](Console& c) {
         c.print(14, 1, 7, 1, std::string(40, ' '));
         c.print(14, 41, 7, 0, std::string(40, ' '));
       },
       14},
      // No twin and no blank row: the fewest letters, digits and signs,
      // then the fewest glyphs, so a frame's edge goes before any text.
      {"a line drawn across", [](Console& c) { c.print(25, 1, 7, 0, std::string(80, '\xC4')); },
       25},
      {"the shortest text",
       [](Console& c) {
         c.print(16, 30, 7, 0, "r16  ");
         c.print(17, 30, 7, 0, "\xB3 17  ");
       },
       17},
      {"the topmost of equals", [](Console&) {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Console console = labelledRows();
    c.draw(console);
    EXPECT_EQ(rowToLeaveOut(console), c.row);
  }
}

TEST(RowToLeaveOut, NeverTheCursorsRowAndTheSameRowWhileItDoesAsWell) {
  Console console = labelledRows();
  console.print(10, 1, 7, 0, std::string(80, ' '));
  console.print(20, 1, 7, 0, std::string(80, ' '));
  EXPECT_EQ(rowToLeaveOut(console), 10);
  EXPECT_EQ(rowToLeaveOut(console, 20), 20) << "as good as 10, and out already";
  EXPECT_EQ(rowToLeaveOut(console, 5), 10) << "row 5 carries text";
  console.locate(10, 1);
  console.showCursor(true);
  EXPECT_EQ(rowToLeaveOut(console), 20) << "the user types on row 10";
  console.print(20, 1, 7, 0, "x");
  console.locate(10, 1);
  EXPECT_EQ(rowToLeaveOut(console), 20) << "the least text, not the cursor's blank row";
  console.print(11, 1, 7, 0, std::string(80, ' '));
  console.print(3, 1, 7, 0, std::string(80, ' '));
  console.locate(10, 1);
  EXPECT_EQ(rowToLeaveOut(console), 11) << "the twin of the cursor's row, before the blank row 3";
  console.locate(11, 1);
  EXPECT_EQ(rowToLeaveOut(console), 10) << "the twin above the cursor's row";
}

}  // namespace
}  // namespace qx
