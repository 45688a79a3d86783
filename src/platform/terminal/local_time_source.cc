/*
 * Converts between the kernel's realtime clock and local civil microseconds, through localtime_r
 * one way and mktime the other, so both directions follow the process's time zone.
 */
#include "platform/terminal/local_time_source.h"

#include <time.h>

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
  // For 10:30:00 ofDay holds 37800 seconds: divided by 3600 they give hour 10, and their 630
  // minutes % 60 give 30.
  local.tm_hour = static_cast<int>(ofDay / (3600 * kMicrosPerSecond));
  local.tm_min = static_cast<int>(ofDay / (60 * kMicrosPerSecond) % 60);
  local.tm_sec = static_cast<int>(ofDay / kMicrosPerSecond % 60);
  local.tm_isdst = -1;  // the zone's rules decide, as for a clock set by hand
  time_t seconds = mktime(&local);
  // mktime's failure value is also the real time one second before 1970 began in UTC, so that
  // second is refused too.
  if (seconds == static_cast<time_t>(-1)) return false;
  timespec ts{seconds, static_cast<long>(ofDay % kMicrosPerSecond) * 1000};
  return clock_settime(CLOCK_REALTIME, &ts) == 0;
}

bool LocalTimeSource::maySetMachineClock() {
  timespec ts{};
  if (clock_gettime(CLOCK_REALTIME, &ts) != 0) return false;
  return clock_settime(CLOCK_REALTIME, &ts) == 0;
}

}  // namespace qx
