// What the real platform's devices do for one another around a stop and a
// shell: the speaker falls silent while the program is stopped, a console
// tone at once, and sounds again afterwards, for the rest of the run; a shell
// starts on a cleared screen.
#include "launch/terminal_platform.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/headless/headless_platform.h"
#include "platform/sound/fake_sound_backend_test_support.h"

namespace qx {
namespace {

// The fake back-end, telling its hearing when a sound starts as well.
class TellingBackend : public FakeSoundBackend {
 public:
  TellingBackend(std::shared_ptr<Hearing> hearing, HandToneClock& clock)
      : FakeSoundBackend(hearing, clock, false), hearing_(std::move(hearing)) {}
  void start(double hz) override {
    FakeSoundBackend::start(hz);
    hearing_->changed.notify_all();
  }

 private:
  std::shared_ptr<Hearing> hearing_;
};

// In the child of a death test: the hooks change the process's signal
// dispositions, which must stay out of the test program. The exit status
// says which check failed.
[[noreturn]] void stopAndShellThenSound() {
  ManualTimeSource machine(*parseStartMoment("1993-01-15 10:00:00", 0));
  HandToneClock stamps;  // only the fake's records read it
  auto hearing = std::make_shared<Hearing>();
  TerminalSetup setup{.machine = machine,
                      .sound = std::make_unique<TellingBackend>(hearing, stamps),
                      .configDirectory = {},
                      .screen = {}};
  TerminalPlatform terminal(std::move(setup));
  auto sounding = [&] {
    std::lock_guard lock(hearing->mutex);
    return hearing->sounding.has_value();
  };
  // A tone queued is heard; it is silenced right after, so that the next
  // one waits for nothing.
  auto heardNext = [&](double ticks) {
    terminal.speaker.tone(440, ticks);
    return hearing->waitFor([](Hearing& h) { return h.sounding.has_value(); });
  };

  // A console speaker sounds until told otherwise: stopped, the process
  // could not tell it.
  if (!heardNext(9)) std::_Exit(10);
  terminal.loop.beforeStop();
  if (sounding()) std::_Exit(11);
  terminal.loop.afterStop();
  if (!heardNext(9)) std::_Exit(12);

  terminal.shell.beforeChild(false);
  if (sounding()) std::_Exit(13);
  terminal.shell.afterChild();
  if (!heardNext(2)) std::_Exit(14);
  std::_Exit(0);
}

TEST(TerminalPlatform, TheSpeakerIsSilentWhileStoppedOrInAShellAndSoundsAfterwards) {
  EXPECT_EXIT(stopAndShellThenSound(), testing::ExitedWithCode(0), "");
}

// The shell's lines start on a cleared normal screen, under the calendar's
// rows: a real terminal's normal screen still holds what was there before
// the calendar started. In a death test's child, which writes to a file of
// its own in place of the terminal.
[[noreturn]] void shellOutput() {
  const int out = memfd_create("shell-screen", 0);
  if (out < 0 || dup2(out, STDOUT_FILENO) < 0) std::_Exit(20);
  ManualTimeSource machine(*parseStartMoment("1993-01-15 10:00:00", 0));
  HandToneClock stamps;
  TerminalSetup setup{
      .machine = machine,
      .sound = std::make_unique<FakeSoundBackend>(std::make_shared<Hearing>(), stamps, false),
      .configDirectory = {},
      .screen = {}};
  TerminalPlatform terminal(std::move(setup));
  terminal.shell.beforeChild(true);
  std::string written(4096, '\0');
  const ssize_t n = pread(out, written.data(), written.size(), 0);
  if (n < 0) std::_Exit(21);
  written.resize(static_cast<size_t>(n));
  if (written.find("\x1b[H\x1b[2J") == std::string::npos) std::_Exit(22);
  std::_Exit(0);
}

TEST(TerminalPlatform, AnInteractiveShellStartsOnAClearedScreen) {
  EXPECT_EXIT(shellOutput(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace qx
