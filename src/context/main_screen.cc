// The main screen. Each pass starts from the clock's date. Kept between
// passes: the dates last drawn, the year's holiday table (refilled only when
// the date is moved), the shown month's facts and the year's weekday
// rotation.
#include "context/main_screen.h"

#include <algorithm>
#include <string>

#include "calendar/calendar_years.h"
#include "calendar/date_arithmetic.h"
#include "calendar/holiday_table.h"
#include "calendar/year_tables.h"
#include "platform/box_chars.h"
#include "ui/draw.h"
#include "ui/notice.h"
#include "ui/sounds.h"

namespace qx {
namespace {

using box::edge;
using box::kBottomLeft, box::kBottomRight, box::kHorizontal, box::kTopLeft, box::kTopRight,
    box::kVertical;
using box::kDoubleBottomLeft, box::kDoubleBottomRight, box::kDoubleHorizontal, box::kDoubleTopLeft,
    box::kDoubleTopRight;

// The title box, red on black.
constexpr Style kTitleBox{Color::red, Color::black};
// The key bar of row 24: black on cyan, key names in yellow.
constexpr Style kKeyBar{Color::black, Color::cyan}, kKeyBarKey{Color::yellow, Color::cyan};
constexpr Style kKeyBarBlank{Color::lightCyan, Color::cyan};
// The holiday panel: this month's dates and names stand out; a holiday that
// falls on the day shown blinks in red.
constexpr Style kDateOfThisMonth{Color::lightCyan, Color::black},
    kDateOfOtherMonth{Color::white, Color::black};
constexpr Style kNameOfThisMonth = kHighlight, kNameOfOtherMonth{Color::lightCyan, Color::black};
constexpr Style kHolidayToday = blinking({Color::red, Color::black});
// The month grid on blue: the frame grey, the weekday letters and holidays
// yellow, the other days light cyan, the marked day blinking yellow.
constexpr Style kGridFrame{Color::lightGray, Color::blue};
constexpr Style kGridHeading{Color::yellow, Color::blue}, kGridHoliday{Color::yellow, Color::blue};
constexpr Style kGridDay{Color::lightCyan, Color::blue};
constexpr Style kGridMarkedDay = blinking(kGridHoliday);
// The notices of row 20.
constexpr Style kHolidayNotice = blinking(kHighlight);
constexpr Style kClockResetNotice = blinking(kNotice);

struct KeyHint {
  std::string_view text;
  bool key;  // key names stand out
};

// A hint line: plain text with the key names picked out.
void drawHint(Console& con, int row, int column, Style plain, Style key,
              std::initializer_list<KeyHint> parts) {
  con.locate(row, column);
  for (const KeyHint& p : parts) {
    use(con, p.key ? key : plain);
    con.write(p.text);
  }
}

std::string monthOf(std::string_view date) { return std::string(date.substr(0, 2)); }

long dayOf(std::string_view date) { return date.size() > 3 ? numericValue(date.substr(3, 2)) : 0; }

// Row 8 centres the title over the grid box: 21 + (80 - L) / 2, halves going
// to the even neighbour, which is what puts February on 54 and September on 53.
int monthTitleColumn(int length) {
  int twice = 42 + 80 - length;
  if (twice % 2 == 0) return twice / 2;
  int below = twice / 2;
  return below % 2 == 0 ? below : below + 1;
}

int firstColumnOf(std::string_view weekday, int previous) {
  static constexpr std::pair<std::string_view, int> kColumns[] = {
      {"SUN", 48}, {"MON", 52}, {"TUE", 56}, {"WED", 60}, {"THU", 64}, {"FRI", 68}, {"SAT", 72}};
  for (const auto& [name, column] : kColumns) {
    if (weekday == name) return column;
  }
  return previous;
}

}  // namespace

std::string dateBoxText(std::string_view clockDate) {
  std::string d(clockDate);
  if (d.size() < 8) d.resize(8, ' ');
  return " " + d.substr(0, 6) + std::string(twoDigitYear(d)) + " ";
}

MainScreen::MainScreen(const Platform& devices, const AppState& state)
    : devices_(devices), state_(state) {
  setHolidayNames(holidays_);
}

void MainScreen::drawFrame() {
  Console& con = devices_.console;
  const AppState& st = state_;
  use(con, kFrame);
  con.clear();
  drawBox(con, 1, 1, 77, 25, kFrame, BoxInside::kept);
  put(con, 1, 28, kField, " QX-Morlan Tarlovinesque+ ");
  con.lineBreak();

  put(con, 3, 20, kTitleBox, edge(kDoubleTopLeft, kDoubleHorizontal, 39, kDoubleTopRight));
  put(con, 4, 20, kTitleBox, edge(kVertical, ' ', 39, kVertical));
  put(con, 5, 20, kTitleBox, edge(kDoubleBottomLeft, kDoubleHorizontal, 39, kDoubleBottomRight));

  drawBox(con, 3, 4, 10, 3, kPlain, BoxInside::kept);
  drawBox(con, 3, 65, 10, 3, kPlain, BoxInside::kept);
  drawDateBox(devices_.clock.date());
  drawClockBox();
  // The file holds up to 40 characters but the box only 39 inside (columns
  // 21 to 59): whatever would cover its right edge is left out.
  constexpr int kLastTitleColumn = 59;
  int room = std::max(0, kLastTitleColumn - st.titleColumn + 1);
  put(con, 4, st.titleColumn, kHighlight, std::string_view(st.titleHeading).substr(0, room));

  put(con, 24, 2, kKeyBarBlank, blanks(77));
  drawHint(con, 24, 3, kKeyBar, kKeyBarKey,
           {{"<", false},
            {"Alt-A", true},
            {">Alarm   <", false},
            {"Alt-C", true},
            {">C-Date   <", false},
            {"Alt-D", true},
            {">Mod Date   <", false},
            {"Alt-T", true},
            {">Mod Time   <", false},
            {"F1", true},
            {">Help ", false}});
  use(con, kField);
}

void MainScreen::drawHintBox() {
  Console& con = devices_.console;
  // The inside is a light bar, drawn between the two sides.
  put(con, 21, 17, kFrame, edge(kTopLeft, kHorizontal, 45, kTopRight));
  put(con, 22, 17, kFrame, std::string(1, kVertical));
  fill(con, kHintLine, kField);
  put(con, 22, 63, kFrame, std::string(1, kVertical));
  put(con, 23, 17, kFrame, edge(kBottomLeft, kHorizontal, 45, kBottomRight));
  use(con, kField);
}

void MainScreen::drawDateBox(const ClockDate& date) {
  dateBoxDate_ = date;
  put(devices_.console, 4, 5, kField, dateBoxText(dateBoxDate_));
}

void MainScreen::drawClockBox(ClockCells cells) {
  if (cells == ClockCells::digitsOnly) {
    put(devices_.console, 4, 67, kField, devices_.clock.time());
  } else {
    put(devices_.console, 4, 66, kField, clockBoxText(devices_.clock.time()));
  }
}

void MainScreen::refillHolidayTable() { fillHolidaysFor(devices_.clock.date()); }

void MainScreen::fillHolidaysFor(const ClockDate& date) {
  // A year outside the table keeps the last year's rows on the panel.
  if (auto table = holidayTableOf(date)) {
    holidays_ = *table;
    holidayYear_ = twoDigitYear(date);
  }
}

ClockDate MainScreen::inCalendarYears(ClockDate date) {
  // Only the nineteen-hundreds read right as 19yy; a year before 1992 (set
  // from the shell) still has its weekdays in the full table.
  if (date.size() != 10 || isCalendarYear(twoDigitYear(date)) || date.substr(6, 2) == "19") {
    return date;
  }
  Clock& clock = devices_.clock;
  // Under the machine's clock the calendar would otherwise set the machine
  // back into 1993 here, and every later step and the quit would go on
  // setting it.
  clock.keepOwnTime();
  clock.setDate("01-02-1993");
  clockResetPending_ = true;
  return clock.date();
}

void MainScreen::takeChanges(const ScreenChanges& changes) {
  if (changes.dateMoved) {
    drawDateBox(devices_.clock.date());
    refillHolidayTable();
  }
  if (changes.hintBoxSpoilt) drawHintBox();
}

void MainScreen::drawPass() {
  preparePass();
  drawHolidayPanel();
  drawMonthGrid(gridDate_, weekRotation_, GridView::calendar);
}

bool MainScreen::greetsInDecember(bool quiet) {
  return devices_.clock.date().starts_with("12") && !quiet;
}

void MainScreen::preparePass() {
  // The clock runs past 1999 at midnight; no pass shows such a year.
  std::string date = inCalendarYears(devices_.clock.date());
  // Whatever the command before did, the date box never shows another day
  // than the pass: a command that ran across midnight leaves no old date.
  if (date != dateBoxDate_) drawDateBox(date);
  passDate_ = date;
  yearText_ = twoDigitYear(date);
  // The panel holds the year shown, also when midnight started a new one.
  if (yearText_ != holidayYear_) fillHolidaysFor(date);
  gridDate_ = date.substr(0, 6) + yearText_;
  markedDay_ = gridDate_;
  setYearRotation(yearText_, jan1Weekday_, weekRotation_);
  // The short table knows only 92 to 99, but the clock can be set from the
  // shell to a year before them; the full table still gives its weekdays.
  if (!isCalendarYear(yearText_)) {
    std::string jan1 = jan1WeekdayOf(yearText_);
    if (!jan1.empty()) {
      jan1Weekday_ = jan1;
      buildWeekRotation(jan1, weekRotation_);
    }
  }
}

void MainScreen::drawHolidayPanel() {
  Console& con = devices_.console;
  std::string shownMonth = monthOf(devices_.clock.date());
  std::string gridMonth = monthOf(gridDate_);
  holidayDays_.clear();
  // The notice speaks of the date this panel shows. Left over from a pass
  // whose notices the December greeting took, it would greet a later,
  // ordinary date with "Happy Holiday!".
  holidayNoticePending_ = false;
  for (int i = 1; i <= 11; ++i) {
    const HolidayEntry& e = holidays_[i];
    int row = kHolidayPanelTop + i;
    erase(con, {row, 3, 42});
    con.locate(row, 5);
    bool thisMonth = e.date.size() >= 2 && monthOf(e.date) == shownMonth;
    Style dateStyle = thisMonth ? kDateOfThisMonth : kDateOfOtherMonth;
    Style nameStyle = thisMonth ? kNameOfThisMonth : kNameOfOtherMonth;
    if (!e.date.empty() && e.date == gridDate_) {
      nameStyle = kHolidayToday;
      holidayNoticePending_ = true;
    }
    use(con, dateStyle);
    con.write(e.weekday + " " + e.date + "  ");
    use(con, nameStyle);
    con.write(e.name + " ");
    if (e.date.size() >= 2 && monthOf(e.date) == gridMonth) {
      holidayDays_.push_back(static_cast<int>(dayOf(e.date)));
    }
  }
  use(con, kPlain);
  con.write(state_.jingleOn ? "*" : " ");
  use(con, kField);
}

void MainScreen::drawSearchResult(const DateText& date, const WeekRotation& rotation) {
  drawMonthGrid(date, rotation, GridView::searchResult);
}

void MainScreen::drawMonthGrid(const DateText& shown, const WeekRotation& rotation, GridView view) {
  Console& con = devices_.console;
  const bool search = view == GridView::searchResult;

  gridDate_ = shown;
  yearText_ = twoDigitYear(shown);
  markedDay_ = gridDate_;
  if (gridDate_.size() >= 3) {
    gridDate_ = gridDate_.substr(0, 3) + "01" + gridDate_.substr(gridDate_.size() - 3);
  }
  lookupMonth(gridDate_, yearText_, monthInfo_);
  std::string firstWeekday = weekdayOf(monthInfo_.dayOfYear, rotation);

  std::string title = " " + monthInfo_.monthTitle + std::string(twoDigitYear(gridDate_)) + " ";
  erase(con, {8, 45, 32});
  put(con, 8, monthTitleColumn(static_cast<int>(title.size())), search ? kFieldAccent : kField,
      title);

  drawBox(con, 9, 45, 30, 10, kGridFrame, BoxInside::blanked);
  put(con, 10, 47, kGridHeading, "  S   M   T   W   T   F   S  ");
  firstDayColumn_ = firstColumnOf(firstWeekday, firstDayColumn_);

  const long marked = dayOf(markedDay_);
  std::size_t k = 0;
  auto styleOf = [&](int day) {
    Style style = day == marked ? kGridMarkedDay : kGridDay;
    if (!search && k < holidayDays_.size() && holidayDays_[k] == day) {
      ++k;
      style = kGridHoliday;
    }
    if (day == marked) style = kGridMarkedDay;
    return style;
  };
  auto writeDay = [&](int row, int column, int day) {
    con.locate(row, column);
    use(con, styleOf(day));
    con.writeNumber(day);
    use(con, kGridDay);
  };

  int day = 0;
  for (int c = firstDayColumn_; c <= 72; c += 4) writeDay(12, c, ++day);
  bool complete = false;
  for (int w = 1; w <= 6 && !complete; ++w) {
    for (int c = 48; c <= 72 && !complete; c += 4) {
      ++day;
      // Two-digit days start one column earlier so the units digit stays
      // under its weekday letter.
      writeDay(12 + w, day > 9 ? c - 1 : c, day);
      complete = day == monthInfo_.monthLength;
    }
  }
  use(con, kField);
}

void MainScreen::drawHintLine() {
  drawHint(devices_.console, 22, 18, kField, kFieldKey,
           {{" <", false},
            {"N", true},
            {">ew Date <", false},
            {"PgUp/PgDn", true},
            {"> Yr <", false},
            {"\x1B\x1A", true},
            {"> Mo <", false},
            {"Esc", true},
            {">Exit ", false}});
  use(devices_.console, kField);
}

void MainScreen::drawAlarmIndicator(bool hidden) {
  if (const std::string& time = state_.alarm.alarmTime(); !time.empty() && !hidden) {
    put(devices_.console, 2, 65, kPlain, "* " + time + " *");
    use(devices_.console, kField);
  }
}

void MainScreen::eraseAlarmIndicator() { erase(devices_.console, {2, 65, 12}); }

void MainScreen::drawStatusNotices(bool indicatorHidden) {
  Console& con = devices_.console;
  drawHintLine();
  drawAlarmIndicator(indicatorHidden);
  if (holidayNoticePending_) {
    holidayNoticePending_ = false;
    showTimedNotice(con, devices_.keyboard, devices_.speaker,
                    {.row = 20,
                     .column = 34,
                     .text = {{"Happy Holiday!", kHolidayNotice}},
                     .seconds = 1,
                     .tones = {{175, 4}},
                     .blankAfter = 1});
  }
  if (clockResetPending_) {
    clockResetPending_ = false;
    showTimedNotice(con, devices_.keyboard, devices_.speaker,
                    {.row = 20,
                     .column = 28,
                     .text = {{"Date Validation Indicated!", kClockResetNotice}},
                     .seconds = 3,
                     .tones = {{125, 2}, {150, 4}, {125, 2}},
                     .blankBefore = 1,
                     .blankAfter = 3});
  }
}

// The December greeting takes the place of the status notices: the alarm
// indicator is drawn as usual, and with the jingle on, "Season's Greetings"
// stands on the hint line while the jingle plays in the foreground, followed
// by how to switch it off. The clock-reset notice is left pending for a
// later pass; the holiday notice needs no keeping, as the next pass's
// holiday panel works it out afresh.
void MainScreen::playGreeting(bool indicatorHidden) {
  drawAlarmIndicator(indicatorHidden);
  if (state_.jingleOn) playJingle();
  drawHintLine();
}

void MainScreen::playJingle() {
  Console& con = devices_.console;
  fill(con, kHintLine, kField);
  put(con, kHintLine.row, 32, kFieldAccent, "Season's Greetings");
  for (std::string_view part : Jingle) devices_.music.play(part);
  showTimedNotice(
      con, devices_.keyboard, devices_.speaker,
      {.row = 20,
       .column = 24,
       .text = {{"Press <", kNotice}, {"Alt-J", kHighlight}, {"> to Deactivate JBells", kNotice}},
       .seconds = 3,
       .tones = {kClickTone}});
}

bool MainScreen::dateTurned() { return devices_.clock.date() != passDate_; }

// The same drawing as a pass, with the date box first.
bool MainScreen::followNewDate() {
  drawDateBox(devices_.clock.date());
  drawPass();
  return clockResetPending_;
}

}  // namespace qx
