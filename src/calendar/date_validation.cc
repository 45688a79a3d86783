// The check a date text passes before it becomes the system date. It is a
// coarse filter, not a calendar: February knows only the common years 93 to
// 99, a month text outside the table passes, and whether the date really
// exists is left to the caller and the clock. Taking a passed text as the
// home date in change-date mode belongs to the caller as well, so this stays
// a pure function of its arguments.
#include <array>

#include "calendar/calendar_years.h"
#include "calendar/date_arithmetic.h"

namespace qx {

namespace {

constexpr std::array<std::string_view, 7> kThirtyOneDayMonths = {"01", "03", "05", "07",
                                                                 "08", "10", "12"};
constexpr std::array<std::string_view, 4> kThirtyDayMonths = {"04", "06", "09", "11"};
constexpr std::array<std::string_view, 6> kCommonFebruaryYears = {"93", "94", "95",
                                                                  "97", "98", "99"};

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& list, std::string_view text) {
  for (std::string_view entry : list) {
    if (entry == text) return true;
  }
  return false;
}

bool charIs(std::string_view text, std::size_t position1Based, char c) {
  return text.size() >= position1Based && text[position1Based - 1] == c;
}

// A dash in at least one of the two separator places is enough.
bool separatorsPass(std::string_view text) { return charIs(text, 3, '-') || charIs(text, 6, '-'); }

// "01-05-2001" becomes "01-05-01"; a nineteen-hundreds year keeps all four
// digits.
std::string shortenYear(std::string_view text) {
  if (text.size() == 10 && text.substr(6, 2) != "19") {
    return std::string(text.substr(0, 6)) + std::string(text.substr(8, 2));
  }
  return std::string(text);
}

bool dayPasses(std::string_view text) {
  std::string_view month = text.substr(0, 2);
  long day = text.size() > 3 ? numericValue(text.substr(3, 2)) : 0;
  if (listed(kThirtyOneDayMonths, month)) return day >= 1 && day <= 31;
  if (listed(kThirtyDayMonths, month)) return day >= 1 && day <= 30;
  if (month == "02") {
    if (day < 1 || day > 29) return false;
    return !(listed(kCommonFebruaryYears, twoDigitYear(text)) && day > 28);
  }
  return true;
}

}  // namespace

DateValidation validateDateText(std::string_view text, ValidationMode mode,
                                std::string_view clockDate) {
  DateValidation result{std::string(text), mode, true};

  // A rejection at start-up quietly puts the clock's own date in place and
  // goes on with it; the changed mode is how the caller learns of it.
  auto reject = [&]() {
    if (result.mode == ValidationMode::interactive) {
      result.passed = false;
      return false;
    }
    result.text = std::string(clockDate);
    result.mode = ValidationMode::interactive;
    return true;
  };

  if (!separatorsPass(result.text) && !reject()) return result;
  result.text = shortenYear(result.text);
  if (!dayPasses(result.text) && !reject()) return result;
  return result;
}

}  // namespace qx
