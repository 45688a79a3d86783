// The main cycle: which keys reach which commands, the refusal of every other
// key, the wait loop's sleeping and wake-ups, and what each resume point
// redraws.
#include "program/main_cycle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "testkit/scenario.h"
#include "testkit/screen_check.h"

namespace qx {
namespace {

using enum Color;

using Tones = std::vector<std::pair<double, double>>;

// Every cell with its colours, except row 4 where the clock runs.
std::string allButClockRow(const Console& con) {
  std::string out;
  for (int r = 1; r <= Console::kRows; ++r) {
    if (r == 4) continue;
    for (int c = 1; c <= Console::kColumns; ++c) {
      const Cell& cell = con.at(r, c);
      out += {static_cast<char>(cell.ch), static_cast<char>(cell.fg), static_cast<char>(cell.bg)};
    }
  }
  return out;
}

TEST(MainCycle, KeysWithoutACommandOnlyClick) {
  const std::string_view keys[] = {
      "<F2>",    "<F3>",  "<F5>",       "<F9>",        "<F10>",     "<Home>",     "<Up>",
      "<Down>",  "<End>", "<Alt-Q>",    "<Alt-N>",     "<Ctrl-F1>", "<Shift-F3>", "<Alt-F2>",
      "<Enter>", "<Tab>", "<Ctrl-C>",   "<Backspace>", "q",         "B",          "1",
      " ",       "@",     "<Char-200>", "<Ctrl-@>",    "<Ext-200>", "<Unknown>",
  };
  for (std::string_view key : keys) {
    SCOPED_TRACE(key);
    Scenario s("1993-06-15 10:00:00");
    std::string before;
    s.hp.keyboard.checkpoint([&] { before = allButClockRow(s.hp.console); });
    s.keys(key);
    s.run();
    EXPECT_EQ(s.tones(), (Tones{{125, 2}}));
    EXPECT_EQ(s.hp.clock.date(), "06-15-1993");
    EXPECT_EQ(allButClockRow(s.hp.console), before) << s.screen();
  }
}

// Small letters and Alt-letters run the same command as the capital: the
// screens, tones and clocks of the three runs agree.
TEST(MainCycle, SmallLettersAndAltLettersMeanTheCapital) {
  // The capital, the small letter and the Alt-letter, when there is one.
  const std::vector<std::string_view> letters[] = {
      {"N", "n"},
      {"D", "d", "<Alt-D>"},
      {"C", "c", "<Alt-C>"},
      {"J", "j", "<Alt-J>"},
      {"A", "a", "<Alt-A>"},
      {"O", "o", "<Alt-O>"},
      {"T", "t", "<Alt-T>"},
      {"S", "s", "<Alt-S>"},
      {"X", "x", "<Alt-X>"},
  };
  struct Outcome {
    std::string screen, date;
    Tones tones;
  };
  auto runWith = [](std::string_view key) {
    Scenario s("1993-06-15 10:00:00");
    s.keys("<Right>").keys(key);
    s.run();
    return Outcome{s.screen(), s.hp.clock.date(), s.tones()};
  };
  for (const auto& spellings : letters) {
    SCOPED_TRACE(spellings[0]);
    Outcome upper = runWith(spellings[0]);
    for (std::size_t i = 1; i < spellings.size(); ++i) {
      Outcome o = runWith(spellings[i]);
      EXPECT_EQ(o.screen, upper.screen) << spellings[i];
      EXPECT_EQ(o.date, upper.date) << spellings[i];
      EXPECT_EQ(o.tones, upper.tones) << spellings[i];
    }
  }
}

// With --alt-keys, F2, F3, F5 and F9 do what F1, Alt-F1, Ctrl-F5 and
// Ctrl-F10 do, which keep working; without it they are refused (above).
TEST(MainCycle, SecondKeyBindingsDoWhatTheFirstDo) {
  const std::pair<std::string_view, std::string_view> bindings[] = {
      {"<F2>", "<F1>"}, {"<F3>", "<Alt-F1>"}, {"<F5>", "<Ctrl-F5>"}, {"<F9>", "<Ctrl-F10>"}};
  struct Outcome {
    std::string screen;
    Tones tones;
    std::vector<std::string> shellRan;
    bool saverOn;
    long notes;  // of the December jingle
  };
  auto runWith = [](std::string_view start, std::string_view key, bool altKeys) {
    Scenario s(start);
    s.app.preferences.altKeys = altKeys;
    // After the greeting of the first pass, which would take the keys, and
    // each after the command before has ended (the saver's switch discards
    // what is typed during its notice). In December the key again and then
    // N, after which the greeting plays unless the key kept it quiet.
    s.keysAt(30, "<Right>").keysAt(31, key).keysAt(40, "<Left>");
    s.keysAt(50, key).keysAt(60, "N<Enter>");
    s.run();
    long notes = 0;
    for (const SoundEvent& e : s.hp.speaker.events()) notes += e.kind == SoundEvent::Kind::note;
    return Outcome{s.screen(), s.tones(), s.hp.shell.ran, s.app.state.saverOn, notes};
  };
  for (const auto& [second, first] : bindings) {
    for (std::string_view start : {"1993-06-15 10:00:00", "1993-12-15 10:00:00"}) {
      SCOPED_TRACE(std::string(second) + " for " + std::string(first) + " from " +
                   std::string(start));
      Outcome want = runWith(start, first, false);
      for (const Outcome& o : {runWith(start, second, true), runWith(start, first, true)}) {
        EXPECT_EQ(o.screen, want.screen);
        EXPECT_EQ(o.tones, want.tones);
        EXPECT_EQ(o.shellRan, want.shellRan);
        EXPECT_EQ(o.saverOn, want.saverOn);
        EXPECT_EQ(o.notes, want.notes);
      }
      Outcome refused = runWith(start, second, false);
      if (start.substr(5, 2) == "06") {
        EXPECT_EQ(refused.tones, (Tones{{125, 2}, {125, 2}})) << "a click each time";
      }
      EXPECT_TRUE(refused.shellRan.empty());
      EXPECT_TRUE(refused.saverOn);
    }
  }
}

TEST(MainCycle, WaitSleepsUntilTheClockTextTurns) {
  Scenario w("1993-06-15 10:00:00");
  w.app.state.saverOn = false;
  w.hp.keyboard.setIdleAllowance(100);
  std::vector<double> pollAt;
  int stale = 0;
  w.beforePoll = [&] {
    pollAt.push_back(w.hp.clock.secondsOfDay());
    if (textAt(w.hp.console, 4, 66, 10) != clockBoxText(w.hp.clock.time())) ++stale;
  };
  w.run();
  ASSERT_GT(pollAt.size(), 90u);
  EXPECT_LT(pollAt.size(), 110u) << "about one wake-up a second";
  EXPECT_EQ(stale, 0);
  for (std::size_t i = 0; i < pollAt.size(); ++i) {
    double timeout = w.pollTimeouts[i];
    EXPECT_GT(timeout, 0);
    EXPECT_LE(timeout, 1.01);
    // It never sleeps past the moment the clock text turns (x.50) by more
    // than a few milliseconds.
    double turn = std::floor(pollAt[i] - 0.5) + 1.5;
    EXPECT_LE(pollAt[i] + timeout, turn + 0.005) << "poll at " << pollAt[i];
  }
}

bool wokeWithin(const std::vector<double>& pollAt, double from, double to) {
  for (double t : pollAt) {
    if (t >= from && t <= to) return true;
  }
  return false;
}

TEST(MainCycle, WaitWakesWhenTheAlarmFallsDue) {
  Scenario w("1993-06-15 09:59:50", "A:10:00");
  w.hp.keyboard.setIdleAllowance(20);
  std::vector<double> pollAt;
  w.beforePoll = [&] { pollAt.push_back(w.hp.clock.secondsOfDay()); };
  w.run();
  EXPECT_TRUE(wokeWithin(pollAt, 36000, 36000 + 1.5 / kTicksPerSecond));
}

TEST(MainCycle, AnAlarmAlreadyPastRingsOnTheFirstPoll) {
  // Due an hour ago: nothing to wait for, not even the clock text's turn.
  Scenario s("1993-06-15 10:00:00", "A:09:00");
  s.hp.keyboard.setIdleAllowance(2);
  s.run();
  ASSERT_FALSE(s.hp.speaker.events().empty());
  EXPECT_EQ(s.tones(), (Tones{{175, 4}, {125, 2}, {175, 4}}));
  // The headless poll moves the clock on by at least a tick.
  EXPECT_LT(s.hp.speaker.events().front().queuedAt, 1.5 / kTicksPerSecond);
}

TEST(MainCycle, WaitWakesWhenTheIdleTimeEnds) {
  Scenario w("1993-06-15 10:00:00");
  w.hp.keyboard.setIdleAllowance(130);
  std::vector<double> pollAt;
  w.beforePoll = [&] { pollAt.push_back(w.hp.clock.secondsOfDay()); };
  w.run();
  // The idle time counts from the timer at the first poll, in whole ticks.
  // The saver then holds the program, so look at when each poll would wake.
  ASSERT_FALSE(pollAt.empty());
  double idleEnd = pollAt.front() + 120;
  std::vector<double> wakeAt;
  for (std::size_t i = 0; i < pollAt.size(); ++i) {
    wakeAt.push_back(pollAt[i] + w.pollTimeouts[i]);
  }
  EXPECT_TRUE(wokeWithin(wakeAt, idleEnd - 1 / kTicksPerSecond, idleEnd + 1.5 / kTicksPerSecond));
}

TEST(MainCycle, KeysTypedDuringANoticeAreHandledAfterIt) {
  // Veteran's Day greets for a second; the arrow typed meanwhile still counts.
  Scenario s("1993-11-11 09:00:00");
  s.keysDuringWait("<Right>");
  s.run();
  EXPECT_EQ(s.hp.clock.date(), "12-11-1993");
  EXPECT_TRUE(screenHas(s.hp.console, 8, 54, " December 1993 ", {black, lightGray}));
}

int holidayNotices(const Scenario& w) {
  int n = 0;
  for (const auto& wait : w.waits) {
    if (textAt(wait.screen, 20, 34, 14) == "Happy Holiday!") ++n;
  }
  return n;
}

TEST(MainCycle, DecemberPassAfterAStepShowsTheNoticesInstead) {
  // Christmas Day: the first pass belongs to the greeting, so no holiday
  // notice. January 25 is no holiday and gets none either; back on Christmas
  // the step keeps the greeting away, so the notice is shown.
  Scenario w("1993-12-25 10:00:00");
  w.hp.keyboard.checkpoint([&] { EXPECT_EQ(holidayNotices(w), 0); });
  w.keys("<Right>");
  w.hp.keyboard.checkpoint([&] {
    EXPECT_EQ(holidayNotices(w), 0);
    EXPECT_TRUE(screenHas(w.hp.console, 8, 54, " January 1993 ", {black, lightGray}));
  });
  w.keys("<Left>");
  w.run();
  EXPECT_EQ(holidayNotices(w), 1);
  EXPECT_EQ(w.hp.clock.date(), "12-25-1993");
  EXPECT_TRUE(screenHas(w.hp.console, 18, 19, "Christmas ", blinking({red, black})));
}

TEST(MainCycle, EscEndsTheCycleWithStatusZero) {
  Scenario s("1993-06-15 10:00:00");
  s.keys("<Right><Esc><Right>");
  EXPECT_TRUE(s.run());
  EXPECT_EQ(s.exitStatus(), 0);
  EXPECT_EQ(s.hp.clock.date(), "06-15-1993");
}

TEST(MainCycle, KeyOnThePollWhereTheAlarmFallsDueIsDropped) {
  Scenario s("1993-06-15 09:59:50", "A:10:00");
  // Arrives just after the alarm's tick, before the loop's own wake-up.
  s.keysAt(10.001, "<Right>");
  s.keys("<Left>");  // stops the ringing
  s.run();
  EXPECT_EQ(s.hp.clock.date(), "06-15-1993");
  EXPECT_EQ(s.tones(), (Tones{{175, 4}, {125, 2}, {175, 4}}));
  EXPECT_EQ(s.app.state.alarm.alarmSeconds(), 0);
}

TEST(MainCycle, AlarmsThatCanNeverFallDue) {
  for (std::string_view argument : {"A:00:00", "A:25:70"}) {
    SCOPED_TRACE(std::string(argument));
    Scenario s("1993-06-15 23:59:30", argument);
    s.app.state.saverOn = false;
    s.hp.keyboard.setIdleAllowance(90);
    s.run();
    EXPECT_EQ(s.tones(), Tones{});
    EXPECT_EQ(s.hp.clock.date(), "06-16-1993");
  }
}

TEST(MainCycle, IdleTimeStartsTheSaver) {
  struct Case {
    std::string_view start;
    bool saverOn;
    double keyAt;  // a refused key at this many seconds, or none when 0
    double allowance;
    double saverAt;  // seconds after start, or -1 for never
  } cases[] = {
      {"1993-06-15 10:00:00", true, 0, 130, 120},
      {"1993-06-15 10:00:00", false, 0, 300, -1},
      // A refused key starts the 120 seconds again.
      {"1993-06-15 10:00:00", true, 60, 150, 180},
      // An idle end past midnight is never reached, before or after it.
      {"1993-06-15 23:59:00", true, 0, 300, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + (c.saverOn ? " on" : " off") + " key at " +
                 std::to_string(c.keyAt));
    Scenario w(c.start);
    w.app.state.saverOn = c.saverOn;
    if (c.keyAt > 0) w.keysAt(c.keyAt, "<F2>");
    w.hp.keyboard.setIdleAllowance(c.allowance);
    double startedAt = -1;
    w.onArm = [&] {
      if (startedAt < 0) startedAt = w.hp.time.elapsed();
    };
    w.run();
    if (c.saverAt < 0) {
      EXPECT_EQ(startedAt, -1);
    } else {
      EXPECT_NEAR(startedAt, c.saverAt, 1.5 / kTicksPerSecond);
    }
  }
}

}  // namespace
}  // namespace qx

