/*
 * Chains sounds end to end through end_.
 */
#include "platform/tone_schedule.h"

#include <algorithm>

namespace qx {

double ToneSchedule::push(double now, double lengthSeconds) {
  double start = std::max(now, end_);
  // A negative length counts as zero, so end_ never decreases.
  end_ = start + std::max(0.0, lengthSeconds);
  return start;
}

}  // namespace qx
