// The main screen. The frame and hint box are fixed and drawn on a full
// redraw only; every pass then draws the holiday panel and the month grid
// again from the clock's date, and the notices after them. Nothing of the
// screen is remembered except MainScreenState, so a pass always shows what
// the clock and the tables say now.
#include "context/main_screen.h"

#include <algorithm>
#include <string>

#include "calendar/date_arithmetic.h"
#include "calendar/year_tables.h"
#include "platform/box_chars.h"

namespace qx {
namespace {

using box::edge;
using box::kBottomLeft, box::kBottomRight, box::kHorizontal, box::kTopLeft, box::kTopRight,
    box::kVertical;
using box::kDoubleBottomLeft, box::kDoubleBottomRight, box::kDoubleHorizontal, box::kDoubleTopLeft,
    box::kDoubleTopRight;

// A single-line box whose inside is `width` cells wide; the inside of its
// middle rows is left as it is unless fillInside.
void drawBox(Console& con, int top, int left, int width, int rows, int fg, int bg,
             bool fillInside) {
  con.print(top, left, fg, bg, edge(kTopLeft, kHorizontal, width, kTopRight));
  for (int r = top + 1; r < top + rows - 1; ++r) {
    if (fillInside) {
      con.print(r, left, fg, bg, edge(kVertical, ' ', width, kVertical));
    } else {
      con.print(r, left, fg, bg, std::string(1, kVertical));
      con.print(r, left + width + 1, fg, bg, std::string(1, kVertical));
    }
  }
  con.print(top + rows - 1, left, fg, bg, edge(kBottomLeft, kHorizontal, width, kBottomRight));
}

struct Piece {
  std::string_view text;
  bool key;  // key names stand out in yellow
};

void printPieces(Console& con, int row, int column, int plainFg, int keyFg, int bg,
                 std::initializer_list<Piece> pieces) {
  con.locate(row, column);
  for (const Piece& p : pieces) {
    con.setColors(p.key ? keyFg : plainFg, bg);
    con.write(p.text);
  }
}

std::string lastTwo(std::string_view text) {
  return text.size() >= 2 ? std::string(text.substr(text.size() - 2)) : std::string(text);
}

std::string monthOf(std::string_view date) { return std::string(date.substr(0, 2)); }

long dayOf(std::string_view date) { return date.size() > 3 ? numericValue(date.substr(3, 2)) : 0; }

bool inShortTable(std::string_view yearText) {
  return yearText.size() == 2 && yearText >= "92" && yearText <= "99";
}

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
  con.setColors(11, 0);
  con.clear();
  con.print(1, 1, 11, 0, edge(kTopLeft, kHorizontal, 77, kTopRight));
  for (int r = 2; r <= 24; ++r) {
    con.print(r, 1, 11, 0, std::string(1, kVertical));
    con.print(r, 79, 11, 0, std::string(1, kVertical));
  }
  con.print(25, 1, 11, 0, edge(kBottomLeft, kHorizontal, 77, kBottomRight));
  con.print(1, 28, 0, 7, " QX-Morlan Tarlovinesque+ ");
  con.lineBreak();

  con.print(3, 20, 4, 0, edge(kDoubleTopLeft, kDoubleHorizontal, 39, kDoubleTopRight));
  con.print(4, 20, 4, 0, edge(kVertical, ' ', 39, kVertical));
  con.print(5, 20, 4, 0, edge(kDoubleBottomLeft, kDoubleHorizontal, 39, kDoubleBottomRight));

  drawBox(con, 3, 4, 10, 3, 7, 0, false);
  drawBox(con, 3, 65, 10, 3, 7, 0, false);
  drawDateBox(app);
  con.print(4, 66, 0, 7, clockBoxText(app.clock.time()));
  // The file holds up to 40 characters but the box only 39 inside (columns
  // 21 to 59): whatever would cover its right edge is left out.
  constexpr int kLastTitleColumn = 59;
  int room = std::max(0, kLastTitleColumn - st.titleColumn + 1);
  con.print(4, st.titleColumn, 14, 0, std::string_view(st.titleHeading).substr(0, room));

