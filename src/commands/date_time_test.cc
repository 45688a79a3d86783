// N, D and T through the running calendar: the clock they set, the date box,
// the holiday year, the home date that only D replaces, and a cancelled T.
#include "commands/date_time.h"

#include <gtest/gtest.h>

#include "platform/civil_time.h"
#include "testkit/entry_test_support.h"
#include "testkit/scenario.h"
#include "testkit/screen_check.h"

namespace qx {
namespace {

using entry_test::script;
using Tones = std::vector<std::pair<double, double>>;

TEST(DateCommands, NOrDSetTheClockAndTheDateBoxAndOnlyDMovesTheHomeDate) {
  struct Case {
    const char* command;
    const char* keys;
    const char* clockDate;
    const char* homeDate;
  } cases[] = {
      // Enter on the first position: today again, the month stays.
      {"N", "\r", "11-10-1993", "11-10-1993"},
      {"n", "070496", "07-04-1996", "11-10-1993"},
      {"D", "070496", "07-04-1996", "07-04-1996"},
      {"Alt-D", "022992", "02-29-1992", "02-29-1992"},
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
    SCOPED_TRACE(std::string(c.command) + " " + ::testing::PrintToString(std::string(c.keys)));
    Scenario s("1993-11-10 09:00:00");
    s.keys({c.command});
    script(s.hp.keyboard, c.keys);
    s.hp.keyboard.checkpoint([&] {
      std::string d = c.clockDate;
      EXPECT_EQ(s.hp.clock.date(), d);
      EXPECT_EQ(s.app.state.homeDate, c.homeDate);
      EXPECT_TRUE(screenHas(s.hp.console, 4, 5, " " + d.substr(0, 6) + d.substr(8) + " ", 0, 7));
      // The pass drew the new month and the hint line again.
      EXPECT_EQ(s.app.screen.markedDay, d.substr(0, 6) + d.substr(8));
      EXPECT_TRUE(screenHas(s.hp.console, 22, 18, " <N>ew Date <"));
      // The holiday table is that of the new year.
      EXPECT_EQ(s.app.calendar.holidays[1].date, "01-01-" + d.substr(8));
    });
    s.run();
  }
}

TEST(DateCommands, DAtAnotherMonthMakesItHomeSoCOnlyClicksAndQuittingKeepsIt) {
  Scenario s("1993-11-10 09:00:00");
  s.keys({"Right", "D", "Enter"});
  std::size_t tonesBeforeC = 0;
  s.hp.keyboard.checkpoint([&] {
    EXPECT_EQ(s.app.state.homeDate, "12-10-1993");
    tonesBeforeC = s.hp.speaker.events().size();
  });
  s.keys({"C"});
  s.hp.keyboard.checkpoint([&] {
    EXPECT_EQ(s.tones(tonesBeforeC), (Tones{{125, 2}}));
    EXPECT_EQ(s.hp.clock.date(), "12-10-1993");
  });
  s.keys({"Esc"});
  EXPECT_TRUE(s.run());
  EXPECT_EQ(s.hp.clock.date(), "12-10-1993");
}

TEST(DateCommands, NIntoDecemberPlaysTheGreetingAndDDoesNot) {
  for (const char* command : {"N", "D"}) {
    SCOPED_TRACE(command);
    Scenario s("1993-11-10 09:00:00");
    s.keys({command});
    script(s.hp.keyboard, "122593");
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
  s.keys({"N"});
  script(s.hp.keyboard, "070496");
  s.hp.keyboard.checkpoint([&] { EXPECT_EQ(s.app.calendar.holidays[1].date, "01-01-96"); });
  s.keys({"C"});
  s.run();
  EXPECT_EQ(s.hp.clock.date(), "11-10-1993");
  EXPECT_EQ(s.app.calendar.holidays[1].date, "01-01-93");
}

TEST(TimeCommand, SetsTheClockOrLeavesItWhenCancelled) {
  struct Case {
    const char* command;
    const char* keys;
    const char* time;  // the clock right after
  } cases[] = {
      {"T", "1030\r", "10:30:00"},
      {"Alt-T", "235958", "23:59:58"},
      {"t", "\x1b", "09:00:00"},
      {"T", "\r", "09:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + ::testing::PrintToString(std::string(c.keys)));
    Scenario s("1993-11-10 09:00:00");
    s.keys({c.command});
    script(s.hp.keyboard, c.keys);
    s.hp.keyboard.checkpoint([&] {
      EXPECT_EQ(s.hp.clock.time(), c.time);
      // Also after a cancel the pass redraws the hint line over the field.
      EXPECT_TRUE(screenHas(s.hp.console, 22, 18, " <N>ew Date <"));
    });
    s.run();
    // T sets the clock, never the alarm.
    EXPECT_TRUE(s.app.state.alarmTime.empty());
  }
}

TEST(DateCommands, UnderTheMachineClockDAndTSetTheMachinesClock) {
  Scenario s("1993-11-10 09:00:00", "", /*setsMachineClock=*/true);
  s.keys({"D"});
  script(s.hp.keyboard, "070496");
  s.keys({"T"});
  script(s.hp.keyboard, "1030\r");
  s.run();
  CivilMicros machine = s.hp.time.now();
  EXPECT_EQ(formatClockDate(dateOf(machine)), "07-04-1996");
  EXPECT_EQ(formatClockTime(microsOfDay(machine)).substr(0, 5), "10:30");
}

TEST(TimeCommand, ATimePastASetAlarmRingsAtTheNextCheck) {
  Scenario s("1993-11-10 09:00:00", "A:09:30");
  s.keys({"T"});
  script(s.hp.keyboard, "0945\r");
  s.hp.keyboard.pressAt(5, Key::character(' '));
  s.run();
  Tones chime = {{175, 4}, {125, 2}, {175, 4}};
  EXPECT_EQ(s.tones(), chime);
  EXPECT_TRUE(s.app.state.alarmTime.empty());
}

}  // namespace
}  // namespace qx
