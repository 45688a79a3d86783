// Start-up: the title heading from the settings file, the one command-line
// argument, the clock check that keeps the year within what the calendar can
// show, the home date the program returns to, and the first holiday table.
// The command line is untrusted text of any length and any bytes: every
// position is checked before it is read.
#include "program/startup.h"

#include <string>

#include "calendar/calendar_years.h"
#include "calendar/date_arithmetic.h"
#include "calendar/holiday_table.h"
#include "context/settings_file.h"
#include "platform/box_chars.h"
#include "program/main_cycle.h"
#include "ui/draw.h"
#include "ui/sounds.h"

namespace qx {
namespace {

// The notice of a refused date: a black frame on the blue screen around a
// light bar with the message in yellow.
constexpr Style kNoticeFrame{Color::black, Color::blue};
constexpr Style kNoticeText{Color::yellow, Color::lightGray};

}  // namespace

int startUp(App& app, std::string_view commandLine) {
  AppState& st = app.state;
  readSettings(app);

  std::size_t first = commandLine.find_first_not_of(' ');
  std::string_view argument =
      first == std::string_view::npos ? std::string_view{} : commandLine.substr(first);

  // A year the calendar cannot show (this includes 2000 to 2091) starts it on
  // a day it can, and says so on the first pass.
  if (!isCalendarYear(twoDigitYear(app.clock.date()))) {
    app.clock.setDate("01-02-1993");
    app.screen.noteClockReset();
  }
  st.homeDate = app.clock.date();
  parseCommandLine(app, argument);

  // The tables know only 19yy; the home date keeps the century the clock had,
  // so quitting gives the machine its own year back.
  std::string date = app.clock.date();
  if (date.size() == 10 && date.substr(6, 2) != "19") {
    app.clock.setDate(date.substr(0, 6) + "19" + date.substr(8));
  }

  app.screen.refillHolidayTable();
  return runMainCycle(app);
}

void parseCommandLine(App& app, std::string_view argument) {
  AppState& st = app.state;
  if (argument.empty()) return;
  if (argument == "*") {
    st.jingleOn = false;
    return;
  }
  if (argument.starts_with("A:")) {
    if (argument.back() == '*') st.jingleOn = false;
    // The indicator shows hh:mm as typed, so each is two digits: "7a" or
    // " 7" would be read by its leading digits as another time than shown.
    auto digits = [&](std::size_t at) {
      auto digit = [](char c) { return c >= '0' && c <= '9'; };
      return digit(argument[at]) && digit(argument[at + 1]);
    };
    if (argument.size() >= 7 && argument[4] == ':' && digits(2) && digits(5)) {
      long hours = numericValue(argument.substr(2, 2));
      long minutes = numericValue(argument.substr(5, 2));
      // An alarm that could never ring would stand as set: 00:00 (0 means
      // no alarm) and what is no time of day (25:70) count as malformed.
      if (hours <= 23 && minutes <= 59 && hours + minutes > 0)
        st.alarm.setFromTime(argument.substr(2));
    }
    return;
  }

  DateValidation v = validateDateText(argument, ValidationMode::startUp, app.clock.date());
  std::string date = v.text;
  bool accepted = v.mode == ValidationMode::startUp;
  // Whether the day exists is the clock's to say: it takes a one-digit month
  // or day and "-" or "/" between the parts, and refuses a date that does
  // not exist, leaving itself unchanged.
  if (accepted && (!isCalendarYear(twoDigitYear(date)) || !app.clock.setDate(date))) {
    date = app.clock.date();
    accepted = false;
  }
  if (!accepted) {
    rejectBeep(app.speaker);
    showParameterNotice(app);
  }
  app.clock.setDate(date);
}

void showParameterNotice(App& app) {
  Console& con = app.console;
  using namespace box;
  use(con, kPromptScreen);
  con.clear();
  put(con, 13, 10, kNoticeFrame, edge(kDoubleTopLeft, kDoubleHorizontal, 60, kDoubleTopRight));
  put(con, 14, 10, kNoticeFrame, std::string(1, kVertical));
  fill(con, {14, 11, 60}, kField);
  put(con, 14, 71, kNoticeFrame, std::string(1, kVertical));
  put(con, 15, 10, kNoticeFrame,
      edge(kDoubleBottomLeft, kDoubleHorizontal, 60, kDoubleBottomRight));
  put(con, 14, 12, kNoticeText, "Invalid Date Parameter - Modified to Current System Date! ");
  waitSeconds(app, 3);
}

}  // namespace qx
