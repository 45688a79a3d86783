// The masked date and time fields of row 22. Each field is a small state
// machine over its digit positions: one function per position holds that
// position's whole row of rules (Enter, Esc, Backspace, the characters it
// takes and where a refused key leaves the cursor), so a rule can be checked
// against the key table by reading one short function.
//
// The fields read with the blocking one-character read, so an extended key
// arrives as 0 and every position refuses it like any other stray character.
// Nothing survives from one run of a field to the next.
#include "ui/masked_entry.h"

#include <string>
#include <utility>

#include "calendar/calendar_years.h"
#include "calendar/date_arithmetic.h"
#include "platform/key.h"
#include "ui/draw.h"
#include "ui/notice.h"
#include "ui/sounds.h"

namespace qx {
namespace {

constexpr int kFieldRow = 22;
constexpr int kEnter = ch::kEnter;
constexpr int kEsc = ch::kEsc;
constexpr int kBackspace = ch::kBackspace;

bool isDigit(int key) { return key >= '0' && key <= '9'; }
bool inRange(int key, char low, char high) { return key >= low && key <= high; }
int digit(char c) { return c - '0'; }

// "mm-dd-yy" of a clock date "mm-dd-yyyy".
DateText shortDate(const ClockDate& date) {
  return date.substr(0, 6) + std::string(twoDigitYear(date));
}
std::string systemYear(Clock& clock) { return shortDate(clock.date()).substr(6); }

// ---------------------------------------------------------------------------
// The date field.

enum class DatePos { monthTens, monthUnits, dayTens, dayUnits, yearTens, yearUnits, finished };

class DateField {
 public:
  DateField(const FieldDevices& io, DateFieldKind kind) : io_(io), kind_(kind) {}

  DateText run() {
    put(io_.console, kFieldRow, 28, kHighlight, "Enter New Date: ");
    // The current month and day are not offered, only the year.
    put(io_.console, kFieldRow, 44, kField, "   -  -" + systemYear(io_.clock) + " ");
    DatePos pos = DatePos::monthTens;
    while (pos != DatePos::finished) {
      io_.console.locate(kFieldRow, at(pos).column);
      io_.console.showCursor(true);
      pos = (this->*at(pos).rules)(io_.keyboard.readChar());
    }
    io_.console.showCursor(false);
    put(io_.console, kFieldRow, 45, kField, result_);
    return result_;
  }

 private:
  // Each position's column and its row of rules, in the order of DatePos.
  struct Position {
    int column;
    DatePos (DateField::*rules)(int key);
  };
  static const Position& at(DatePos pos);

  // The digit rule, monthTens to takeYear below: the field's rule, one of
  // five date checks kept apart on purpose. Each digit is taken or refused
  // where it is typed (month 01 to 12, day 01 to 31 in any month, year 92 to
  // 99 or, searching, any), so the field never knows month lengths; those
  // are the checks' after the field ends.
  //
  // Enter and Esc at the month's tens cannot cancel: they take today's date.
  DatePos monthTens(int key) {
    if (key == kEnter || key == kEsc) return finish(shortDate(io_.clock.date()));
    if (key == '0' || key == '1') return echo(month_[0], key, 45, DatePos::monthUnits);
    return refuse(DatePos::monthTens);
  }

  DatePos monthUnits(int key) {
    if (key == kEsc || key == kBackspace) return DatePos::monthTens;
    if (isDigit(key)) {
      int month = 10 * digit(month_[0]) + digit(static_cast<char>(key));
      if (month >= 1 && month <= 12) return echo(month_[1], key, 46, DatePos::dayTens);
    }
    return refuse(DatePos::monthTens);
  }

  DatePos dayTens(int key) {
    if (key == kEsc) return DatePos::monthTens;
    if (key == kBackspace) return DatePos::monthUnits;
    if (inRange(key, '0', '3')) return echo(day_[0], key, 48, DatePos::dayUnits);
    return refuse(DatePos::dayTens);
  }

  DatePos dayUnits(int key) {
    if (key == kEsc) return DatePos::monthTens;
    if (key == kBackspace) return DatePos::dayTens;
    if (isDigit(key)) {
      int day = 10 * digit(day_[0]) + digit(static_cast<char>(key));
      if (day >= 1 && day <= 31) {
        day_[1] = static_cast<char>(key);
        put(io_.console, kFieldRow, 48, kField, day_);
        return DatePos::yearTens;
      }
    }
    return refuse(DatePos::dayUnits);
  }

