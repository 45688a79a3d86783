// The page's side of the platform, beside its screen: the terminal's input
// for the event loop, the page's local time for the program's clock, a
// speaker that keeps the tones' timing without sound, and a shell runner
// that has no shell to start.
#pragma once

#include <string>
#include <string_view>

#include "platform/program_clock.h"
#include "platform/shell_runner.h"
#include "platform/speaker.h"
#include "platform/tone_schedule.h"
#include "platform/tty/loop_devices.h"

namespace qx {

// What xterm.js sends for the keys typed. The page sends no signals and its
// terminal never goes away.
class WebInput : public LoopInput {
 public:
  bool wait(bool watchInput, int timeoutMs) override;
  Read read(std::string& bytes) override;
  SignalEvents takeSignals() override { return {}; }
  void stopSelf() override {}
};

// The page's local time, as the terminal program starts from the machine's;
// the page cannot set it.
class PageTimeSource : public TimeSource {
 public:
  CivilMicros now() override;
};

// No sound yet: the tones queue and take their time, as with --sound=none,
// so that music and notices last as long as with sound.
class SilentSpeaker : public Speaker {
 public:
  void tone(double hz, double ticks) override;
  void note(double hz, double soundSeconds, double silenceSeconds) override;
  void rest(double seconds) override;
  double queuedSeconds() override;

 private:
  ToneSchedule schedule_;
};

// A page has no command interpreter: every start fails, and the calendar
// says so and goes on, as where a shell cannot start.
class NoShellRunner : public ShellRunner {
 public:
  bool run(std::string_view) override { return false; }
  bool runInteractive() override { return false; }
  std::string currentLocation() override { return "C:\\"; }
};

}  // namespace qx
