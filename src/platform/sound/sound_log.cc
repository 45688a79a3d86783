#include "platform/sound/sound_log.h"

#include <cstdio>

#include "platform/rounding.h"

namespace qx {
namespace {

// Hundredths are cut, not rounded, so a line never shows a time that has
// not come yet.
std::string stamp(CivilMicros moment) {
  CivilMicros t = microsOfDay(moment);
  long long hundredths = t / 10'000;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld.%02lld", hundredths / 360'000,
                hundredths / 6'000 % 60, hundredths / 100 % 60, hundredths % 100);
  return buf;
}

// Whole numbers as they are, others with at most two decimals.
std::string number(double v) {
  char buf[32];
  if (double off = v - static_cast<double>(roundToInteger(v)); off < 1e-9 && off > -1e-9) {
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
  }
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  return s;
}

std::string millis(double seconds) { return std::to_string(roundToInteger(seconds * 1000)); }

}  // namespace

std::string soundLogTone(CivilMicros moment, double hz, double ticks) {
  return stamp(moment) + " tone " + number(hz) + " " + number(ticks) + "\n";
}

std::string soundLogNote(CivilMicros moment, double hz, double soundSeconds,
                         double silenceSeconds) {
  return stamp(moment) + " note " + number(hz) + " " + millis(soundSeconds) + " " +
         millis(silenceSeconds) + "\n";
}

std::string soundLogRest(CivilMicros moment, double seconds) {
  return stamp(moment) + " rest " + millis(seconds) + "\n";
}

}  // namespace qx
