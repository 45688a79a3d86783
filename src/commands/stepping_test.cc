// Paging with the arrow and page keys moves the clock; C brings it back.
#include "commands/stepping.h"

#include <gtest/gtest.h>

#include "testkit/scenario.h"
#include "testkit/screen_check.h"

namespace qx {
namespace {

using enum Color;

struct StepCase {
  std::string_view start;
  std::string_view key;
  std::string_view clockAfter;
  std::string_view dateBox;
  std::string_view firstHoliday;  // row 8 of the panel: the year's table
};

TEST(Stepping, KeysSetTheClockAndWrap) {
  const StepCase cases[] = {
      {"1993-12-10 10:00:00", "<Right>", "01-10-1993", " 01-10-93 ", "Fri 01-01-93"},
      {"1993-01-10 10:00:00", "<Left>", "12-10-1993", " 12-10-93 ", "Fri 01-01-93"},
      {"1993-06-15 10:00:00", "<Right>", "07-15-1993", " 07-15-93 ", "Fri 01-01-93"},
      {"1994-09-05 10:00:00", "<Right>", "10-05-1994", " 10-05-94 ", "Sat 01-01-94"},
      {"1993-06-15 10:00:00", "<Left>", "05-15-1993", " 05-15-93 ", "Fri 01-01-93"},
      {"1999-06-15 10:00:00", "<PgDn>", "06-15-1992", " 06-15-92 ", "Wed 01-01-92"},
      {"1992-06-15 10:00:00", "<PgUp>", "06-15-1999", " 06-15-99 ", "Fri 01-01-99"},
      {"1994-06-15 10:00:00", "<PgUp>", "06-15-1993", " 06-15-93 ", "Fri 01-01-93"},
      {"1994-06-15 10:00:00", "<PgDn>", "06-15-1995", " 06-15-95 ", "Sun 01-01-95"},
      // A day the target month lacks lands on that month's last day.
      {"1993-03-31 10:00:00", "<Right>", "04-30-1993", " 04-30-93 ", "Fri 01-01-93"},
      {"1993-01-31 10:00:00", "<Right>", "02-28-1993", " 02-28-93 ", "Fri 01-01-93"},
      {"1996-03-31 10:00:00", "<Left>", "02-29-1996", " 02-29-96 ", "Mon 01-01-96"},
      {"1992-02-29 10:00:00", "<PgDn>", "02-28-1993", " 02-28-93 ", "Fri 01-01-93"},
      {"1995-02-28 10:00:00", "<PgDn>", "02-28-1996", " 02-28-96 ", "Mon 01-01-96"},
  };
  for (const StepCase& c : cases) {
    // The jingle off, so that a December start plays no greeting click.
    Scenario s(c.start, "*");
    s.keys(c.key);
    s.run();
    SCOPED_TRACE(std::string(c.start) + " " + std::string(c.key));
    EXPECT_EQ(s.hp.clock.date(), c.clockAfter);
    EXPECT_TRUE(screenHas(s.hp.console, 4, 5, c.dateBox, {black, lightGray}));
    EXPECT_TRUE(screenHas(s.hp.console, 8, 5, c.firstHoliday));
    EXPECT_EQ(s.app.state.homeDate, std::string(c.start.substr(5, 2)) + "-" +
                                        std::string(c.start.substr(8, 2)) + "-" +
                                        std::string(c.start.substr(0, 4)));
    for (auto tone : s.tones()) EXPECT_NE(tone.first, 125) << "the step was refused";
  }
}

// Past the end of 1999 the clock is put on 01-02-1993, as a start in 2000
// puts it; a year step goes on from there within 1992 to 1999.
TEST(Stepping, AYearStepAfterTheEndOf1999StaysInTheCalendarsYears) {
  for (auto [key, after] : {std::pair{"<PgUp>", "01-02-1992"}, std::pair{"<PgDn>", "01-02-1994"}}) {
    Scenario s("1999-12-31 23:59:58", "*");
    s.keysAt(5.0, key);
    s.run();
    SCOPED_TRACE(key);
    EXPECT_EQ(s.hp.clock.date(), after);
    EXPECT_TRUE(screenHas(s.hp.console, 4, 5, dateBoxText(after), {black, lightGray}));
  }
}

TEST(Stepping, GridShowsTheDayActuallySet) {
  Scenario s("1993-03-31 10:00:00");
  s.keys("<Right>");
  s.run();
  // April 1993 starts on a Thursday; the 30th is a Friday on row 16.
  EXPECT_TRUE(screenHas(s.hp.console, 8, 55, " April 1993 ", {black, lightGray}));
  EXPECT_TRUE(screenHas(s.hp.console, 16, 67, " 30 ", blinking({yellow, blue})));
  EXPECT_TRUE(screenHas(s.hp.console, 14, 63, " 15 ", {lightCyan, blue}));
  EXPECT_TRUE(screenHas(s.hp.console, 14, 67, " 16 ", {yellow, blue})) << "Good Friday";
}

TEST(Stepping, TwelveRightStepsComeBackToTheSameMonth) {
  Scenario s("1993-05-20 10:00:00");
  for (int i = 0; i < 12; ++i) s.keys("<Right>");
  s.keys("<PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn><PgDn>");
  s.run();
  EXPECT_EQ(s.hp.clock.date(), "05-20-1993");
}

TEST(Stepping, ReturnToHomeDate) {
  for (std::string_view key : {"C", "c", "<Alt-C>"}) {
    SCOPED_TRACE(std::string(key));
    Scenario s("1993-11-11 09:00:00");
    s.keys("<Right><PgDn>").keys(key);
    s.run();
    EXPECT_EQ(s.hp.clock.date(), "11-11-1993");
    EXPECT_TRUE(screenHas(s.hp.console, 4, 5, " 11-11-93 ", {black, lightGray}));
    EXPECT_TRUE(screenHas(s.hp.console, 8, 5, "Fri 01-01-93"));
    EXPECT_TRUE(screenHas(s.hp.console, 13, 63, " 11 ", blinking({yellow, blue})));
    // Each redraw on Veteran's Day greets again: at start and after C.
    EXPECT_EQ(s.tones(), (std::vector<std::pair<double, double>>{{175, 4}, {175, 4}}));
  }
}

TEST(Stepping, ReturnWithNothingToDoOnlyClicks) {
  // On a holiday every pass greets with a tone, so a second greeting would
  // show that C redrew the screen.
  Scenario s("1993-11-11 09:00:00");
  s.keys("Cc");
  s.run();
  EXPECT_EQ(s.tones(), (std::vector<std::pair<double, double>>{{175, 4}, {125, 2}, {125, 2}}));
  EXPECT_EQ(s.hp.clock.date(), "11-11-1993");
}

}  // namespace
}  // namespace qx
