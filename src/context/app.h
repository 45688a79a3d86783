// The one program-wide state record and the context every command runs in.
// Commands are plain procedures over App: they draw on its console, read and
// set its clock, and end by naming the point where the main cycle resumes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendar_types.h"
#include "calendar/calendar_years.h"
#include "platform/platform.h"
#include "ui/draw.h"
#include "ui/line_editor.h"
#include "ui/masked_entry.h"

namespace qx {

// Where the main cycle resumes after a command, from the most to the least
// work. programEnd is the quit command's end: the cycle returns to main.
enum class RedrawLevel { fullRedraw, panelAndGrid, noticesOnly, waitOnly, programEnd };

// What a command hands back to the main cycle: the point to resume at and
// whether the pass that follows is quiet (no December greeting) or leaves
// the alarm indicator off. A plain level is a resume that is neither.
struct Resume {
  Resume(RedrawLevel l) : level(l) {}  // NOLINT(google-explicit-constructor)
  static Resume quietly(RedrawLevel l) {
    Resume r(l);
    r.quiet = true;
    return r;
  }

  RedrawLevel level;
  bool quiet = false;
  bool alarmIndicatorHidden = false;
};

struct AppState {
  std::string titleHeading;  // code page 437, at most 40 characters
  int titleColumn = 41;
  bool settingsFileFound = false;
  ClockDate homeDate;
  bool clockResetPending = false;
  bool jingleOn = true;
  bool saverOn = true;
  std::string alarmTime;   // "hh:mm:00", or empty
  float alarmSeconds = 0;  // seconds after midnight; 0 means no alarm
  // One-shot flags of the main cycle, set from what a command returned and
  // cleared by the pass that acts on them.
  bool greetingSuppressed = false;
  bool alarmIndicatorSuppressed = false;
  bool todayIsHoliday = false;
};

// What the main screen keeps between its drawing steps.
struct MainScreenState {
  ClockDate passDate;    // the clock's date when the last pass was drawn
  DateText gridDate;     // the date whose month the grid shows
  DateText markedDay;    // the date whose day blinks
  std::string yearText;  // the last two characters of gridDate
  std::vector<int> holidayDays;
  int firstDayColumn = 48;
};

// What the user chose on the command line about how the program is used.
struct Preferences {
  // Second bindings for the keys desktops and consoles take: Esc also ends
  // the screen saver, F2 opens the help screen, F3 switches the saver, F5
  // edits the title heading, F9 opens the shell.
  bool altKeys = false;
};

// The devices come from the platform (console, keyboard, clock and the rest,
// reached as app.console and so on); the rest is the program's own.
struct App : Platform {
  explicit App(const Platform& p) : Platform(p), lineEditor(p.console, p.keyboard, p.speaker) {}

  // The devices the masked fields draw on.
  FieldDevices fieldDevices() { return {console, keyboard, speaker, clock}; }

  Preferences preferences;
  AppState state;
  CalendarState calendar;
  MainScreenState screen;
  LineEditor lineEditor;
  // Open only while start-up reads it or the title command writes it.
  std::unique_ptr<RecordFile> settingsFile;
};

// Waits n seconds; false when the F10 trap ended the wait.
inline bool waitSeconds(App& app, double seconds) { return app.keyboard.wait(seconds); }

// Seconds after midnight as the timers count them (ticks / 18.2065).
inline float nowSeconds(App& app) { return app.clock.timer(); }

// " mm-dd-yy " from a "mm-dd-yyyy" clock date: the date box text.
inline std::string dateBoxText(std::string_view clockDate) {
  std::string d(clockDate);
  if (d.size() < 8) d.resize(8, ' ');
  return " " + d.substr(0, 6) + std::string(twoDigitYear(d)) + " ";
}

// " hh:mm:ss ": the clock box text.
inline std::string clockBoxText(std::string_view time) { return " " + std::string(time) + " "; }

// The holiday table of the year on the clock, as every date-setting command
// refills it.
void refillHolidayTable(App& app);

}  // namespace qx