  // Enter keeps the year the mask shows, which needs no range check here:
  // a year below 92 is caught after the field ends.
  DatePos yearTens(int key) {
    if (key == kEnter) {
      year_ = systemYear(io_.clock);
      return finish(composed());
    }
    if (key == kEsc) return DatePos::monthTens;
    // The day is two digits by now, so Backspace skips its units position.
    if (key == kBackspace) return DatePos::dayTens;
    if (searching() ? isDigit(key) : key == '9') {
      return echo(year_[0], key, 51, DatePos::yearUnits);
    }
    return refuse(DatePos::yearTens);
  }

  DatePos yearUnits(int key) {
    if (key == kEnter) return takeYear(systemYear(io_.clock)[1]);
    if (key == kEsc) return DatePos::monthTens;
    if (key == kBackspace) return DatePos::yearTens;
    if (searching() ? isDigit(key) : inRange(key, '2', '9')) {
      return takeYear(static_cast<char>(key));
    }
    return refuse(DatePos::yearUnits);
  }

  // The typed tens digit and `units` become the year, shown at column 51;
  // the date commands take only 92 to 99.
  DatePos takeYear(char units) {
    year_[1] = units;
    put(io_.console, kFieldRow, 51, kField, year_);
    if (!searching() && !isCalendarYear(year_)) return refuse(DatePos::monthTens);
    return finish(composed());
  }

  bool searching() const { return kind_ == DateFieldKind::searchDate; }
  DateText composed() const { return month_ + "-" + day_ + "-" + year_; }

  DatePos echo(char& slot, int key, int column, DatePos next) {
    slot = static_cast<char>(key);
    put(io_.console, kFieldRow, column, kField, std::string(1, slot));
    return next;
  }
  DatePos refuse(DatePos next) {
    rejectBeep(io_.speaker);
    return next;
  }
  DatePos finish(DateText result) {
    result_ = std::move(result);
    return DatePos::finished;
  }

  const FieldDevices& io_;
  DateFieldKind kind_;
  std::string month_ = "00";
  std::string day_ = "00";
  std::string year_ = "00";
  DateText result_;
};

const DateField::Position& DateField::at(DatePos pos) {
  static constexpr Position kPositions[] = {
      {45, &DateField::monthTens}, {46, &DateField::monthUnits}, {48, &DateField::dayTens},
      {49, &DateField::dayUnits},  {51, &DateField::yearTens},   {52, &DateField::yearUnits},
  };
  return kPositions[static_cast<int>(pos)];
}

// ---------------------------------------------------------------------------
// The time field.

enum class TimePos {
  hourTens,
  hourUnits,
  minuteTens,
  minuteUnits,
  secondTens,
  secondUnits,
  finished,
  cancelled
};

class TimeField {
 public:
  TimeField(const FieldDevices& io, TimeFieldPurpose purpose)
      : io_(io), alarmEntry_(purpose == TimeFieldPurpose::alarmTime) {}

  // The typed "hh:mm:ss", or empty when the field was cancelled.
  std::string run() {
    Console& con = io_.console;
    con.showCursor(false);
    // The whole inside of the hint box.
    erase(con, {kFieldRow, 18, 45});
    put(con, kFieldRow, 22, kNotice,
        alarmEntry_ ? "Enter Alarm Reminder Time: " : "Enter New Time (Hr:Mn:Sc): ");
    put(con, kFieldRow, 49, kField, "   :  :   ");
    // The mask starts from the time of day, though none of it is kept: every
    // digit must be typed.
    put(con, kFieldRow, 50, kField, io_.clock.time());
    TimePos pos = TimePos::hourTens;
    while (pos != TimePos::finished && pos != TimePos::cancelled) {
      con.locate(kFieldRow, at(pos).column);
      con.showCursor(true);
      pos = (this->*at(pos).rules)(io_.keyboard.readChar());
    }
    con.showCursor(false);
    if (pos == TimePos::cancelled) return "";
    std::string result = hour_ + ":" + minutes_ + ":" + seconds_;
    put(con, kFieldRow, 50, kField, result);
    return result;
  }

 private:
  // Each position's column and its row of rules, in the order of TimePos.
  struct Position {
    int column;
    TimePos (TimeField::*rules)(int key);
  };
  static const Position& at(TimePos pos);

  TimePos hourTens(int key) {
    if (key == kEnter || key == kEsc) return TimePos::cancelled;
    if (inRange(key, '0', '2')) return echo(hour_[0], key, 50, TimePos::hourUnits);
    return refuse(TimePos::hourTens);
  }

