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

  // Whether this process may set the machine's clock. The kernel itself is
  // asked, which also knows what user ids and capabilities do not tell
  // (security modules, system call filters), and the clock is not written.
  static bool maySetMachineClock();
};

}  // namespace qx
