// The masked date and time fields, driven key by key: where each position
// sends the cursor for every kind of key, what a finished field yields, the
// year rules and the invalid-date restart.
#include "ui/masked_entry.h"

#include <gtest/gtest.h>

#include <random>

#include "testkit/entry_test_support.h"
#include "testkit/scenario.h"
#include "testkit/screen_check.h"

namespace qx {
namespace {

using enum Color;

using entry_test::rejectBeeps;

// What a field did with a run of keys: either it finished with a result, or
// it is waiting for the next key with the cursor on some column.
struct FieldRun {
  bool finished = false;
  std::string result;
  int cursorColumn = 0;
  bool cursorVisible = false;
  int beeps = 0;
  std::string row22;  // columns 44 to 58
};

template <typename Field>
FieldRun runField(std::string_view start, std::string_view keys, Field field) {
  Scenario s(start);
  s.keys(keys);
  FieldRun out;
  // False when the script ran out while the field waited for a key.
  out.finished = s.runPart([&](App& app) { out.result = field(app); });
  out.cursorColumn = s.hp.console.column();
  out.cursorVisible = s.hp.console.cursorVisible();
  out.beeps = rejectBeeps(s.tones());
  out.row22 = s.text(22, 44, 15);
  return out;
}

FieldRun runDate(std::string_view keys, DateFieldKind kind = DateFieldKind::systemDate,
                 std::string_view start = "1993-11-11 09:00:00") {
  return runField(start, keys, [kind](App& app) { return runDateField(app.fieldDevices(), kind); });
}

// The time field in clock mode; the result is the clock's time afterwards,
// or "" when nothing was set.
FieldRun runTime(std::string_view keys) {
  return runField("1993-11-11 09:00:00", keys, [](App& app) {
    std::string before = app.clock.time();
    if (auto t = readTime(app.fieldDevices(), TimeFieldPurpose::clockTime)) app.clock.setTime(*t);
    std::string after = app.clock.time();
    return after == before ? std::string() : after;
  });
}

// The time field asking for the alarm; the result is the typed time, or ""
// when it was cancelled.
FieldRun runAlarmTime(std::string_view keys) {
  return runField("1993-11-11 09:00:00", keys, [](App& app) {
    return readTime(app.fieldDevices(), TimeFieldPurpose::alarmTime).value_or("");
  });
}

struct PositionCase {
  const char* keys;
  int column;  // where the cursor waits afterwards
  int beeps;
};

TEST(DateField, EachPositionTakesOnlyItsKeysAndMovesTheCursorByItsRules) {
  const PositionCase cases[] = {
      // month tens
      {"", 45, 0},
      {"2", 45, 1},
      {"<Backspace>", 45, 1},
      {"<Left>", 45, 1},
      {"a", 45, 1},
      {"1", 46, 0},
      // month units: a refused key goes back to month tens
      {"13", 45, 1},
      {"00", 45, 1},
      {"1<Left>", 45, 1},
      {"1<Enter>", 45, 1},
      {"1<Backspace>", 45, 0},
      {"1<Esc>", 45, 0},
      {"10", 48, 0},
      {"09", 48, 0},
      // day tens
      {"124", 48, 1},
      {"12<Left>", 48, 1},
      {"12<Enter>", 48, 1},
      {"12<Backspace>", 46, 0},
      {"12<Esc>", 45, 0},
      {"123", 49, 0},
      // day units: a refused key stays
      {"1232", 49, 1},
      {"1200", 49, 1},
      {"123<Left>", 49, 1},
      {"123<Enter>", 49, 1},
      {"123<Backspace>", 48, 0},
      {"123<Esc>", 45, 0},
      {"1231", 51, 0},
      {"1209", 51, 0},
      // year tens: only 9; Backspace skips the merged day's units
      {"12318", 51, 1},
      {"12310", 51, 1},
      {"1231<Left>", 51, 1},
      {"1231<Backspace>", 48, 0},
      {"1231<Esc>", 45, 0},
      {"12319", 52, 0},
      // year units: 2 to 9
      {"123191", 52, 1},
      {"123190", 52, 1},
      {"12319<Left>", 52, 1},
      {"12319<Backspace>", 51, 0},
      {"12319<Esc>", 45, 0},
      // back on month tens after Esc, the next digits overtype the old ones
      {"1231<Esc>0", 46, 0},
  };
  for (const PositionCase& c : cases) {
    FieldRun run = runDate(c.keys);
    SCOPED_TRACE(c.keys);
    EXPECT_FALSE(run.finished) << run.result;
    EXPECT_EQ(run.cursorColumn, c.column);
    EXPECT_TRUE(run.cursorVisible);
    EXPECT_EQ(run.beeps, c.beeps);
  }
}

TEST(DateField, RefusedDigitsStayVisibleUntilOvertyped) {
  FieldRun run = runDate("13");
  EXPECT_EQ(run.row22.substr(0, 10), " 1 -  -93 ");
  run = runDate("12319<Esc>0");
  EXPECT_EQ(run.row22.substr(0, 10), " 02-31-93 ");
}

TEST(DateField, FinishedFieldsAndTheYearRulesOfEnter) {
  struct Case {
    const char* start;
    DateFieldKind kind;
    const char* keys;
    const char* result;
  } cases[] = {
      {"1993-11-11 09:00:00", DateFieldKind::systemDate, "<Enter>", "11-11-93"},
      {"1993-11-11 09:00:00", DateFieldKind::systemDate, "<Esc>", "11-11-93"},
      {"1993-11-11 09:00:00", DateFieldKind::systemDate, "123196", "12-31-96"},
      {"1993-11-11 09:00:00", DateFieldKind::systemDate, "022992", "02-29-92"},
      // Enter on year tens keeps the system year; on year units it joins the
      // typed 9 to the system year's last digit.
      {"1996-03-01 09:00:00", DateFieldKind::systemDate, "1231<Enter>", "12-31-96"},
      {"1993-11-11 09:00:00", DateFieldKind::systemDate, "12319<Enter>", "12-31-93"},
      {"1996-03-01 09:00:00", DateFieldKind::systemDate, "0704<Enter>", "07-04-96"},
      // Out of the nineties Enter on year tens still takes the system year;
      // the range check is readDate's.
      {"2001-05-05 09:00:00", DateFieldKind::systemDate, "1231<Enter>", "12-31-01"},
      // The search takes any year and checks no range.
      {"1993-11-11 09:00:00", DateFieldKind::searchDate, "070476", "07-04-76"},
      {"1993-11-11 09:00:00", DateFieldKind::searchDate, "070400", "07-04-00"},
      {"1993-11-11 09:00:00", DateFieldKind::searchDate, "12318<Enter>", "12-31-83"},
      {"1993-11-11 09:00:00", DateFieldKind::searchDate, "1231<Enter>", "12-31-93"},
      {"1993-11-11 09:00:00", DateFieldKind::searchDate, "<Enter>", "11-11-93"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.keys) + " at " + c.start);
    FieldRun run = runDate(c.keys, c.kind, c.start);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.result, c.result);
    EXPECT_EQ(run.row22.substr(1, 8), c.result);
    EXPECT_FALSE(run.cursorVisible);
    EXPECT_EQ(run.beeps, 0);
  }
}

