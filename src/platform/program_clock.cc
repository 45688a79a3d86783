#include "platform/program_clock.h"

namespace qx {

std::string ProgramClock::date() { return formatClockDate(dateOf(now())); }

std::string ProgramClock::time() { return formatClockTime(microsOfDay(now())); }

bool ProgramClock::moveTo(CivilMicros target) {
  if (setsMachine_) return source_.set(target - offset_);
  offset_ += target - now();
  return true;
}

bool ProgramClock::setDate(std::string_view text) {
  auto d = parseClockDate(text);
  if (!d || !isRealDate(*d) || d->year < 1980 || d->year > 2099) return false;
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
