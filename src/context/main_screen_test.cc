// The main screen as a user sees it after start-up: the whole first screen
// for a fixed moment, the grid layout of months that start on different
// weekdays, the month title's centring, the holiday colours and notices.
#include "context/main_screen.h"

#include <gtest/gtest.h>

#include <optional>

#include "testkit/golden_screen.h"
#include "testkit/scenario.h"
#include "testkit/screen_check.h"

namespace qx {
namespace {

using enum Color;

TEST(MainScreen, FirstScreenOnVeteransDay1993) {
  Scenario w("1993-11-11 09:00:00");
  w.run();
  const Console& con = w.hp.console;
  // The whole screen, every character and colour, as the end-to-end test
  // reads it too.
  EXPECT_TRUE(matchesGolden(con, "first-screen-1993-11-11"));

  // Colours of the fixed parts.
  EXPECT_TRUE(screenHas(con, 1, 1, "┌───", {lightCyan, black}));
  EXPECT_TRUE(screenHas(con, 1, 28, " QX-Morlan Tarlovinesque+ ", {black, lightGray}));
  EXPECT_TRUE(screenHas(con, 3, 20, "╒═", {red, black}));
  EXPECT_TRUE(screenHas(con, 3, 4, "┌─", {lightGray, black}));
  EXPECT_TRUE(screenHas(con, 4, 5, " 11-11-93 ", {black, lightGray}));
  EXPECT_TRUE(screenHas(con, 4, 66, " 09:00:00 ", {black, lightGray}));
  EXPECT_TRUE(screenHas(con, 4, 23, "Press Ctrl-F5 to set a title heading", {yellow, black}));
  EXPECT_TRUE(screenHas(con, 24, 3, "<", {black, cyan}));
  EXPECT_TRUE(screenHas(con, 24, 4, "Alt-A", {yellow, cyan}));
  EXPECT_TRUE(screenHas(con, 24, 74, "Help ", {black, cyan}));
  EXPECT_TRUE(screenHas(con, 24, 2, " ", {lightCyan, cyan}));
  EXPECT_TRUE(screenHas(con, 21, 17, "┌", {lightCyan, black}));
  EXPECT_TRUE(screenHas(con, 22, 18, " <", {black, lightGray}));
  EXPECT_TRUE(screenHas(con, 22, 20, "N", {yellow, lightGray}));
  EXPECT_TRUE(screenHas(con, 22, 46, "←→", {yellow, lightGray}));
  EXPECT_TRUE(screenHas(con, 22, 57, ">Exit ", {black, lightGray}));

  // The holiday panel: this month's entries stand out, today's name blinks red.
  EXPECT_TRUE(screenHas(con, 8, 5, "Fri 01-01-93  ", {white, black}));
  EXPECT_TRUE(screenHas(con, 8, 19, "New Year's Day ", {lightCyan, black}));
  EXPECT_TRUE(screenHas(con, 16, 5, "Thu 11-11-93  ", {lightCyan, black}));
  EXPECT_TRUE(screenHas(con, 16, 19, "Veteran's Day ", blinking({red, black})));
  EXPECT_TRUE(screenHas(con, 17, 5, "Thu 11-25-93  ", {lightCyan, black}));
  EXPECT_TRUE(screenHas(con, 17, 19, "Thanksgiving ", {yellow, black}));
  EXPECT_TRUE(screenHas(con, 18, 29, "*", {lightGray, black}));
  EXPECT_TRUE(screenHas(con, 8, 3, "  ", {black, black}));

  // The grid: today blinks, the month's other holiday is yellow.
  EXPECT_TRUE(screenHas(con, 8, 54, " November 1993 ", {black, lightGray}));
  EXPECT_TRUE(screenHas(con, 9, 45, "┌", {lightGray, blue}));
  EXPECT_TRUE(screenHas(con, 10, 47, "  S   M   T   W   T   F   S  ", {yellow, blue}));
  EXPECT_TRUE(screenHas(con, 13, 63, " 11 ", blinking({yellow, blue})));
  EXPECT_TRUE(screenHas(con, 15, 63, " 25 ", {yellow, blue}));
  EXPECT_TRUE(screenHas(con, 15, 59, " 24 ", {lightCyan, blue}));
  EXPECT_TRUE(screenHas(con, 12, 52, " 1 ", {lightCyan, blue}));

  // "Happy Holiday!" with its one tone for one second, then erased.
  const auto* notice = w.waitShowing(20, 34, "Happy Holiday!");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->seconds, 1);
  EXPECT_TRUE(screenHas(notice->screen, 20, 34, "Happy Holiday!", blinking({yellow, black})));
  EXPECT_EQ(w.hp.speaker.tones(), (std::vector<std::pair<double, double>>{{175, 4}}));
  EXPECT_TRUE(screenHas(con, 20, 34, blanks(15), {black, black}));
}

constexpr std::string_view kGridBottom = "└──────────────────────────────┘";

// The grid's days on its blue ground: a holiday, any other day, and the day
// whose date the clock shows.
constexpr Style kHoliday{yellow, blue};
constexpr Style kDay{lightCyan, blue};
constexpr Style kMarkedDay = blinking({yellow, blue});

struct DayCell {
  int row, column;
  std::string_view text;
  std::optional<Style> colours;  // none: any foreground
};

struct GridCase {
  std::string_view start;
  std::vector<DayCell> cells;
};

TEST(MainScreen, DayNumbersStandUnderTheirWeekdays) {
  const GridCase cases[] = {
      // January 1993 starts on a Friday; two-digit days start a column earlier.
      {"1993-01-15 10:00:00",
       {{12, 68, " 1 ", kHoliday},
        {12, 72, " 2 ", kDay},
        {13, 48, " 3 ", kDay},
        {13, 72, " 9 ", kDay},
        {14, 47, " 10 ", kDay},
        {14, 67, " 15 ", kMarkedDay},
        {14, 71, " 16 ", kDay},
        {15, 51, " 18 ", kHoliday},
        {17, 47, " 31 ", kDay},
        {17, 51, "    ", std::nullopt}}},
      // March 1992 starts on a Sunday: the first row is full.
      {"1992-03-10 10:00:00",
       {{12, 48, " 1 ", kDay},
        {12, 72, " 7 ", kDay},
        {13, 48, " 8 ", kDay},
        {13, 55, " 10 ", kMarkedDay}}},
      // May 1993: 31 days from a Saturday reach row 17 and no further.
      {"1993-05-01 10:00:00",
       {{12, 48, "                        ", std::nullopt},
        {12, 72, " 1 ", kMarkedDay},
        {17, 47, " 30 ", kDay},
        {17, 51, " 31 ", kHoliday}}},
      // New Year's Day 1994: today's blink wins over the holiday colour.
      {"1994-01-01 10:00:00", {{12, 72, " 1 ", kMarkedDay}, {15, 51, " 17 ", kHoliday}}},
  };
  for (const GridCase& c : cases) {
    Scenario s(c.start);
    s.run();
    for (const DayCell& d : c.cells) {
      EXPECT_TRUE(d.colours ? screenHas(s.hp.console, d.row, d.column, d.text, *d.colours)
                            : screenHas(s.hp.console, d.row, d.column, d.text, Background{blue}))
          << c.start;
    }
    EXPECT_TRUE(screenHas(s.hp.console, 18, 45, kGridBottom, {lightGray, blue})) << c.start;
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
    EXPECT_TRUE(screenHas(s.hp.console, 8, title.first, title.second, {black, lightGray})) << start;
    EXPECT_TRUE(screenHas(s.hp.console, 8, title.first - 1, " ", {black, black})) << start;
  }
}

TEST(MainScreen, NewYearsDayBlinksInThePanel) {
  Scenario w("1994-01-01 10:00:00");
  w.run();
  EXPECT_TRUE(screenHas(w.hp.console, 8, 5, "Sat 01-01-94  ", {lightCyan, black}));
  EXPECT_TRUE(screenHas(w.hp.console, 8, 19, "New Year's Day ", blinking({red, black})));
  EXPECT_TRUE(screenHas(w.hp.console, 9, 19, "Martin Luther King, Jr. ", {yellow, black}));
  EXPECT_TRUE(screenHas(w.hp.console, 10, 19, "President's Day ", {lightCyan, black}));
  EXPECT_NE(w.waitShowing(20, 34, "Happy Holiday!"), nullptr);
}

TEST(MainScreen, OrdinaryDayHasNoHolidayNotice) {
  Scenario w("1993-11-12 09:00:00");
  w.run();
  EXPECT_EQ(w.waitShowing(20, 34, "Happy Holiday!"), nullptr);
  EXPECT_TRUE(w.hp.speaker.tones().empty());
  EXPECT_TRUE(screenHas(w.hp.console, 16, 19, "Veteran's Day ", {yellow, black}));
  EXPECT_TRUE(screenHas(w.hp.console, 13, 63, " 11 ", {yellow, blue}));
  EXPECT_TRUE(screenHas(w.hp.console, 13, 67, " 12 ", blinking({yellow, blue})));
}

}  // namespace
}  // namespace qx
