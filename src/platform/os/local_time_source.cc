#include "platform/os/local_time_source.h"

#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace qx {

CivilMicros LocalTimeSource::now() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  localtime_r(&ts.tv_sec, &local);
  return toCivilMicros(CivilDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday},
                       TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec},
                       static_cast<int>(ts.tv_nsec / 1000));
}

bool LocalTimeSource::set(CivilMicros moment) {
  CivilDate d = dateOf(moment);
  CivilMicros ofDay = microsOfDay(moment);
  tm local{};
  local.tm_year = d.year - 1900;
  local.tm_mon = d.month - 1;
  local.tm_mday = d.day;
  local.tm_hour = static_cast<int>(ofDay / (3600 * kMicrosPerSecond));
  local.tm_min = static_cast<int>(ofDay / (60 * kMicrosPerSecond) % 60);
  local.tm_sec = static_cast<int>(ofDay / kMicrosPerSecond % 60);
  local.tm_isdst = -1;  // the zone's rules decide, as for a clock set by hand
  time_t seconds = mktime(&local);
  if (seconds == static_cast<time_t>(-1)) return false;
  timespec ts{seconds, static_cast<long>(ofDay % kMicrosPerSecond) * 1000};
  return clock_settime(CLOCK_REALTIME, &ts) == 0;
}

// settimeofday with neither a time nor a zone is a question, not a change:
// the kernel (do_sys_settimeofday64) runs the same permission check as for
// every setting of the clock, security_settime64, and returns its answer;
// having no time to set and no zone to set, it then returns without touching
// either. Setting the clock to the time just read, as one might, would lose
// the moments between the two calls, and a zero adjtime offset would cancel
// an adjustment in progress. glibc's settimeofday() reads its argument, so
// the system call is made directly.
bool LocalTimeSource::maySetMachineClock() {
  return syscall(SYS_settimeofday, nullptr, nullptr) == 0;
}

}  // namespace qx