  con.print(24, 2, 11, 3, blanks(77));
  printPieces(con, 24, 3, 0, 14, 3,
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
  con.setColors(0, 7);
}

void drawHintBox(App& app) {
  Console& con = app.console;
  con.print(21, 17, 11, 0, edge(kTopLeft, kHorizontal, 45, kTopRight));
  con.print(22, 17, 11, 0, std::string(1, kVertical));
  con.print(22, 18, 0, 7, blanks(45));
  con.print(22, 63, 11, 0, std::string(1, kVertical));
  con.print(23, 17, 11, 0, edge(kBottomLeft, kHorizontal, 45, kBottomRight));
  con.setColors(0, 7);
}

void preparePass(App& app) {
  MainScreenState& sc = app.screen;
  CalendarState& cal = app.calendar;
  std::string date = app.clock.date();
  sc.passDate = date;
  sc.gridDate = date.substr(0, 6) + lastTwo(date);
  sc.yearText = lastTwo(date);
  sc.markedDay = sc.gridDate;
  setYearRotation(sc.yearText, cal.jan1Weekday, cal.weekRotation);
  // The short table knows only 92 to 99, but the clock can run past 1999 or
  // be set from the shell; the full table still gives that year's weekdays.
  if (!inShortTable(sc.yearText)) {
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
    con.print(row, 3, 0, 0, blanks(42));
    con.locate(row, 5);
    bool thisMonth = e.date.size() >= 2 && monthOf(e.date) == shownMonth;
    int dateFg = thisMonth ? 11 : 15;
    int nameFg = thisMonth ? 14 : 11;
    if (!e.date.empty() && e.date == sc.gridDate) {
      nameFg = 20;
      app.state.todayIsHoliday = true;
    }
    con.setColors(dateFg, 0);
    con.write(e.weekday + " " + e.date + "  ");
    con.setColors(nameFg, 0);
    con.write(e.name + " ");
    if (e.date.size() >= 2 && monthOf(e.date) == gridMonth) {
      sc.holidayDays.push_back(static_cast<int>(dayOf(e.date)));
    }
  }
  con.setColors(7, 0);
  con.write(app.state.jingleOn ? "*" : " ");
  con.setColors(0, 7);
}

void drawMonthGrid(App& app, const DateText& shown, GridView view) {
  Console& con = app.console;
  MainScreenState& sc = app.screen;
  CalendarState& cal = app.calendar;
  const bool search = view == GridView::searchResult;

  sc.gridDate = shown;
  sc.yearText = lastTwo(shown);
  sc.markedDay = sc.gridDate;
  if (sc.gridDate.size() >= 3) {
    sc.gridDate = sc.gridDate.substr(0, 3) + "01" + sc.gridDate.substr(sc.gridDate.size() - 3);
  }
  lookupMonth(sc.gridDate, sc.yearText, cal.monthInfo);
  std::string firstWeekday = weekdayOf(cal.monthInfo.dayOfYear, cal.weekRotation);

  std::string title = " " + cal.monthInfo.monthTitle + lastTwo(sc.gridDate) + " ";
  con.print(8, 45, 0, 0, blanks(32));
  con.print(8, monthTitleColumn(static_cast<int>(title.size())), search ? 4 : 0, 7, title);

  drawBox(con, 9, 45, 30, 10, 7, 1, true);
  con.print(10, 47, 14, 1, "  S   M   T   W   T   F   S  ");
  sc.firstDayColumn = firstColumnOf(firstWeekday, sc.firstDayColumn);

  const long marked = dayOf(sc.markedDay);
  std::size_t k = 0;
  auto colourOf = [&](int day) {
    int fg = day == marked ? 30 : 11;
    if (!search && k < sc.holidayDays.size() && sc.holidayDays[k] == day) {
      ++k;
      fg = 14;
    }
    if (day == marked) fg = 30;
    return fg;
  };
  auto writeDay = [&](int row, int column, int day) {
    con.locate(row, column);
    con.setColors(colourOf(day), 1);
    con.writeNumber(day);
    con.setColors(11, 1);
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
  con.setColors(0, 7);
}

void drawHintLine(App& app) {
  printPieces(app.console, 22, 18, 0, 14, 7,
              {{" <", false},
               {"N", true},
               {">ew Date <", false},
               {"PgUp/PgDn", true},
               {"> Yr <", false},
               {"\x1B\x1A", true},
               {"> Mo <", false},
               {"Esc", true},
               {">Exit ", false}});
  app.console.setColors(0, 7);
}

void drawAlarmIndicator(App& app) {
  AppState& st = app.state;
  if (!st.alarmTime.empty() && !st.alarmIndicatorSuppressed) {
    app.console.print(2, 65, 7, 0, "* " + st.alarmTime + " *");
    app.console.setColors(0, 7);
  }
  st.alarmIndicatorSuppressed = false;
}

void drawStatusNotices(App& app) {
  Console& con = app.console;
  AppState& st = app.state;
  drawHintLine(app);
  drawAlarmIndicator(app);
  if (st.todayIsHoliday) {
    app.speaker.tone(175, 4);
    con.print(20, 34, 30, 0, "Happy Holiday!");
    st.todayIsHoliday = false;
    waitSeconds(app, 1);
    con.print(20, 34, 0, 0, blanks(15));
    con.setColors(0, 7);
  }
  if (st.clockResetPending) {
    app.speaker.tone(125, 2);
    app.speaker.tone(150, 4);
    app.speaker.tone(125, 2);
    con.print(20, 28, 27, 0, "Date Validation Indicated!");
    st.clockResetPending = false;
    waitSeconds(app, 3);
    con.print(20, 27, 0, 0, blanks(30));
    con.setColors(0, 7);
  }
}

void drawDateBox(App& app) { app.console.print(4, 5, 0, 7, dateBoxText(app.clock.date())); }

}  // namespace qx
