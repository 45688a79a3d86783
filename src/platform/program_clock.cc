#include "platform/program_clock.h"

namespace qx {
namespace {

// The clock's rule, one of five date checks kept apart on purpose: a real
// date, and only from 1980 to 2099 as the PC's clock holds them, whatever
// the calendar's own years (92 to 99) are.
constexpr int kClockFirstYear = 1980, kClockLastYear = 2099;

bool clockHoldsDate(const CivilDate& d) {
  return isRealDate(d) && d.year >= kClockFirstYear && d.year <= kClockLastYear;
}

}  // namespace

std::string ProgramClock::date() { return formatClockDate(dateOf(now())); }

std::string ProgramClock::time() { return formatClockTime(microsOfDay(now())); }

bool ProgramClock::moveTo(CivilMicros target) {
  if (setsMachine_) return source_.set(target - offset_);
  offset_ += target - now();
  return true;
}

bool ProgramClock::setDate(std::string_view text) {
  auto d = parseClockDate(text);
  if (!d || !clockHoldsDate(*d)) return false;
  CivilMicros t = now();
  return moveTo(daysFromCivil(*d) * kMicrosPerDay + microsOfDay(t));
}

bool ProgramClock::setTime(std::string_view text) {
  auto tod = parseClockTime(text);
  if (!tod) return false;
  CivilMicros t = now();
  return moveTo(t - microsOfDay(t) + toCivilMicros(CivilDate{1970, 1, 1}, *tod));
}

long ProgramClock::ticks() {
  return static_cast<long>(static_cast<double>(microsOfDay(now())) / kMicrosPerSecond *
                           kTicksPerSecond);
}

double ProgramClock::secondsOfDay() {
  return static_cast<double>(microsOfDay(now())) / kMicrosPerSecond;
}

}  // namespace qx
