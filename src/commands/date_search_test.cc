#include "commands/date_search.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "testkit/scenario.h"
#include "testkit/screen_check.h"

namespace qx {
namespace {

using enum Color;

TEST(DateSearch, TheDayMustExistInItsMonthInAnyYear) {
  const std::pair<std::string_view, bool> cases[] = {
      {"02-29-00", true},  {"02-29-96", true},  {"02-29-04", true},  {"02-28-93", true},
      {"02-29-93", false}, {"02-29-01", false}, {"02-30-96", false}, {"02-31-96", false},
      {"04-31-95", false}, {"06-31-95", false}, {"09-31-95", false}, {"11-31-95", false},
      {"04-30-95", true},  {"05-31-95", true},  {"12-31-76", true},  {"01-31-00", true},
  };
  for (auto [date, accepted] : cases) {
    EXPECT_EQ(checkSearchDate(date), accepted) << date;
  }
}

TEST(DateSearch, TheWeekdayComesFromTheTablesOfAllHundredYears) {
  struct Case {
    std::string_view date;
    std::string_view weekday;
  };
  const Case cases[] = {
      {"07-04-96", "Thursday"},  {"07-04-76", "Sunday"}, {"12-21-93", "Tuesday"},
      {"11-17-93", "Wednesday"}, {"01-07-94", "Friday"}, {"03-01-00", "Thursday"},
      {"12-31-99", "Friday"},    {"01-01-93", "Friday"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    EXPECT_EQ(searchWeekday(DateText(c.date)).weekdayName, c.weekday);
  }
}

// The column where an ASCII `text` starts on a row, 0 when it is not there.
int columnOnRow(const Scenario& s, int row, std::string_view text) {
  std::string cells;
  for (int c = 1; c <= Console::kColumns; ++c) cells += static_cast<char>(s.cell(row, c).ch);
  auto at = cells.find(text);
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

std::string panelText(const Scenario& s) {
  std::string panel;
  for (int r = 8; r <= 18; ++r) panel += s.text(r, 3, 42) + "\n";
  return panel;
}

TEST(DateSearch, ASearchedDateShowsItsWeekdayAndItsMonthUntilAKey) {
  Scenario s("1993-11-16 09:00:00");
  std::string panel;
  s.hp.keyboard.checkpoint([&] { panel = panelText(s); });
  s.keys("X");
  s.hp.keyboard.checkpoint([&] {
    EXPECT_TRUE(screenHas(s.hp.console, 22, 18, "          ", {black, black}));
    EXPECT_TRUE(screenHas(s.hp.console, 22, 28, "Enter New Date: ", {yellow, black}));
    EXPECT_TRUE(screenHas(s.hp.console, 22, 44, "   -  -93 ", {black, lightGray}));
  });
  s.keys("070476");
  s.hp.keyboard.checkpoint([&] {
    EXPECT_TRUE(screenHas(s.hp.console, 22, 18, "          ", {black, black}));
    EXPECT_TRUE(screenHas(s.hp.console, 22, 28, "DOW for ", {lightCyan, black}));
    EXPECT_TRUE(screenHas(s.hp.console, 22, 36, "07-04-76", {yellow, black}));
    EXPECT_TRUE(screenHas(s.hp.console, 22, 44, " is ", {lightCyan, black}));
    EXPECT_TRUE(screenHas(s.hp.console, 22, 48, "Sunday", {yellow, black}));
    EXPECT_TRUE(screenHas(s.hp.console, 22, 54, "         ", {black, black}));
    EXPECT_TRUE(
        screenHas(s.hp.console, 20, 26, "Press <Any Key> to Continue...", {lightGray, black}));
    // July 1976 began on a Thursday; the 4th blinks and is not marked as a
    // holiday; the panel keeps this year's holidays.
    int title = columnOnRow(s, 8, "July 1976");
    ASSERT_GT(title, 0) << s.screen();
    EXPECT_EQ(s.cell(8, title).fg, number(red));
    EXPECT_EQ(columnOnRow(s, 12, "1   2   3  "), 65) << s.screen();
    EXPECT_EQ(columnOnRow(s, 13, "4   5"), 49) << s.screen();
    EXPECT_EQ(s.cell(13, 49).fg, blinking({yellow}).foreground());
    EXPECT_EQ(s.cell(13, 53).fg, number(lightCyan));
    // The 11th and 25th are this month's holidays: not marked in 1976.
    EXPECT_EQ(s.cell(14, columnOnRow(s, 14, "11")).fg, number(lightCyan));
    EXPECT_EQ(s.cell(16, columnOnRow(s, 16, "25")).fg, number(lightCyan));
    EXPECT_EQ(panelText(s), panel);
  });
  // The clock runs on the screen while the view waits.
  s.keysAt(100, "q");
  s.hp.keyboard.checkpoint([&] {
    EXPECT_EQ(s.text(4, 66, 10), " 09:01:40 ");
    EXPECT_EQ(s.text(20, 18, 45), std::string(45, ' '));
    EXPECT_GT(columnOnRow(s, 8, "November 1993"), 0);
    EXPECT_EQ(s.hp.clock.date(), "11-16-1993");
  });
  std::size_t events = 0;
  s.hp.keyboard.checkpoint([&] { events = s.hp.speaker.events().size(); });
  s.run();
  // The key that ended the view ran no command: no quit, no refusal.
  EXPECT_EQ(s.hp.speaker.events().size(), events);
}

TEST(DateSearch, ADayTheMonthLacksIsRefusedAndAskedAgain) {
  struct Case {
    std::string_view typed;
    std::string_view shown;  // the result line, or empty when refused
  };
  const Case cases[] = {
      {"022900", "DOW for 02-29-00 is "},
      {"022996", "DOW for 02-29-96 is Thursday"},
      {"022993", ""},
      {"023096", ""},
      {"043195", ""},
      {"053195", "DOW for 05-31-95 is Wednesday"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Scenario s("1993-11-16 09:00:00");
    s.keys("X").keys(c.typed);
    s.hp.keyboard.checkpoint([&] {
      if (c.shown.empty()) {
        // Asked again from the prompt, with the invalid-date tone.
        EXPECT_TRUE(screenHas(s.hp.console, 22, 28, "Enter New Date: ", {yellow, black}));
        auto tones = s.tones();
        ASSERT_GE(tones.size(), 2u);
        EXPECT_EQ(tones[tones.size() - 2], (std::pair<double, double>{150, 4}));
      } else {
        EXPECT_NE(s.row(22).find(c.shown), std::string::npos) << s.screen();
      }
    });
    if (c.shown.empty()) {
      // The search goes on with the next date that exists.
      s.keys("123199");
      s.hp.keyboard.checkpoint([&] {
        EXPECT_NE(s.row(22).find("DOW for 12-31-99 is Friday"), std::string::npos) << s.screen();
      });
    }
    s.run();
  }
}

TEST(DateSearch, EscOrEnterFirstSearchesTodayAndTheLineIsCentred) {
  struct Case {
    std::string_view start;
    std::string_view key;
    std::string_view line;
    int column;
  };
  const Case cases[] = {
      {"1993-11-16 09:00:00", "<Esc>", "DOW for 11-16-93 is Tuesday", 27},
      {"1993-11-17 09:00:00", "<Enter>", "DOW for 11-17-93 is Wednesday", 26},
      {"1994-01-07 09:00:00", "<Esc>", "DOW for 01-07-94 is Friday", 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Scenario s(c.start);
    s.keys("X").keys(c.key);
    s.hp.keyboard.checkpoint([&] { EXPECT_EQ(columnOnRow(s, 22, c.line), c.column); });
    s.run();
  }
}

TEST(DateSearch, TheDecemberPassAfterTheViewIsQuiet) {
  Scenario s("1993-12-21 09:00:00");
  s.keys("X<Esc>");
  s.hp.keyboard.checkpoint(
      [&] { EXPECT_GT(columnOnRow(s, 22, "DOW for 12-21-93 is Tuesday"), 0) << s.screen(); });
  std::size_t events = 0;
  s.hp.keyboard.checkpoint([&] { events = s.hp.speaker.events().size(); });
  s.keys("<Enter>");
  s.hp.keyboard.checkpoint([&] {
    // No greeting: the pass went on to the hint line and the notices.
    EXPECT_EQ(s.hp.speaker.events().size(), events);
    EXPECT_TRUE(screenHas(s.hp.console, 22, 18, " <N>ew Date <"));
    EXPECT_GT(columnOnRow(s, 8, "December 1993"), 0);
    events = s.hp.speaker.events().size();
  });
  // The quiet pass is spent: the next ordinary pass greets again.
  s.keys("<F1>x");
  s.run();
  bool jingleAgain = false;
  for (std::size_t i = events; i < s.hp.speaker.events().size(); ++i) {
    jingleAgain = jingleAgain || s.hp.speaker.events()[i].kind == SoundEvent::Kind::note;
  }
  EXPECT_TRUE(jingleAgain);
}

// The searched month's grid against the civil calendar: every month of a
// common and of a leap year, so that a month begins in each of the seven
// weekday columns in both. Each day stands under its weekday and the grid
// holds nothing after the last.
TEST(DateSearch, TheSearchedMonthsGridAgreesWithTheCivilCalendar) {
  using namespace std::chrono;
  for (int y : {1993, 1996}) {
    for (unsigned m = 1; m <= 12; ++m) {
      const year_month ym{year{y}, month{m}};
      const int first = static_cast<int>(weekday{sys_days{ym / 1}}.c_encoding());  // 0 Sunday
      const int length = static_cast<int>(static_cast<unsigned>((ym / last).day()));
      char date[16];
      std::snprintf(date, sizeof date, "%02u-01-%02d", m, y % 100);
      SCOPED_TRACE(date);
      Scenario s("1993-06-15 09:00:00");
      s.keys("X").keys(std::string(date).substr(0, 2) + "01" + std::string(date).substr(6));
      s.run();
      ASSERT_NE(s.row(22).find(std::string("DOW for ") + date), std::string::npos) << s.screen();
      for (int slot = 0; slot < first; ++slot) {
        EXPECT_EQ(s.text(12, 47 + 4 * slot, 4), "    ") << "before the first day";
      }
      for (int d = 1; d <= length + 1; ++d) {
        const int slot = first + d - 1;
        const int row = 12 + slot / 7;
        const int weekdayColumn = 48 + 4 * (slot % 7);
        if (row > 17) break;
        if (d > length) {
          EXPECT_EQ(s.text(row, weekdayColumn - 1, 4), "    ") << "after the last day";
        } else if (d < 10) {
          EXPECT_EQ(s.text(row, weekdayColumn, 3), " " + std::to_string(d) + " ") << d;
        } else {
          EXPECT_EQ(s.text(row, weekdayColumn - 1, 4), " " + std::to_string(d) + " ") << d;
        }
      }
    }
  }
}

}  // namespace
}  // namespace qx
