// The main screen as a user sees it after start-up: the whole first screen
// for a fixed moment, the grid layout of months that start on different
// weekdays, the month title's centring, the holiday colours and notices.
#include "context/main_screen.h"

#include <gtest/gtest.h>

#include "testkit/golden_screen.h"
#include "testkit/scenario.h"
#include "testkit/screen_check.h"

namespace qx {
namespace {

TEST(MainScreen, FirstScreenOnVeteransDay1993) {
  Scenario w("1993-11-11 09:00:00");
  w.run();
  const Console& con = w.hp.console;
  // The whole screen, every character and colour, as the end-to-end test
  // reads it too.
  EXPECT_TRUE(matchesGolden(con, "first-screen-1993-11-11"));

  // Colours of the fixed parts.
  EXPECT_TRUE(screenHas(con, 1, 1, "┌───", 11, 0));
  EXPECT_TRUE(screenHas(con, 1, 28, " QX-Morlan Tarlovinesque+ ", 0, 7));
  EXPECT_TRUE(screenHas(con, 3, 20, "╒═", 4, 0));
  EXPECT_TRUE(screenHas(con, 3, 4, "┌─", 7, 0));
  EXPECT_TRUE(screenHas(con, 4, 5, " 11-11-93 ", 0, 7));
  EXPECT_TRUE(screenHas(con, 4, 66, " 09:00:00 ", 0, 7));
  EXPECT_TRUE(screenHas(con, 4, 23, "Press Ctrl-F5 to set a title heading", 14, 0));
  EXPECT_TRUE(screenHas(con, 24, 3, "<", 0, 3));
  EXPECT_TRUE(screenHas(con, 24, 4, "Alt-A", 14, 3));
  EXPECT_TRUE(screenHas(con, 24, 74, "Help ", 0, 3));
  EXPECT_TRUE(screenHas(con, 24, 2, " ", 11, 3));
  EXPECT_TRUE(screenHas(con, 21, 17, "┌", 11, 0));
  EXPECT_TRUE(screenHas(con, 22, 18, " <", 0, 7));
  EXPECT_TRUE(screenHas(con, 22, 20, "N", 14, 7));
  EXPECT_TRUE(screenHas(con, 22, 46, "←→", 14, 7));
  EXPECT_TRUE(screenHas(con, 22, 57, ">Exit ", 0, 7));

  // The holiday panel: this month's entries stand out, today's name blinks red.
  EXPECT_TRUE(screenHas(con, 8, 5, "Fri 01-01-93  ", 15, 0));
  EXPECT_TRUE(screenHas(con, 8, 19, "New Year's Day ", 11, 0));
  EXPECT_TRUE(screenHas(con, 16, 5, "Thu 11-11-93  ", 11, 0));
  EXPECT_TRUE(screenHas(con, 16, 19, "Veteran's Day ", 20, 0));
  EXPECT_TRUE(screenHas(con, 17, 5, "Thu 11-25-93  ", 11, 0));
  EXPECT_TRUE(screenHas(con, 17, 19, "Thanksgiving ", 14, 0));
  EXPECT_TRUE(screenHas(con, 18, 29, "*", 7, 0));
  EXPECT_TRUE(screenHas(con, 8, 3, "  ", 0, 0));

  // The grid: today blinks, the month's other holiday is yellow.
  EXPECT_TRUE(screenHas(con, 8, 54, " November 1993 ", 0, 7));
  EXPECT_TRUE(screenHas(con, 9, 45, "┌", 7, 1));
  EXPECT_TRUE(screenHas(con, 10, 47, "  S   M   T   W   T   F   S  ", 14, 1));
  EXPECT_TRUE(screenHas(con, 13, 63, " 11 ", 30, 1));
  EXPECT_TRUE(screenHas(con, 15, 63, " 25 ", 14, 1));
  EXPECT_TRUE(screenHas(con, 15, 59, " 24 ", 11, 1));
  EXPECT_TRUE(screenHas(con, 12, 52, " 1 ", 11, 1));

  // "Happy Holiday!" with its one tone for one second, then erased.
  const auto* notice = w.waitShowing(20, 34, "Happy Holiday!");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->seconds, 1);
  EXPECT_TRUE(screenHas(notice->screen, 20, 34, "Happy Holiday!", 30, 0));
  EXPECT_EQ(w.hp.speaker.tones(), (std::vector<std::pair<double, double>>{{175, 4}}));
  EXPECT_TRUE(screenHas(con, 20, 34, blanks(15), 0, 0));
}

constexpr std::string_view kGridBottom = "└──────────────────────────────┘";

struct DayCell {
  int row, column;
  std::string_view text;
  int fg;  // -1: any
};

struct GridCase {
  std::string_view start;
  std::vector<DayCell> cells;
};

TEST(MainScreen, DayNumbersStandUnderTheirWeekdays) {
  const GridCase cases[] = {
      // January 1993 starts on a Friday; two-digit days start a column earlier.
      {"1993-01-15 10:00:00",
       {{12, 68, " 1 ", 14},
        {12, 72, " 2 ", 11},
        {13, 48, " 3 ", 11},
        {13, 72, " 9 ", 11},
        {14, 47, " 10 ", 11},
        {14, 67, " 15 ", 30},
        {14, 71, " 16 ", 11},
        {15, 51, " 18 ", 14},
        {17, 47, " 31 ", 11},
        {17, 51, "    ", -1}}},
      // March 1992 starts on a Sunday: the first row is full.
      {"1992-03-10 10:00:00",
       {{12, 48, " 1 ", 11}, {12, 72, " 7 ", 11}, {13, 48, " 8 ", 11}, {13, 55, " 10 ", 30}}},
      // May 1993: 31 days from a Saturday reach row 17 and no further.
      {"1993-05-01 10:00:00",
       {{12, 48, "                        ", -1},
        {12, 72, " 1 ", 30},
        {17, 47, " 30 ", 11},
        {17, 51, " 31 ", 14}}},
      // New Year's Day 1994: today's blink wins over the holiday colour.
      {"1994-01-01 10:00:00", {{12, 72, " 1 ", 30}, {15, 51, " 17 ", 14}}},
  };
  for (const GridCase& c : cases) {
    Scenario s(c.start);
    s.run();
    for (const DayCell& d : c.cells) {
      EXPECT_TRUE(screenHas(s.hp.console, d.row, d.column, d.text, d.fg, 1)) << c.start;
    }
    EXPECT_TRUE(screenHas(s.hp.console, 18, 45, kGridBottom, 7, 1)) << c.start;
  }
}

TEST(MainScreen, MonthTitleIsCentredOverTheGrid) {
  const std::pair<std::string_view, std::pair<int, std::string_view>> cases[] = {
      {"1993-02-10 10:00:00", {54, " February 1993 "}},
      {"1993-09-10 10:00:00", {53, " September 1993 "}},
      {"1993-05-10 10:00:00", {56, " May 1993 "}},
      {"1993-06-10 10:00:00", {56, " June 1993 "}},
      {"1993-03-10 10:00:00", {55, " March 1993 "}},
      {"1993-08-10 10:00:00", {54, " August 1993 "}},
  };
  for (const auto& [start, title] : cases) {
    Scenario s(start);
    s.run();
    EXPECT_TRUE(screenHas(s.hp.console, 8, title.first, title.second, 0, 7)) << start;
    EXPECT_TRUE(screenHas(s.hp.console, 8, title.first - 1, " ", 0, 0)) << start;
  }
}

TEST(MainScreen, NewYearsDayBlinksInThePanel) {
  Scenario w("1994-01-01 10:00:00");
  w.run();
  EXPECT_TRUE(screenHas(w.hp.console, 8, 5, "Sat 01-01-94  ", 11, 0));
  EXPECT_TRUE(screenHas(w.hp.console, 8, 19, "New Year's Day ", 20, 0));
  EXPECT_TRUE(screenHas(w.hp.console, 9, 19, "Martin Luther King, Jr. ", 14, 0));
  EXPECT_TRUE(screenHas(w.hp.console, 10, 19, "President's Day ", 11, 0));
  EXPECT_NE(w.waitShowing(20, 34, "Happy Holiday!"), nullptr);
}

TEST(MainScreen, OrdinaryDayHasNoHolidayNotice) {
  Scenario w("1993-11-12 09:00:00");
  w.run();
  EXPECT_EQ(w.waitShowing(20, 34, "Happy Holiday!"), nullptr);
  EXPECT_TRUE(w.hp.speaker.tones().empty());
  EXPECT_TRUE(screenHas(w.hp.console, 16, 19, "Veteran's Day ", 14, 0));
  EXPECT_TRUE(screenHas(w.hp.console, 13, 63, " 11 ", 14, 1));
  EXPECT_TRUE(screenHas(w.hp.console, 13, 67, " 12 ", 30, 1));
}

}  // namespace
}  // namespace qx
