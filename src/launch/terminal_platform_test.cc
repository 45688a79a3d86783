// What the real platform's devices do for one another around a stop and a
// shell: the speaker falls silent while the program is stopped, a console
// tone at once, and sounds again afterwards, for the rest of the run.
#include "launch/terminal_platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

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

}  // namespace
}  // namespace qx
