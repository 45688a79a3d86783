// The tone thread fed samples by a streaming device while the main thread
// queues notes and mutes and unmutes in between: the two threads share the
// queue for every slice, which the test command's ThreadSanitizer run
// watches. The tone clock stands still, so what is played does not depend on
// how fast the machine is.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/headless/headless_platform.h"
#include "platform/sound/fake_sound_backend_test_support.h"
#include "platform/sound/terminal_speaker.h"

namespace qx {
namespace {

class ToneThreadBesideTheMainThread : public testing::Test {
 protected:
  ManualTimeSource time{*parseStartMoment("1993-01-15 10:00:00", 0)};
  ProgramClock clock{time};
  HandToneClock toneClock;
  std::shared_ptr<Hearing> record = std::make_shared<Hearing>();
};

TEST_F(ToneThreadBesideTheMainThread, AStreamingDeviceGetsTheNotesQueuedWhileItPlays) {
  {
    TerminalSpeaker speaker(std::make_unique<FakeSoundBackend>(
                                record, toneClock, true, FakeSoundBackend::Clock::standsStill),
                            clock, nullptr, toneClock);
    for (int i = 0; i < 20; ++i) {
      speaker.note(440 + i, 0.02, 0.01);
      if (i == 10) {
        speaker.setMuted(true);
        speaker.setMuted(false);
      }
    }
    // Twenty notes of 0.03 s with their silences, taken as fast as the
    // device takes them; the mute may cut short the one it meets and let
    // the next go by unheard.
    std::unique_lock lock(record->mutex);
    EXPECT_TRUE(record->changed.wait_for(lock, std::chrono::seconds(5), [&] {
      return record->rendered > 0.6 - 0.04 - 1e-9;
    })) << record->rendered;
  }
  std::lock_guard lock(record->mutex);
  EXPECT_LE(record->rendered, 0.6 + 1e-9);
}

}  // namespace
}  // namespace qx
