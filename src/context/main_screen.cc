// The main screen. The frame and hint box are fixed and drawn on a full
// redraw only; every pass then draws the holiday panel and the month grid
// again from the clock's date, and the notices after them. Nothing of the
// screen is remembered except MainScreenState, so a pass always shows what
// the clock and the tables say now.
#include "context/main_screen.h"

#include <algorithm>
#include <string>

#include "calendar/calendar_years.h"
#include "calendar/date_arithmetic.h"
#include "calendar/year_tables.h"
#include "platform/box_chars.h"
#include "ui/draw.h"
#include "ui/notice.h"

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

void drawFrame(App& app) {
  Console& con = app.console;
  AppState& st = app.state;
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
  drawDateBox(app);
  put(con, 4, 66, kField, clockBoxText(app.clock.time()));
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

void drawHintBox(App& app) {
  Console& con = app.console;
  // The inside is a light bar, drawn between the two sides.
  put(con, 21, 17, kFrame, edge(kTopLeft, kHorizontal, 45, kTopRight));
  put(con, 22, 17, kFrame, std::string(1, kVertical));
  fill(con, kHintLine, kField);
  put(con, 22, 63, kFrame, std::string(1, kVertical));
  put(con, 23, 17, kFrame, edge(kBottomLeft, kHorizontal, 45, kBottomRight));
  use(con, kField);
}

void preparePass(App& app) {
  MainScreenState& sc = app.screen;
  CalendarState& cal = app.calendar;
  std::string date = app.clock.date();
  sc.passDate = date;
  sc.yearText = twoDigitYear(date);
  sc.gridDate = date.substr(0, 6) + sc.yearText;
  sc.markedDay = sc.gridDate;
  setYearRotation(sc.yearText, cal.jan1Weekday, cal.weekRotation);
  // The short table knows only 92 to 99, but the clock can run past 1999 or
  // be set from the shell; the full table still gives that year's weekdays.
  if (!isCalendarYear(sc.yearText)) {
    std::string jan1 = jan1WeekdayOf(sc.yearText);
    if (!jan1.empty()) {
      cal.jan1Weekday = jan1;
      buildWeekRotation(jan1, cal.weekRotation);
    }
  }
}

void drawHolidayPanel(App& app) {
  Console& con = app.console;
  MainScreenState& sc = app.screen;
  CalendarState& cal = app.calendar;
  std::string shownMonth = monthOf(app.clock.date());
  std::string gridMonth = monthOf(sc.gridDate);
  sc.holidayDays.clear();
  // The flag speaks of the date this panel shows. Left over from a pass whose
  // notices the December greeting took, it would greet a later, ordinary
  // date with "Happy Holiday!".
  app.state.todayIsHoliday = false;
  for (int i = 1; i <= 11; ++i) {
    const HolidayEntry& e = cal.holidays[i];
    int row = cal.holidayPanelTop + i;
    erase(con, {row, 3, 42});
    con.locate(row, 5);
    bool thisMonth = e.date.size() >= 2 && monthOf(e.date) == shownMonth;
    Style dateStyle = thisMonth ? kDateOfThisMonth : kDateOfOtherMonth;
    Style nameStyle = thisMonth ? kNameOfThisMonth : kNameOfOtherMonth;
    if (!e.date.empty() && e.date == sc.gridDate) {
      nameStyle = kHolidayToday;
      app.state.todayIsHoliday = true;
    }
    use(con, dateStyle);
    con.write(e.weekday + " " + e.date + "  ");
    use(con, nameStyle);
    con.write(e.name + " ");
    if (e.date.size() >= 2 && monthOf(e.date) == gridMonth) {
      sc.holidayDays.push_back(static_cast<int>(dayOf(e.date)));
    }
  }
  use(con, kPlain);
  con.write(app.state.jingleOn ? "*" : " ");
  use(con, kField);
}

void drawMonthGrid(App& app, const DateText& shown, GridView view) {
  Console& con = app.console;
  MainScreenState& sc = app.screen;
  CalendarState& cal = app.calendar;
  const bool search = view == GridView::searchResult;

  sc.gridDate = shown;
  sc.yearText = twoDigitYear(shown);
  sc.markedDay = sc.gridDate;
  if (sc.gridDate.size() >= 3) {
    sc.gridDate = sc.gridDate.substr(0, 3) + "01" + sc.gridDate.substr(sc.gridDate.size() - 3);
  }
  lookupMonth(sc.gridDate, sc.yearText, cal.monthInfo);
  std::string firstWeekday = weekdayOf(cal.monthInfo.dayOfYear, cal.weekRotation);

  std::string title = " " + cal.monthInfo.monthTitle + std::string(twoDigitYear(sc.gridDate)) + " ";
  erase(con, {8, 45, 32});
  put(con, 8, monthTitleColumn(static_cast<int>(title.size())), search ? kFieldAccent : kField,
      title);

  drawBox(con, 9, 45, 30, 10, kGridFrame, BoxInside::blanked);
  put(con, 10, 47, kGridHeading, "  S   M   T   W   T   F   S  ");
  sc.firstDayColumn = firstColumnOf(firstWeekday, sc.firstDayColumn);

  const long marked = dayOf(sc.markedDay);
  std::size_t k = 0;
  auto styleOf = [&](int day) {
    Style style = day == marked ? kGridMarkedDay : kGridDay;
    if (!search && k < sc.holidayDays.size() && sc.holidayDays[k] == day) {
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
  for (int c = sc.firstDayColumn; c <= 72; c += 4) writeDay(12, c, ++day);
  bool complete = false;
  for (int w = 1; w <= 6 && !complete; ++w) {
    for (int c = 48; c <= 72 && !complete; c += 4) {
      ++day;
      // Two-digit days start one column earlier so the units digit stays
      // under its weekday letter.
      writeDay(12 + w, day > 9 ? c - 1 : c, day);
      complete = day == cal.monthInfo.monthLength;
    }
  }
  use(con, kField);
}

void drawHintLine(App& app) {
  drawHint(app.console, 22, 18, kField, kFieldKey,
           {{" <", false},
            {"N", true},
            {">ew Date <", false},
            {"PgUp/PgDn", true},
            {"> Yr <", false},
            {"\x1B\x1A", true},
            {"> Mo <", false},
            {"Esc", true},
            {">Exit ", false}});
  use(app.console, kField);
}

void drawAlarmIndicator(App& app) {
  AppState& st = app.state;
  if (!st.alarmTime.empty() && !st.alarmIndicatorSuppressed) {
    put(app.console, 2, 65, kPlain, "* " + st.alarmTime + " *");
    use(app.console, kField);
  }
  st.alarmIndicatorSuppressed = false;
}

void drawStatusNotices(App& app) {
  Console& con = app.console;
  AppState& st = app.state;
  drawHintLine(app);
  drawAlarmIndicator(app);
  if (st.todayIsHoliday) {
    st.todayIsHoliday = false;
    showTimedNotice(con, app.keyboard, app.speaker,
                    {.row = 20,
                     .column = 34,
                     .text = {{"Happy Holiday!", kHolidayNotice}},
                     .seconds = 1,
                     .tones = {{175, 4}},
                     .blankAfter = 1});
  }
  if (st.clockResetPending) {
    st.clockResetPending = false;
    showTimedNotice(con, app.keyboard, app.speaker,
                    {.row = 20,
                     .column = 28,
                     .text = {{"Date Validation Indicated!", kClockResetNotice}},
                     .seconds = 3,
                     .tones = {{125, 2}, {150, 4}, {125, 2}},
                     .blankBefore = 1,
                     .blankAfter = 3});
  }
}

void drawDateBox(App& app) { put(app.console, 4, 5, kField, dateBoxText(app.clock.date())); }

}  // namespace qx
