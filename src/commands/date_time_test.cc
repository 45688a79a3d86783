// N, D and T through the running calendar: the clock they set, the date box,
// the holiday year, the home date that only D replaces, and a cancelled T.
#include "commands/date_time.h"

#include <gtest/gtest.h>

#include "platform/civil_time.h"
#include "platform/headless/screen_dump.h"
#include "testkit/scenario.h"
#include "testkit/screen_check.h"

namespace qx {
namespace {

using enum Color;

using Tones = std::vector<std::pair<double, double>>;

// The number of the day the grid blinks, read from its cells (blinking
// yellow on blue).
std::string blinkingDay(const Console& con) {
  std::string digits;
  for (int r = 12; r <= 18; ++r) {
    for (int c = 46; c <= 75; ++c) {
      const Cell& cell = con.at(r, c);
      if (cell.fg == 30 && cell.bg == 1 && cell.ch != ' ') digits += static_cast<char>(cell.ch);
    }
  }
  return digits;
}

// The date of the holiday panel's first row, New Year's Day of the table's
// year.
std::string newYearOnThePanel(const Console& con) { return textAt(con, 8, 9, 8); }

TEST(DateCommands, NOrDSetTheClockAndTheDateBoxAndOnlyDMovesTheHomeDate) {
  struct Case {
    const char* command;
    const char* keys;
    const char* clockDate;
    const char* homeDate;
  } cases[] = {
      // Enter on the first position: today again, the month stays.
      {"N", "<Enter>", "11-10-1993", "11-10-1993"},
      {"n", "070496", "07-04-1996", "11-10-1993"},
      {"D", "070496", "07-04-1996", "07-04-1996"},
      {"<Alt-D>", "022992", "02-29-1992", "02-29-1992"},
      // A refused date never reaches the clock; the field starts over.
      {"N",
       "022993"
       "030193",
       "03-01-1993", "11-10-1993"},
      // Only the date accepted becomes home, in the clock's own form.
      {"D",
       "022993"
       "070496",
       "07-04-1996", "07-04-1996"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + c.keys);
    Scenario s("1993-11-10 09:00:00");
    s.keys(c.command).keys(c.keys);
    s.hp.keyboard.checkpoint([&] {
      std::string d = c.clockDate;
      EXPECT_EQ(s.hp.clock.date(), d);
      EXPECT_EQ(s.app.state.homeDate, c.homeDate);
      EXPECT_TRUE(screenHas(s.hp.console, 4, 5, " " + d.substr(0, 6) + d.substr(8) + " ",
                            {black, lightGray}));
      // The pass drew the new month and the hint line again.
      EXPECT_EQ(blinkingDay(s.hp.console), std::to_string(std::stoi(d.substr(3, 2))));
      EXPECT_NE(textAt(s.hp.console, 8, 45, 32).find(d.substr(6)), std::string::npos);
      EXPECT_TRUE(screenHas(s.hp.console, 22, 18, " <N>ew Date <"));
      // The holiday panel is that of the new year.
      EXPECT_EQ(newYearOnThePanel(s.hp.console), "01-01-" + d.substr(8));
    });
    s.run();
  }
}

TEST(DateCommands, DAtAnotherMonthMakesItHomeSoCOnlyClicksAndQuittingKeepsIt) {
  Scenario s("1993-11-10 09:00:00");
  s.keys("<Right>D<Enter>");
  std::size_t tonesBeforeC = 0;
  s.hp.keyboard.checkpoint([&] {
    EXPECT_EQ(s.app.state.homeDate, "12-10-1993");
    tonesBeforeC = s.hp.speaker.events().size();
  });
  s.keys("C");
  s.hp.keyboard.checkpoint([&] {
    EXPECT_EQ(s.tones(tonesBeforeC), (Tones{{125, 2}}));
    EXPECT_EQ(s.hp.clock.date(), "12-10-1993");
  });
  s.keys("<Esc>");
  EXPECT_TRUE(s.run());
  EXPECT_EQ(s.hp.clock.date(), "12-10-1993");
}

TEST(DateCommands, NIntoDecemberPlaysTheGreetingAndDDoesNot) {
  for (const char* command : {"N", "D"}) {
    SCOPED_TRACE(command);
    Scenario s("1993-11-10 09:00:00");
    s.keys(command).keys("122593");
    s.run();
    EXPECT_EQ(s.hp.clock.date(), "12-25-1993");
    long notes = 0;
    for (const SoundEvent& e : s.hp.speaker.events()) notes += e.kind == SoundEvent::Kind::note;
    if (std::string(command) == "N") {
      EXPECT_GT(notes, 0);
    } else {
      EXPECT_EQ(notes, 0);
    }
  }
}

TEST(DateCommands, CAfterNReturnsToTheHomeDateAndItsYearsHolidays) {
  Scenario s("1993-11-10 09:00:00");
  s.keys("N");
  s.keys("070496");
  s.hp.keyboard.checkpoint([&] { EXPECT_EQ(newYearOnThePanel(s.hp.console), "01-01-96"); });
  s.keys("C");
  s.run();
  EXPECT_EQ(s.hp.clock.date(), "11-10-1993");
  EXPECT_EQ(newYearOnThePanel(s.hp.console), "01-01-93");
}

TEST(TimeCommand, SetsTheClockOrLeavesItWhenCancelled) {
  struct Case {
    const char* command;
    const char* keys;
    const char* time;  // the clock right after
  } cases[] = {
      {"T", "1030<Enter>", "10:30:00"},
      {"<Alt-T>", "235958", "23:59:58"},
      {"t", "<Esc>", "09:00:00"},
      {"T", "<Enter>", "09:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + c.keys);
    Scenario s("1993-11-10 09:00:00");
    s.keys(c.command).keys(c.keys);
    s.hp.keyboard.checkpoint([&] {
      EXPECT_EQ(s.hp.clock.time(), c.time);
      // Also after a cancel the pass redraws the hint line over the field.
      EXPECT_TRUE(screenHas(s.hp.console, 22, 18, " <N>ew Date <"));
    });
    s.run();
    // T sets the clock, never the alarm.
    EXPECT_TRUE(s.app.state.alarm.alarmTime().empty());
  }
}

TEST(DateCommands, UnderTheMachineClockDAndTSetTheMachinesClock) {
  Scenario s("1993-11-10 09:00:00", "", /*setsMachineClock=*/true);
  s.keys("D");
  s.keys("070496");
  s.keys("T");
  s.keys("1030<Enter>");
  s.run();
  CivilMicros machine = s.hp.time.now();
  EXPECT_EQ(formatClockDate(dateOf(machine)), "07-04-1996");
  EXPECT_EQ(formatClockTime(microsOfDay(machine)).substr(0, 5), "10:30");
}

TEST(TimeCommand, ATimePastASetAlarmRingsAtTheNextCheck) {
  Scenario s("1993-11-10 09:00:00", "A:09:30");
  s.keys("T");
  s.keys("0945<Enter>");
  s.keysAt(5, " ");
  s.run();
  Tones chime = {{175, 4}, {125, 2}, {175, 4}};
  EXPECT_EQ(s.tones(), chime);
  EXPECT_TRUE(s.app.state.alarm.alarmTime().empty());
}

// The first and last day of the months of each length, and the months on
// either side of the year, as typed into N, D and X and given as the start-up
// argument. The date commands take only the years 92 to 99; the search takes
// any year.
TEST(DateEntry, TheBoundaryDaysAndMonthsInEveryCommandThatTakesADate) {
  const struct {
    const char* date;
    bool setsDate;  // N, D and the start-up argument
    bool searched;  // X
  } cases[] = {
      {"01-01-93", true, true},   {"01-31-93", true, true},   {"01-32-93", false, false},
      {"02-01-93", true, true},   {"02-28-93", true, true},   {"02-29-93", false, false},
      {"02-29-92", true, true},   {"02-30-92", false, false}, {"03-31-93", true, true},
      {"04-01-93", true, true},   {"04-30-93", true, true},   {"04-31-93", false, false},
      {"06-01-93", true, true},   {"06-30-93", true, true},   {"06-31-93", false, false},
      {"09-01-93", true, true},   {"09-30-93", true, true},   {"09-31-93", false, false},
      {"10-01-93", true, true},   {"11-01-93", true, true},   {"11-30-93", true, true},
      {"11-31-93", false, false}, {"12-01-93", true, true},   {"12-31-93", true, true},
      {"12-32-93", false, false}, {"00-15-93", false, false}, {"13-01-93", false, false},
      {"01-01-92", true, true},   {"12-31-99", true, true},   {"12-31-91", false, true},
      {"01-01-00", false, true},
  };
  for (const auto& c : cases) {
    const std::string date = c.date;
    const std::string clockDate = date.substr(0, 6) + "19" + date.substr(6);
    const std::string digits = date.substr(0, 2) + date.substr(3, 2) + date.substr(6, 2);
    SCOPED_TRACE(date);
    for (const char* command : {"N", "D"}) {
      SCOPED_TRACE(command);
      Scenario w("1993-06-15 10:00:00");
      w.keys(command).keys(digits);
      w.run();
      EXPECT_EQ(w.hp.clock.date(), c.setsDate ? clockDate : "06-15-1993");
      if (std::string(command) == "D") {
        EXPECT_EQ(w.app.state.homeDate, c.setsDate ? clockDate : "06-15-1993");
      }
    }
    {
      SCOPED_TRACE("X");
      Scenario w("1993-06-15 10:00:00");
      w.keys("X").keys(digits);
      w.run();
      EXPECT_EQ(rowText(w.hp.console, 22).find("DOW for " + date + " is ") != std::string::npos,
                c.searched)
          << dumpScreen(w.hp.console);
    }
    {
      SCOPED_TRACE("start-up argument");
      Scenario w("1993-06-15 10:00:00", date);
      w.run();
      EXPECT_EQ(w.hp.clock.date(), c.setsDate ? clockDate : "06-15-1993");
      EXPECT_EQ(w.waitShowing(14, 12, "Invalid Date Parameter") == nullptr, c.setsDate);
    }
  }
}

}  // namespace
}  // namespace qx
