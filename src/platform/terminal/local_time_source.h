// The machine's wall clock as local civil time, for the program clock.
// Setting it (only under --clock=system) needs the right to set the
// machine's clock.
#pragma once

#include "platform/program_clock.h"

namespace qx {

class LocalTimeSource : public TimeSource {
 public:
  CivilMicros now() override;
  bool set(CivilMicros moment) override;

  // Whether this process may set the machine's clock: it sets the clock to
  // the time it just read, which moves it by no more than the microsecond
  // between the two calls, and so asks the kernel itself rather than
  // guessing from user ids or capabilities.
  static bool maySetMachineClock();
};

}  // namespace qx
