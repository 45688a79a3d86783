/*
 * Converts between calendar dates, day numbers counted from 1970-01-01, microsecond moments and
 * the texts the clock and the command line use. The functions keep no state. Dates and moments
 * meet in the day number: daysFromCivil and civilFromDays are inverses, and the moment functions
 * scale by the length of a day. The parsers share digitFields for splitting and return nullopt for
 * text they refuse.
 */
#include "platform/civil_time.h"

#include <cstdio>
#include <vector>

namespace qx {
namespace {

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int monthDays(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must already be 1 to 12, or the index leaves the table; isRealDate tests it first.
  return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

// Splits on any of the separators; every field must be 1 to 6 digits.
std::optional<std::vector<int>> digitFields(std::string_view text, std::string_view separators) {
  std::vector<int> fields;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find_first_of(separators, start);
    std::string_view f = text.substr(start, end == std::string_view::npos ? end : end - start);
    // Six digits at most keep the value below 1,000,000, so the sum cannot overflow an int.
    if (f.empty() || f.size() > 6) return std::nullopt;
    int v = 0;
    for (char c : f) {
      if (c < '0' || c > '9') return std::nullopt;
      v = v * 10 + (c - '0');
    }
    fields.push_back(v);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return fields;
}

}  // namespace

bool isRealDate(const CivilDate& d) {
  return d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= monthDays(d.year, d.month);
}

// Howard Hinnant's days_from_civil.
std::int64_t daysFromCivil(const CivilDate& d) {
  // The year is counted from March, which puts the leap day last; January and February belong to
  // the year before.
  std::int64_t y = d.year - (d.month <= 2 ? 1 : 0);
  std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  std::int64_t yoe = y - era * 400;
  std::int64_t mp = (d.month + 9) % 12;
  std::int64_t doy = (153 * mp + 2) / 5 + d.day - 1;
  std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080; 584388 + 135080 - 719468
  // gives 0.
  return era * 146097 + doe - 719468;
}

CivilDate civilFromDays(std::int64_t days) {
  std::int64_t z = days + 719468;
  std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  std::int64_t doe = z - era * 146097;
  // The divisions take the leap days out before dividing by 365. On the last day of an era, 146096
  // - 100 + 4 - 1 = 145999 gives year 399, not 400.
  std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t y = yoe + era * 400;
  std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  std::int64_t mp = (5 * doy + 2) / 153;
  int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return CivilDate{static_cast<int>(y + (m <= 2 ? 1 : 0)), m, d};
}

CivilMicros toCivilMicros(const CivilDate& d, const TimeOfDay& t, int micros) {
  return daysFromCivil(d) * kMicrosPerDay +
         ((t.hour * 60LL + t.minute) * 60 + t.second) * kMicrosPerSecond + micros;
}

// C++ division rounds toward zero, which would put moments before 1970 on the wrong day. One
// microsecond before the epoch must give day -1, so that microsOfDay stays within 0 and a day.
static std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

CivilDate dateOf(CivilMicros t) { return civilFromDays(floorDiv(t, kMicrosPerDay)); }

CivilMicros microsOfDay(CivilMicros t) { return t - floorDiv(t, kMicrosPerDay) * kMicrosPerDay; }

std::optional<CivilDate> parseClockDate(std::string_view text) {
  auto f = digitFields(text, "-/");
  if (!f || f->size() != 3) return std::nullopt;
  int year = (*f)[2] < 256 ? 1900 + (*f)[2] : (*f)[2];
  return CivilDate{year, (*f)[0], (*f)[1]};
}

std::optional<TimeOfDay> parseClockTime(std::string_view text) {
  auto f = digitFields(text, ":");
  if (!f || f->size() > 3) return std::nullopt;
  // Fields left out become 0: "7:30" is 07:30:00.
  f->resize(3, 0);
  TimeOfDay t{(*f)[0], (*f)[1], (*f)[2]};
  if (t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
  return t;
}

std::string formatClockDate(const CivilDate& d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", d.month % 100, d.day % 100, d.year % 10000);
  return buf;
}

std::string formatClockTime(CivilMicros microsOfDayValue) {
  std::int64_t hundredths = microsOfDayValue / 10'000;
  std::int64_t seconds = hundredths / 100 + (hundredths % 100 >= 50 ? 1 : 0);
  // From 23:59:59.50 on, rounding reaches 86,400, which wraps to 00:00:00 instead of showing hour
  // 24.
  seconds %= 86'400;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  return buf;
}

std::optional<CivilMicros> parseStartMoment(std::string_view text, CivilMicros timeOfDayFrom) {
  std::string_view datePart = text.substr(0, 10);
  if (datePart.size() != 10 || datePart[4] != '-' || datePart[7] != '-') return std::nullopt;
  auto f = digitFields(datePart, "-");
  // Ten characters, dashes at 4 and 7 and exactly three fields together force the widths 4, 2 and
  // 2.
  if (!f || f->size() != 3) return std::nullopt;
  CivilDate d{(*f)[0], (*f)[1], (*f)[2]};
  if (!isRealDate(d)) return std::nullopt;
  if (text.size() == 10) return daysFromCivil(d) * kMicrosPerDay + microsOfDay(timeOfDayFrom);
  if (text[10] != ' ' && text[10] != 'T') return std::nullopt;
  std::string_view timePart = text.substr(11);
  // Refuses short forms such as "10:30", which parseClockTime alone would accept.
  if (timePart.size() != 8) return std::nullopt;
  auto t = parseClockTime(timePart);
  if (!t) return std::nullopt;
  return toCivilMicros(d, *t);
}

}  // namespace qx
