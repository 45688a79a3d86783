// The main screen and the one owner of what it shows. The frame and hint box
// are fixed and drawn on a full redraw only; a pass then draws the holiday
// panel and the month grid from the clock's date, and after them the December
// greeting or the status notices. Commands do not paint this screen: they say
// in their Resume (commands/resume.h) what they changed (the date, the hint
// box), and the screen draws that before the pass. The notices it owes the
// user (a holiday, a reset clock) wait here until a pass shows them.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendar_types.h"
#include "context/app_state.h"
#include "platform/platform.h"
#include "ui/draw.h"

namespace qx {

// Row 22 inside the hint box: where the hint line, the fields and the results
// of the commands stand.
inline constexpr Span kHintLine{22, 18, 45};
// The holiday panel's rows are the eleven below this one.
inline constexpr int kHolidayPanelTop = 7;

// The December greeting's tune, in the music player's macro language: two
// seconds a string. J switches it on and off (jingleOn).
inline constexpr std::array<std::string_view, 5> Jingle = {
    "MF O3 L8 EE E4 EE E4", "EG C. D16 E4 P4", "FF F. F16 F EE L16 EE", "L4 GGFD", "C1"};

// What a command changed that the main screen draws again before the pass.
struct ScreenChanges {
  // The command set the clock's date: the date box and the holiday table
  // follow it.
  bool dateMoved = false;
  // The command's field covered the hint box's frame.
  bool hintBoxSpoilt = false;
};

// " mm-dd-yy " from a "mm-dd-yyyy" clock date: the date box text.
std::string dateBoxText(std::string_view clockDate);
// " hh:mm:ss ": the clock box text.
inline std::string clockBoxText(std::string_view time) { return " " + std::string(time) + " "; }

// The grid shows the calendar's month, or a searched date's month with that
// date's week rotation, no holidays and a red title.
enum class GridView { calendar, searchResult };

class MainScreen {
 public:
  MainScreen(const Platform& devices, const AppState& state);

  // The fixed parts of a full redraw.
  void drawFrame();
  void drawHintBox();
  // Row 4, column 5: the date box with the given date (the clock's, read
  // once by the caller).
  void drawDateBox(const ClockDate& date);
  // Row 4, column 66: the clock box with the clock's time. The alarm's ring
  // writes the digits alone, leaving the box's blanks as they stand.
  enum class ClockCells { wholeBox, digitsOnly };
  void drawClockBox(ClockCells cells = ClockCells::wholeBox);

  // The holiday table of the year on the clock, as every date-setting
  // command and the start make it.
  void refillHolidayTable();
  // The clock's date as just read, or 01-02-1993 when that lay past 1999 in
  // a year the calendar cannot show (the midnight that leaves 1999): the
  // clock is put there, as a start in such a year puts it, and the next
  // notices say so. The machine's clock is never moved for it: the clock
  // keeps time of its own from then on.
  ClockDate inCalendarYears(ClockDate date);

  // What a command's Resume says it changed, drawn before the pass.
  void takeChanges(const ScreenChanges& changes);
  // The pass: the clock's date becomes the screen's, then the holiday panel
  // and the grid.
  void drawPass();
  // The pass's last step when it is not quiet and the date is in December:
  // true when the greeting took the place of the notices.
  bool greetsInDecember(bool quiet);
  // The greeting, with the indicator (unless hidden) and the hint line.
  void playGreeting(bool indicatorHidden);
  // The hint line, the alarm indicator (unless hidden) and the notices due.
  void drawStatusNotices(bool indicatorHidden);
  void drawHintLine();
  void drawAlarmIndicator(bool hidden);
  // Blanks where the indicator stands, for an alarm that rings or is gone.
  void eraseAlarmIndicator();

  // The start found the clock outside the calendar's years and reset it:
  // the first pass says so.
  void noteClockReset() { clockResetPending_ = true; }

  // Whether the clock's date has turned since the last pass (midnight, or a
  // clock moved from outside).
  bool dateTurned();
  // The date box, the holiday panel and the grid follow a turned date with
  // its day blinking, the panel in the new date's year; no greeting, and no
  // notice but the one of a clock that left the calendar's years, which it
  // leaves owed: true when it is.
  bool followNewDate();

  // The searched month in the grid, with the searched year's rotation.
  void drawSearchResult(const DateText& date, const WeekRotation& rotation);

 private:
  void preparePass();
  void fillHolidaysFor(const ClockDate& date);
  void drawHolidayPanel();
  void drawMonthGrid(const DateText& shown, const WeekRotation& rotation, GridView view);
  void playJingle();

  Platform devices_;
  const AppState& state_;

  // The calendar view: the grid's month and the current year's rotation.
  MonthInfo monthInfo_;
  std::string jan1Weekday_;  // empty until a year has been set
  WeekRotation weekRotation_;
  HolidayTable holidays_;
  std::string holidayYear_;  // the two-digit year the table holds, once filled

  ClockDate passDate_;     // the clock's date when the last pass was drawn
  ClockDate dateBoxDate_;  // the date the date box shows
  DateText gridDate_;      // the first of the month the grid shows
  DateText markedDay_;     // the date whose day blinks
  std::string yearText_;   // the last two characters of gridDate
  std::vector<int> holidayDays_;
  int firstDayColumn_ = 48;

  // The notices owed: the panel shows today's holiday, the clock was reset.
  bool holidayNoticePending_ = false;
  bool clockResetPending_ = false;
};

}  // namespace qx