TEST(DateField, AYearOutsideTheNinetiesIsRefusedBackToMonthTens) {
  // With the clock in 1990, 9 and Enter make 90.
  FieldRun run = runDate("12319<Enter>", DateFieldKind::systemDate, "1990-06-01 09:00:00");
  EXPECT_FALSE(run.finished);
  EXPECT_EQ(run.cursorColumn, 45);
  EXPECT_EQ(run.beeps, 1);
  run = runDate("12319<Enter>", DateFieldKind::searchDate, "1990-06-01 09:00:00");
  EXPECT_EQ(run.result, "12-31-90");
}

TEST(DateField, DrawsItsPromptAndAMaskWithOnlyTheYear) {
  Scenario s("1994-05-10 09:00:00");
  s.hp.keyboard.checkpoint([&] {
    EXPECT_TRUE(screenHas(s.hp.console, 22, 28, "Enter New Date: ", {yellow, black}));
    EXPECT_TRUE(screenHas(s.hp.console, 22, 44, "   -  -94 ", {black, lightGray}));
  });
  s.keys("0704");
  s.hp.keyboard.checkpoint([&] {
    EXPECT_TRUE(screenHas(s.hp.console, 22, 44, " 07-04-94 ", {black, lightGray}));
  });
  EXPECT_FALSE(
      s.runPart([](App& app) { runDateField(app.fieldDevices(), DateFieldKind::systemDate); }));
}

TEST(ReadDate, AcceptsFebruary29OfTheLeapYearsAndLeavesTheDate) {
  for (std::string_view keys : {"022992", "022996", "<Enter>"}) {
    Scenario s("1993-11-11 09:00:00");
    s.keys(keys);
    EXPECT_EQ(readDate(s.app.fieldDevices()),
              keys == "<Enter>" ? "11-11-93" : std::string("02-29-9") + keys[5]);
    EXPECT_TRUE(s.tones().empty()) << keys;
  }
}

