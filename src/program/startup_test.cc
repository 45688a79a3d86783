// Start-up through the real program: the command-line argument, the clock
// check with the home date, and the title heading from the settings file.
#include "program/startup.h"
#include "context/settings_file.h"

#include <gtest/gtest.h>

#include <string>

#include "testkit/golden_screen.h"
#include "testkit/scenario.h"
#include "testkit/screen_check.h"

namespace qx {
namespace {

using enum Color;

using Tones = std::vector<std::pair<double, double>>;

struct ArgumentCase {
  std::string_view argument;
  std::string_view alarmTime;
  float alarmSeconds;
  bool jingleOn;
};

TEST(StartUp, AlarmAndJingleArguments) {
  const ArgumentCase cases[] = {
      {"", "", 0, true},
      {"*", "", 0, false},
      {"A:07:30", "07:30:00", 27000, true},
      {"A:07:30*", "07:30:00", 27000, false},
      {"   A:07:30", "07:30:00", 27000, true},
      {"A:00:01", "00:01:00", 60, true},
      {"A:23:59", "23:59:00", 86340, true},
      // Malformed alarms are ignored without a word; a trailing star still counts.
      // So is a time that could never ring: 00:00 (0 means no alarm) and
      // anything that is not a time of day.
      {"A:00:00", "", 0, true},
      {"A:00:00*", "", 0, false},
      {"A:25:70", "", 0, true},
      {"A:24:00", "", 0, true},
      {"A:12:60", "", 0, true},
      {"A:7:30", "", 0, true},
      {"A:7:30*", "", 0, false},
      // Each of hh and mm is two digits. Read by their leading digits these
      // would ring at 07:30, 00:30, 12:03 and 07:03 under an indicator of
      // "7a:30:00", " 7:30:00", "12:3x:00" and "07:3*:00".
      {"A:7a:30", "", 0, true},
      {"A: 7:30", "", 0, true},
      {"A:12:3x", "", 0, true},
      {"A:07:3*", "", 0, false},
      {"A:", "", 0, true},
      {"A:*", "", 0, false},
  };
  for (const ArgumentCase& c : cases) {
    Scenario w("1993-06-15 10:00:00", c.argument);
    w.run();
    const AppState& st = w.app.state;
    SCOPED_TRACE(std::string(c.argument));
    EXPECT_EQ(st.alarm.alarmTime(), c.alarmTime);
    EXPECT_EQ(st.alarm.alarmSeconds(), c.alarmSeconds);
    EXPECT_EQ(st.jingleOn, c.jingleOn);
    EXPECT_EQ(w.hp.clock.date(), "06-15-1993");
    EXPECT_TRUE(w.waits.empty()) << "no notice expected";
    EXPECT_TRUE(screenHas(w.hp.console, 18, 29, c.jingleOn ? "*" : " ", {lightGray, black}));
    if (c.alarmTime.empty()) {
      EXPECT_TRUE(screenHas(w.hp.console, 2, 65, blanks(12)));
    } else {
      EXPECT_TRUE(screenHas(w.hp.console, 2, 65, "* " + std::string(c.alarmTime) + " *",
                            {lightGray, black}));
      EXPECT_TRUE(screenHas(w.hp.console, 2, 77, " ", {lightCyan, black}));
    }
  }
}

TEST(StartUp, DateArgumentShowsThatDateAndKeepsTheHomeDate) {
  struct Case {
    std::string_view argument, clockAfter, dateBox;
  } cases[] = {
      {"12-25-93", "12-25-1993", " 12-25-93 "},
      {"12-25-1993", "12-25-1993", " 12-25-93 "},
      {"12-25/93", "12-25-1993", " 12-25-93 "},
      // Only 19yy exists here: a four-digit year of another century keeps
      // its last two digits.
      {"12-25-2093", "12-25-1993", " 12-25-93 "},
      // The clock takes a one-digit day as it stands.
      {"12-5-93", "12-05-1993", " 12-05-93 "},
      {"12-5/93", "12-05-1993", " 12-05-93 "},
      {"12-5-1993", "12-05-1993", " 12-05-93 "},
  };
  for (const Case& c : cases) {
    Scenario w("1994-05-10 08:00:00", c.argument);
    w.run();
    SCOPED_TRACE(std::string(c.argument));
    EXPECT_EQ(w.hp.clock.date(), c.clockAfter);
    EXPECT_EQ(w.app.state.homeDate, "05-10-1994");
    EXPECT_TRUE(screenHas(w.hp.console, 8, 54, " December 1993 ", {black, lightGray}));
    EXPECT_TRUE(screenHas(w.hp.console, 4, 5, c.dateBox, {black, lightGray}));
    EXPECT_TRUE(screenHas(w.hp.console, 8, 5, "Fri 01-01-93", {white, black}));
    EXPECT_EQ(w.waitShowing(14, 12, "Invalid Date Parameter"), nullptr);
  }
}

TEST(StartUp, RejectedDateArgumentKeepsTheClockAndSaysSo) {
  const std::string_view rejected[] = {
      "a:07:30",  "12/25/93",   "13-05-93", "00-15-93", "02-29-93", "04-31-94",
      "12-25-85", "01-05-2001", "1-5-93",   "x",        "-",
  };
  for (std::string_view argument : rejected) {
    Scenario w("1993-06-15 10:00:00", argument);
    w.run();
    SCOPED_TRACE(std::string(argument));
    EXPECT_EQ(w.hp.clock.date(), "06-15-1993");
    EXPECT_EQ(w.hp.speaker.tones(), (Tones{{175, 4}, {125, 2}}));
    const auto* notice = w.waitShowing(14, 12, "Invalid Date Parameter");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->seconds, 3);
    // The tones were queued before the notice was drawn and sound while it stands.
    EXPECT_EQ(w.hp.speaker.events().front().queuedAt, 0);
    // The notice alone, boxed on a screen cleared to blue; the same for
    // every argument.
    EXPECT_TRUE(matchesGolden(notice->screen, "invalid-date-parameter"));
    // The main screen is drawn over it afterwards.
    EXPECT_TRUE(screenHas(w.hp.console, 4, 5, " 06-15-93 ", {black, lightGray}));
  }
}

TEST(StartUp, AnyCommandLineStartsTheCalendar) {
  std::string everyByte;
  for (int b = 1; b < 256; ++b) everyByte += static_cast<char>(b);
  const std::string arguments[] = {
      std::string(100'000, 'A'),
      "A:" + std::string(5000, ':'),
      std::string("12-\0-93", 7),
      std::string("\0", 1),
      "\xff\xfe-\x80-\x01\x02",
      everyByte,
      "A:\xff\xff:\xff\xff",
      "--",
      "12-",
      "12-25-",
      "99-99-99",
      "-12-25-93",
      "12-25-93 extra",
  };
  for (const std::string& argument : arguments) {
    Scenario w("1993-06-15 10:00:00", argument);
    w.run();
    SCOPED_TRACE(argument.substr(0, 20));
    EXPECT_EQ(w.hp.clock.date(), "06-15-1993");
    EXPECT_TRUE(screenHas(w.hp.console, 8, 56, " June 1993 ", {black, lightGray}));
  }
}

TEST(StartUp, ClockCheck) {
  // Two digits 95: no reset; the century is fixed for the tables, and the
  // home date keeps the clock's own year for the way out.
  {
    Scenario w("2095-03-04 10:00:00", "");
    w.keys("<Esc>");
    EXPECT_TRUE(w.run());
    EXPECT_EQ(w.app.state.homeDate, "03-04-2095");
    EXPECT_EQ(w.waitShowing(20, 28, "Date Validation Indicated!"), nullptr);
    EXPECT_EQ(w.hp.clock.date(), "03-04-2095");
  }
  {
    Scenario w("2095-03-04 10:00:00", "");
    w.run();
    EXPECT_EQ(w.hp.clock.date(), "03-04-1995");
    EXPECT_TRUE(screenHas(w.hp.console, 8, 55, " March 1995 ", {black, lightGray}));
    EXPECT_TRUE(screenHas(w.hp.console, 8, 5, "Sun 01-01-95", {white, black}));
  }
  // 2001 ends in 01, below 92: the calendar starts on 01-02-1993 and says so.
  {
    Scenario w("2001-06-30 10:00:00", "");
    w.keys("<Esc>");
    EXPECT_TRUE(w.run());
    EXPECT_EQ(w.app.state.homeDate, "01-02-1993");
    EXPECT_EQ(w.hp.clock.date(), "01-02-1993");
    const auto* notice = w.waitShowing(20, 28, "Date Validation Indicated!");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->seconds, 3);
    EXPECT_TRUE(screenHas(notice->screen, 20, 28, "Date Validation Indicated!",
                          blinking({lightCyan, black})));
    EXPECT_TRUE(screenHas(notice->screen, 12, 72, " 2 ", blinking({yellow, blue})));
    EXPECT_EQ(w.hp.speaker.tones(), (Tones{{125, 2}, {150, 4}, {125, 2}}));
  }
}

TEST(StartUp, ClockResetNoticeIsErasedAfterItsWait) {
  Scenario s("1985-07-01 10:00:00");
  s.run();
  EXPECT_TRUE(screenHas(s.hp.console, 20, 27, blanks(30), {black, black}));
  EXPECT_EQ(s.hp.clock.date(), "01-02-1993");
}

void writeSettings(Scenario& s, std::string_view bytes) {
  s.hp.files.putFile(kSettingsFileName, std::string(bytes));
  s.hp.files.setAttributes(kSettingsFileName, 3);
}

std::string readBack(Scenario& s) { return s.hp.files.contents(kSettingsFileName).value_or(""); }

TEST(StartUp, TitleHeadingFromTheSettingsFile) {
  struct Case {
    std::string file;  // empty: no file
    bool present;
    std::string heading;
  } cases[] = {
      {"", false, "Press Ctrl-F5 to set a title heading"},
      {encodeSettingsRecord("Ann's Desk"), true, "Ann's Desk"},
      {encodeSettingsRecord("Office of the Morlan County Clerk 1993"), true,
       "Office of the Morlan County Clerk 1993"},
      {encodeSettingsRecord("   Indented"), true, "   Indented"},
      // Only the record is read, however long the file.
      {encodeSettingsRecord("Long File") + std::string(3 << 20, 'z'), true, "Long File"},
      // A cut-off record gives what it holds of the title.
      {"Short head", true, "Short head"},
      {"Title     ", true, "Title"},
      {"", true, "Press Ctrl-F5 to set a title heading"},
      {"          ", true, "Press Ctrl-F5 to set a title heading"},
      // A complete record of blanks is a heading of nothing, as saved.
      {encodeSettingsRecord(""), true, ""},
  };
  for (const Case& c : cases) {
    Scenario s("1993-06-15 10:00:00");
    if (c.present) writeSettings(s, c.file);
    s.run();
    SCOPED_TRACE(c.heading);
    EXPECT_EQ(s.app.state.titleHeading, c.heading);
    EXPECT_EQ(s.app.state.settingsFileFound, c.present);
    int column = (82 - static_cast<int>(c.heading.size())) / 2;
    EXPECT_EQ(s.app.state.titleColumn, column);
    if (!c.heading.empty()) {
      EXPECT_TRUE(screenHas(s.hp.console, 4, column, c.heading, {yellow, black}));
    }
    if (c.present) {
      EXPECT_EQ(readBack(s), c.file) << "start-up never changes the file";
    }
  }
}

TEST(StartUp, FullWidthHeadingStaysInsideItsBox) {
  // 40 characters, as long as the file holds, start at column 21; the box
  // has room up to column 59, and its right edge stands at 60.
  Scenario s("1993-06-15 10:00:00");
  writeSettings(s, encodeSettingsRecord(std::string(39, 'x') + "y"));
  s.run();
  EXPECT_EQ(s.app.state.titleHeading, std::string(39, 'x') + "y");
  EXPECT_TRUE(screenHas(s.hp.console, 4, 20, "│" + std::string(39, 'x') + "│"));
  EXPECT_TRUE(screenHas(s.hp.console, 4, 60, "│", {red, black}));
}

TEST(StartUp, SettingsRecordLayout) {
  std::string record = encodeSettingsRecord("Heading");
  ASSERT_EQ(record.size(), 44u);
  EXPECT_EQ(record.substr(0, 40), "Heading" + blanks(33));
  EXPECT_EQ(record.substr(40), std::string("\x00\xD4\xEF\x47", 4));
  std::string long50(50, 'x');
  EXPECT_EQ(encodeSettingsRecord(long50).substr(0, 40), std::string(40, 'x'));
  EXPECT_EQ(decodeSettingsTitle(encodeSettingsRecord(long50)), std::string(40, 'x'));
  EXPECT_EQ(decodeSettingsTitle(encodeSettingsRecord("Tab\tand blank ")), "Tab\tand blank");
}

}  // namespace
}  // namespace qx