  TimePos hourUnits(int key) {
    if (key == kEsc || key == kBackspace) return TimePos::hourTens;
    if (isDigit(key) && 10 * digit(hour_[0]) + digit(static_cast<char>(key)) <= 23) {
      return echo(hour_[1], key, 51, TimePos::minuteTens);
    }
    return refuse(TimePos::hourTens);
  }

  TimePos minuteTens(int key) {
    if (key == kEsc || key == kBackspace) return TimePos::hourTens;
    if (inRange(key, '0', '5')) return echo(minutes_[0], key, 53, TimePos::minuteUnits);
    return refuse(TimePos::minuteTens);
  }

  // The alarm keeps minutes only, and 0 seconds means no alarm: 00:00 would
  // stand as set and never ring, so its last digit is a wrong one.
  TimePos minuteUnits(int key) {
    if (key == kEsc) return TimePos::hourTens;
    if (key == kBackspace) return TimePos::minuteTens;
    bool midnight = hour_ == "00" && minutes_[0] == '0' && key == '0';
    if (isDigit(key) && !(alarmEntry_ && midnight)) {
      return merge(minutes_, key, 53, TimePos::secondTens);
    }
    return refuse(TimePos::minuteTens);
  }

  TimePos secondTens(int key) {
    if (key == kEnter) {
      seconds_ = "00";
      return TimePos::finished;
    }
    if (key == kEsc) return TimePos::hourTens;
    if (key == kBackspace) return TimePos::minuteTens;
    if (inRange(key, '0', '5')) return echo(seconds_[0], key, 56, TimePos::secondUnits);
    return refuse(TimePos::secondTens);
  }

  TimePos secondUnits(int key) {
    if (key == kEsc) return TimePos::hourTens;
    if (key == kBackspace) return TimePos::secondTens;
    if (isDigit(key)) return merge(seconds_, key, 56, TimePos::finished);
    return refuse(TimePos::secondTens);
  }

  TimePos echo(char& slot, int key, int column, TimePos next) {
    slot = static_cast<char>(key);
    put(io_.console, kFieldRow, column, kField, std::string(1, slot));
    return next;
  }
  // The units digit completes a two-digit group, written whole from its tens
  // column.
  TimePos merge(std::string& group, int key, int column, TimePos next) {
    group[1] = static_cast<char>(key);
    put(io_.console, kFieldRow, column, kField, group);
    return next;
  }
  TimePos refuse(TimePos next) {
    rejectBeep(io_.speaker);
    return next;
  }

  const FieldDevices& io_;
  const bool alarmEntry_;
  std::string hour_ = "00";
  std::string minutes_ = "00";
  std::string seconds_ = "00";
};

const TimeField::Position& TimeField::at(TimePos pos) {
  static constexpr Position kPositions[] = {
      {50, &TimeField::hourTens},    {51, &TimeField::hourUnits},  {53, &TimeField::minuteTens},
      {54, &TimeField::minuteUnits}, {56, &TimeField::secondTens}, {57, &TimeField::secondUnits},
  };
  return kPositions[static_cast<int>(pos)];
}

}  // namespace

DateText runDateField(const FieldDevices& io, DateFieldKind kind) {
  return DateField(io, kind).run();
}

void reportInvalidDate(const FieldDevices& io) {
  invalidDateTone(io.speaker);
  showTimedNotice(io.console, io.keyboard, io.speaker,
                  {.row = kFieldRow,
                   .column = 25,
                   .text = {{" Invalid Date has been Entered! ", kAlert}},
                   .seconds = 3});
}

DateText readDate(const FieldDevices& io) {
  for (;;) {
    DateText date = runDateField(io, DateFieldKind::systemDate);
    // Only today's date can bring a year below 92 here (Enter or Esc), when
    // the clock has left the nineties; the user must type a year instead.
    if (!isCalendarYear(twoDigitYear(date))) {
      alarmChime(io.speaker);
      continue;
    }
    DateValidation check = validateDateText(date, ValidationMode::interactive, io.clock.date());
    if (check.passed) return check.text;
    reportInvalidDate(io);
  }
}

std::optional<std::string> readTime(const FieldDevices& io, TimeFieldPurpose purpose) {
  std::string time = TimeField(io, purpose).run();
  if (time.empty()) return std::nullopt;
  return time;
}

}  // namespace qx