TEST(ReadDate, AnImpossibleDayShowsTheMessageForThreeSecondsAndStartsOver) {
  Scenario w("1993-11-11 09:00:00");
  w.keys("022993");
  w.hp.keyboard.checkpoint([&] {
    // A fresh field: the prompt again and none of the typed digits.
    EXPECT_TRUE(screenHas(w.hp.console, 22, 25, "   ", {black, black}));
    EXPECT_TRUE(screenHas(w.hp.console, 22, 54, "   ", {black, black}));
    EXPECT_TRUE(screenHas(w.hp.console, 22, 28, "Enter New Date: ", {yellow, black}));
    EXPECT_TRUE(screenHas(w.hp.console, 22, 44, "   -  -93 ", {black, lightGray}));
    EXPECT_EQ(w.hp.console.column(), 45);
  });
  w.keys("022893");
  EXPECT_EQ(readDate(w.app.fieldDevices()), "02-28-93");

  ASSERT_EQ(w.waits.size(), 1u);
  EXPECT_EQ(w.waits[0].seconds, 3);
  EXPECT_TRUE(screenHas(w.waits[0].screen, 22, 25, " Invalid Date has been Entered! ",
                        blinking({black, lightGray})));
  EXPECT_EQ(w.hp.speaker.tones(), (std::vector<std::pair<double, double>>{{150, 4}, {125, 2}}));
}

TEST(ReadDate, TodayWithAYearBefore92ChimesAndStartsOver) {
  Scenario s("2001-05-05 09:00:00");
  s.keys("<Enter>");
  s.hp.keyboard.checkpoint([&] { EXPECT_EQ(s.hp.console.column(), 45); });
  s.keys("050595");
  EXPECT_EQ(readDate(s.app.fieldDevices()), "05-05-95");
  EXPECT_EQ(s.tones(), (std::vector<std::pair<double, double>>{{175, 4}, {125, 2}, {175, 4}}));
}

TEST(TimeField, EachPositionTakesOnlyItsKeysAndMovesTheCursorByItsRules) {
  const PositionCase cases[] = {
      // hour tens
      {"", 50, 0},
      {"3", 50, 1},
      {"<Backspace>", 50, 1},
      {"<Left>", 50, 1},
      {"2", 51, 0},
      // hour units: a refused key goes back to hour tens
      {"24", 50, 1},
      {"2<Left>", 50, 1},
      {"2<Enter>", 50, 1},
      {"2<Backspace>", 50, 0},
      {"2<Esc>", 50, 0},
      {"19", 53, 0},
      {"23", 53, 0},
      // minute tens
      {"236", 53, 1},
      {"23<Left>", 53, 1},
      {"23<Enter>", 53, 1},
      {"23<Backspace>", 50, 0},
      {"23<Esc>", 50, 0},
      {"235", 54, 0},
      // minute units: a refused key goes back to minute tens
      {"235x", 53, 1},
      {"235<Enter>", 53, 1},
      {"235<Backspace>", 53, 0},
      {"235<Esc>", 50, 0},
      {"2359", 56, 0},
      // second tens
      {"23596", 56, 1},
      {"2359<Left>", 56, 1},
      {"2359<Backspace>", 53, 0},
      {"2359<Esc>", 50, 0},
      {"23595", 57, 0},
      // second units: a refused key goes back to second tens
      {"23595x", 56, 1},
      {"23595<Left>", 56, 1},
      {"23595<Enter>", 56, 1},
      {"23595<Backspace>", 56, 0},
      {"23595<Esc>", 50, 0},
  };
  for (const PositionCase& c : cases) {
    FieldRun run = runTime(c.keys);
    SCOPED_TRACE(c.keys);
    EXPECT_FALSE(run.finished);
    EXPECT_EQ(run.cursorColumn, c.column);
    EXPECT_TRUE(run.cursorVisible);
    EXPECT_EQ(run.beeps, c.beeps);
  }
}

