// The clock as the calendar sees it: the date and time texts of a PC and its
// tick counter. The calendar keeps no date of its own; it reads and sets this
// clock, which by default is the program's own (see program_clock.h) and
// touches the machine's clock only when asked to.
#pragma once

#include <string>
#include <string_view>

#include "platform/rounding.h"

namespace qx {

inline constexpr double kTicksPerSecond = 18.2065;

class Clock {
 public:
  virtual ~Clock() = default;

  // "mm-dd-yyyy".
  virtual std::string date() = 0;
  // "hh:mm:ss"; hundredths of 50 or more round the seconds up.
  virtual std::string time() = 0;
  // Month, day and year separated by "-" or "/"; a year below 256 means
  // 1900 + year. A date that does not exist or lies outside 1980 to 2099 is
  // refused: false, and the clock is unchanged.
  virtual bool setDate(std::string_view text) = 0;
  // "hh", "hh:mm" or "hh:mm:ss"; the hundredths become 0. False, and the
  // clock unchanged, for a time that does not exist.
  virtual bool setTime(std::string_view text) = 0;
  // Clock ticks since midnight, 18.2065 a second.
  virtual long ticks() = 0;
  // From now on the sets move the program's own clock only, whatever this
  // clock did before; the machine's clock runs on as it is. A clock that
  // never sets the machine's has nothing to do.
  virtual void keepOwnTime() {}
  // Seconds since midnight with their fraction, for planning wake-ups.
  virtual double secondsOfDay() = 0;

  // Seconds after midnight the way the calendar's timers count them: the tick
  // counter divided by 18.2065, in single precision; 0 again at midnight.
  float timer() { return static_cast<float>(static_cast<double>(ticks()) / kTicksPerSecond); }

  // Seconds from now until time() next shows another text. It rounds at the
  // half second, so the text turns at every x.50 of secondsOfDay.
  double untilTimeTextTurns() {
    double fraction = fractionOf(secondsOfDay());
    return fraction < 0.5 ? 0.5 - fraction : 1.5 - fraction;
  }
};

}  // namespace qx