namespace qx {
namespace {

// Left open over midnight, the calendar follows the date by itself: the date
// box, the grid with the new day blinking. The pass is quiet and no key: no
// jingle, no notice.
TEST(MainCycle, AtMidnightTheDateBoxAndTheGridFollowTheNewDate) {
  struct Case {
    const char* start;
    const char* argument;
    const char* dateBox;
    const char* monthTitle;
    int markedRow, markedColumn;  // the new day in the grid
  } cases[] = {
      {"1993-11-11 23:59:50", "", " 11-12-93 ", " November 1993 ", 13, 68},
      {"1993-12-31 23:59:50", "*", " 01-01-94 ", " January 1994 ", 12, 72},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Scenario w(c.start, c.argument);
    std::size_t tonesAtStart = 0;
    bool started = false;
    w.beforePoll = [&] {
      if (!started) tonesAtStart = w.hp.speaker.events().size();
      started = true;
    };
    w.hp.keyboard.setIdleAllowance(20);
    w.run();
    const Console& con = w.hp.console;
    EXPECT_TRUE(screenHas(con, 4, 5, c.dateBox, {black, lightGray})) << dumpScreen(con);
    EXPECT_NE(rowText(con, 8).find(c.monthTitle), std::string::npos) << dumpScreen(con);
    EXPECT_EQ(con.at(c.markedRow, c.markedColumn).fg, blinking({yellow}).foreground())
        << dumpScreen(con);
    EXPECT_EQ(w.hp.speaker.events().size(), tonesAtStart);
    EXPECT_TRUE(screenHas(con, 20, 18, std::string(45, ' '))) << "no notice";
  }
}

// A midnight that starts a new year brings that year's holidays to the
// panel, whether the calendar waits for a key then or a command runs across
// it (a time field left open).
TEST(MainCycle, ANewYearAtMidnightBringsItsHolidaysToThePanel) {
  struct Case {
    const char* name;
    std::function<void(Scenario&)> keys;
  } cases[] = {
      {"waiting", [](Scenario&) {}},
      {"a field open",
       [](Scenario& w) {
         w.keys("T");
         w.keysAt(15, "<Enter>");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario w("1993-12-31 23:59:50", "*");
    c.keys(w);
    w.hp.keyboard.setIdleAllowance(25);
    w.run();
    const Console& con = w.hp.console;
    ASSERT_TRUE(screenHas(con, 4, 5, " 01-01-94 ")) << dumpScreen(con);
    EXPECT_TRUE(screenHas(con, 8, 5, "Sat 01-01-94  New Year's Day")) << dumpScreen(con);
    EXPECT_TRUE(screenHas(con, 11, 5, "Fri 04-15-94  Good Friday")) << dumpScreen(con);
    EXPECT_TRUE(screenHas(con, 18, 5, "Sun 12-25-94  Christmas")) << dumpScreen(con);
    // New Year's Day is the day shown, and its name blinks in red.
    EXPECT_TRUE(screenHas(con, 8, 19, "New Year's Day", blinking({red, black}))) << dumpScreen(con);
  }
}

// At the midnight that leaves 1999 the calendar's clock goes to 01-02-1993
// with "Date Validation Indicated!", as a start in a year it cannot show
// does; the home date stays, so C and Esc still come back to it. With the
// machine's clock, the machine runs on into 2000 untouched: the calendar
// goes on with a clock of its own from then on, and even the quit leaves the
// machine's date alone.
TEST(MainCycle, TheMidnightThatLeaves1999PutsTheClockOn01021993) {
  for (bool machineClock : {false, true}) {
    SCOPED_TRACE(machineClock ? "--clock=system" : "--clock=program");
    Scenario w("1999-12-31 23:59:50", "*", machineClock);
    w.keysAt(20, "c");
    Console afterMidnight;
    w.beforePoll = [&] {
      if (w.hp.time.elapsed() > 15 && w.hp.time.elapsed() < 19) afterMidnight = w.hp.console;
    };
    w.keysAt(30, "<Esc>");
    EXPECT_TRUE(w.run());

    const Console& con = afterMidnight;
    EXPECT_TRUE(screenHas(con, 4, 5, " 01-02-93 ", {black, lightGray})) << dumpScreen(con);
    EXPECT_NE(rowText(con, 8).find(" January 1993 "), std::string::npos) << dumpScreen(con);
    // 1993 began on a Friday: the 1st under F, the 2nd blinking under S.
    EXPECT_TRUE(screenHas(con, 12, 68, " 1 ")) << dumpScreen(con);
    EXPECT_EQ(con.at(12, 72).fg, blinking({yellow}).foreground()) << dumpScreen(con);
    EXPECT_TRUE(screenHas(con, 8, 5, "Fri 01-01-93  New Year's Day")) << dumpScreen(con);
    const Scenario::Wait* notice = w.waitShowing(20, 28, "Date Validation Indicated!");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->seconds, 3);
    EXPECT_GE(notice->startedAt, 10.0);
    EXPECT_LT(notice->startedAt, 11.0);
    EXPECT_EQ(w.app.state.homeDate, "12-31-1999");
    // C went home to the last day of 1999, and Esc left it there.
    EXPECT_EQ(w.hp.clock.date(), "12-31-1999");
    CivilDate machine = dateOf(w.hp.time.now());
    if (machineClock) {
      EXPECT_EQ(machine.year, 2000);
      EXPECT_EQ(machine.month, 1);
      EXPECT_EQ(machine.day, 1);
    }
  }
}

// The screen saver's banner and the help screen carry a date box too: past
// the end of 1999 it shows the calendar's 01-02-93, never a year 00.
TEST(MainCycle, TheSaverAndTheHelpScreenShowNoYearPast1999) {
  for (const char* key : {"S", "<F1>"}) {
    SCOPED_TRACE(key);
    Scenario w("1999-12-31 23:59:50", "*");
    w.keys(key);
    w.keysAt(20, "<F10>");
    std::vector<std::string> seen;  // the screens after midnight
    w.beforePoll = [&] {
      if (w.hp.time.elapsed() > 11) seen.push_back(dumpScreen(w.hp.console));
    };
    w.run();
    for (const Scenario::Wait& wait : w.waits) {
      if (wait.startedAt > 11) seen.push_back(dumpScreen(wait.screen));
    }
    ASSERT_FALSE(seen.empty());
    for (const std::string& screen : seen) {
      EXPECT_EQ(screen.find("01-01-00"), std::string::npos) << screen;
      EXPECT_NE(screen.find(" 01-02-93 "), std::string::npos) << screen;
    }
  }
}

// Over midnight the clock box turns from 23:59:59 to 00:00:00 at the half
// second, as every second turns, and the date box follows the date at
// midnight itself, not at the clock's next turn half a second later.
TEST(MainCycle, OverMidnightTheClockReadsZeroHoursAndTheDateFollowsAtOnce) {
  Scenario w("1993-06-15 23:59:58");
  struct Seen {
    double at;  // simulated seconds since the start
    std::string clock, date;
  };
  std::vector<Seen> seen;
  w.beforePoll = [&] {
    seen.push_back(
        {w.hp.time.elapsed(), textAt(w.hp.console, 4, 66, 10), textAt(w.hp.console, 4, 5, 10)});
  };
  w.hp.keyboard.setIdleAllowance(4);
  w.run();
  ASSERT_FALSE(seen.empty());
  double newDateAt = -1;
  for (const Seen& s : seen) {
    SCOPED_TRACE(s.at);
    EXPECT_EQ(s.clock.find(" 24:"), std::string::npos) << s.clock;
    // 23:59:58 is 1.5 seconds before the text turns to 00:00:00.
    if (s.at >= 1.5) {
      EXPECT_NE(s.clock.find(" 00:00:0"), std::string::npos) << s.clock;
    } else if (s.at >= 0.5) {
      EXPECT_EQ(s.clock, " 23:59:59 ");
    }
    if (newDateAt < 0 && s.date == " 06-16-93 ") newDateAt = s.at;
    if (s.at < 2.0) {
      EXPECT_EQ(s.date, " 06-15-93 ");
    }
  }
  EXPECT_GE(newDateAt, 2.0);
  EXPECT_LT(newDateAt, 2.0 + 0.05) << "the date box lagged behind midnight";
}

// A command that runs across midnight comes back to the new date: the date
// box, the holiday marks and the grid all follow it, whatever resume point the
// command names (J: panel and grid after its two-second notice; T: a field
// that sat open; X: a search view left after midnight).
TEST(MainCycle, ACommandThatRunsAcrossMidnightLeavesNoOldDateShown) {
  struct Case {
    const char* name;
    std::function<void(Scenario&)> keys;
  } cases[] = {
      {"J", [](Scenario& w) { w.keys("J"); }},
      {"T",
       [](Scenario& w) {
         w.keys("T");
         w.keysAt(5, "<Enter>");
       }},
      {"X",
       [](Scenario& w) {
         w.keys("X<Enter>");
         w.keysAt(5, "x");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario w("1993-11-11 23:59:58");
    c.keys(w);
    w.hp.keyboard.setIdleAllowance(10);
    w.run();
    const Console& con = w.hp.console;
    EXPECT_EQ(w.hp.clock.date(), "11-12-1993");
    EXPECT_TRUE(screenHas(con, 4, 5, " 11-12-93 ", {black, lightGray})) << dumpScreen(con);
    // The 12th blinks in the grid; Veteran's Day is no longer today.
    EXPECT_EQ(con.at(13, 68).fg, blinking({yellow}).foreground()) << dumpScreen(con);
    EXPECT_EQ(con.at(13, 64).fg, number(yellow)) << dumpScreen(con);
    EXPECT_TRUE(screenHas(con, 16, 19, "Veteran's Day ", {yellow, black})) << dumpScreen(con);
  }
}

// The alarm's ring and the help screen show the date too, and it follows
// midnight while they wait.
TEST(MainCycle, TheRingAndTheHelpScreenFollowMidnight) {
  {
    SCOPED_TRACE("ring");
    Scenario w("1993-11-11 23:59:50", "A:23:59");
    w.hp.keyboard.setIdleAllowance(20);
    w.run();
    const Console& con = w.hp.console;
    ASSERT_TRUE(screenHas(con, 22, 26, "Time Alarm Set for: ")) << dumpScreen(con);
    EXPECT_TRUE(screenHas(con, 4, 5, " 11-12-93 ", {black, lightGray})) << dumpScreen(con);
    EXPECT_EQ(con.at(13, 68).fg, blinking({yellow}).foreground()) << dumpScreen(con);
  }
  {
    SCOPED_TRACE("help");
    Scenario w("1993-11-11 23:59:50");
    w.keys("<F1>");
    w.keysAt(20, "x");
    bool followed = false;
    w.beforePoll = [&] {
      if (w.hp.time.elapsed() > 12 && w.hp.time.elapsed() < 19) {
        followed = followed || textAt(w.hp.console, 3, 4, 10) == " 11-12-93 ";
      }
    };
    w.run();
    EXPECT_TRUE(followed);
  }
}

}  // namespace
}  // namespace qx