// Each typed digit stands in its own cell of the mask as soon as it is typed.
TEST(MaskedFields, EachDigitShowsInItsPlaceWhileTyping) {
  const struct {
    bool time;
    const char* keys;
    const char* field;  // the field's cells, its blank margins included
  } cases[] = {
      {false, "0", " 0 -  -93 "},     {false, "04", " 04-  -93 "},
      {false, "043", " 04-3 -93 "},   {false, "0430", " 04-30-93 "},
      {false, "04309", " 04-30-93 "}, {false, "043095", " 04-30-95 "},
      {true, "1", " 19:00:00 "},      {true, "10", " 10:00:00 "},
      {true, "103", " 10:30:00 "},    {true, "1035", " 10:35:00 "},
      {true, "10354", " 10:35:40 "},  {true, "103541", " 10:35:41 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    FieldRun run = c.time ? runTime(c.keys) : runDate(c.keys);
    EXPECT_EQ(run.row22.substr(c.time ? 5 : 0, 10), c.field);
  }
}

TEST(TimeField, FinishedAndCancelledFields) {
  struct Case {
    const char* keys;
    const char* clockAfter;  // "" when the clock was not set
  } cases[] = {
      {"<Enter>", ""},
      {"<Esc>", ""},
      {"2359<Enter>", "23:59:00"},
      {"235959", "23:59:59"},
      {"0000<Enter>", "00:00:00"},
      {"32410730<Enter>", "10:30:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    FieldRun run = runTime(c.keys);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.result, c.clockAfter);
    EXPECT_FALSE(run.cursorVisible);
    if (*c.clockAfter != 0) {
      EXPECT_EQ(run.row22.substr(6, 8), c.clockAfter);
    }
  }
}

// An alarm at 00:00 could never ring (0 seconds means no alarm), so the
// alarm's field refuses the minute that would make it, as it refuses a wrong
// digit; the clock's field takes midnight.
TEST(TimeField, TheAlarmsFieldRefusesMidnightAsAWrongDigit) {
  const PositionCase refused[] = {
      {"0000", 53, 1},
      {"00000", 54, 1},
      {"0000<Enter>", 53, 2},
  };
  for (const PositionCase& c : refused) {
    SCOPED_TRACE(c.keys);
    FieldRun run = runAlarmTime(c.keys);
    EXPECT_FALSE(run.finished) << run.result;
    EXPECT_EQ(run.cursorColumn, c.column);
    EXPECT_EQ(run.beeps, c.beeps);
  }
  const struct {
    const char* keys;
    const char* result;
  } taken[] = {
      {"000001<Enter>", "00:01:00"},
      {"0001<Enter>", "00:01:00"},
      {"2359<Enter>", "23:59:00"},
      {"1000<Enter>", "10:00:00"},
  };
  for (const auto& c : taken) {
    SCOPED_TRACE(c.keys);
    FieldRun run = runAlarmTime(c.keys);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.result, c.result);
  }
  FieldRun clock = runTime("0000<Enter>");
  ASSERT_TRUE(clock.finished);
  EXPECT_EQ(clock.result, "00:00:00");
}

TEST(TimeField, BlanksTheHintLineAndOffersThePromptOfItsMode) {
  for (bool alarm : {false, true}) {
    Scenario s("1993-11-11 08:14:50");
    s.app.console.print(22, 18, 0, 7, std::string(45, 'x'));
    s.hp.keyboard.checkpoint([&] {
      EXPECT_TRUE(screenHas(s.hp.console, 22, 18, "    ", {black, black}));
      EXPECT_TRUE(screenHas(s.hp.console, 22, 22,
                            alarm ? "Enter Alarm Reminder Time: " : "Enter New Time (Hr:Mn:Sc): ",
                            {lightCyan, black}));
      EXPECT_TRUE(screenHas(s.hp.console, 22, 49, " 08:14:50 ", {black, lightGray}));
      EXPECT_TRUE(screenHas(s.hp.console, 22, 59, "    ", {black, black}));
    });
    s.keys("074530");
    // The field only hands back what was typed; the caller sets the clock or
    // arms the alarm.
    EXPECT_EQ(readTime(s.app.fieldDevices(),
                       alarm ? TimeFieldPurpose::alarmTime : TimeFieldPurpose::clockTime),
              "07:45:30");
    EXPECT_EQ(s.app.clock.time(), "08:14:50");
    EXPECT_TRUE(s.app.state.alarm.alarmTime().empty());
  }
}

}  // namespace
}  // namespace qx

namespace qx {
namespace {

// Whatever is typed, a finished field holds a value the clock can take.
TEST(MaskedFields, RandomKeysNeverYieldAnImpossibleValue) {
  const std::vector<std::string_view> alphabet = {
      "0", "1", "2", "3", "4", "5",       "6",     "7",           "8",      "9", "0",
      "1", "2", "3", "4", "5", "<Enter>", "<Esc>", "<Backspace>", "<Left>", "a"};
  std::mt19937 random(1993);
  for (int round = 0; round < 600; ++round) {
    std::string keys;
    for (int i = 0; i < 14; ++i) keys += alphabet[random() % alphabet.size()];
    SCOPED_TRACE(keys);

    FieldRun date = runDate(keys);
    if (date.finished && !keys.starts_with("<Enter>") && !keys.starts_with("<Esc>")) {
      long month = numericValue(date.result.substr(0, 2));
      long day = numericValue(date.result.substr(3, 2));
      long year = numericValue(date.result.substr(6, 2));
      EXPECT_TRUE(month >= 1 && month <= 12 && day >= 1 && day <= 31 && year >= 92 && year <= 99)
          << date.result;
    }
    FieldRun time = runTime(keys);
    if (time.finished && !time.result.empty()) {
      EXPECT_LE(numericValue(time.result.substr(0, 2)), 23) << time.result;
      EXPECT_LE(numericValue(time.result.substr(3, 2)), 59) << time.result;
      EXPECT_LE(numericValue(time.result.substr(6, 2)), 59) << time.result;
    }
  }
}

}  // namespace
}  // namespace qx
