// The clock the calendar reads and sets. It runs on a time source (the
// machine's wall clock, or a manual one in tests) plus an offset of its own:
// setting the date or time moves the offset, so by default the calendar never
// touches the machine. With setsMachineClock the sets go to the time source
// instead, which for the real machine clock needs the right to set it.
#pragma once

#include "platform/civil_time.h"
#include "platform/clock.h"

namespace qx {

class TimeSource {
 public:
  virtual ~TimeSource() = default;
  // The wall clock as local civil time.
  virtual CivilMicros now() = 0;
  // Sets the wall clock; false when that is not possible or not permitted.
  virtual bool set(CivilMicros) { return false; }
};

class ProgramClock : public Clock {
 public:
  explicit ProgramClock(TimeSource& source, bool setsMachineClock = false)
      : source_(source), setsMachine_(setsMachineClock) {}

  // Starts the program's clock at the given moment (the --start option).
  void startAt(CivilMicros moment) { offset_ = moment - source_.now(); }

  CivilMicros now() { return source_.now() + offset_; }

  std::string date() override;
  std::string time() override;
  bool setDate(std::string_view text) override;
  bool setTime(std::string_view text) override;
  long ticks() override;
  double secondsOfDay() override;
  void keepOwnTime() override { setsMachine_ = false; }

 private:
  bool moveTo(CivilMicros target);

  TimeSource& source_;
  bool setsMachine_;
  CivilMicros offset_ = 0;
};

}  // namespace qx
