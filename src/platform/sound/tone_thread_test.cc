// The tone thread fed samples by a streaming device while the main thread
// queues notes and mutes and unmutes in between: the two threads share the
// queue for every slice, which the test command's ThreadSanitizer run
// watches. The tone clock stands still, so what is played does not depend on
// how fast the machine is.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/sound/terminal_speaker.h"

namespace qx {
namespace {

// A tone clock moved by hand. Its waits look at the time every millisecond
// and whenever the queue is woken.
class HandToneClock : public ToneClock {
 public:
  double now() override { return now_.load(); }
  void waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake, double until,
                 const std::function<bool()>& done) override {
    while (!done() && now() < until) wake.wait_for(lock, std::chrono::milliseconds(1));
  }
  void set(double seconds) { now_ = seconds; }

 private:
  std::atomic<double> now_{0};
};

// What the thread did to the device, one entry a call.
class RecordingBackend : public SoundBackend {
 public:
  struct Record {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> calls;
    double rendered = 0;  // seconds of samples taken
  };
  RecordingBackend(std::shared_ptr<Record> record, bool streams)
      : record_(std::move(record)), streams_(streams) {}
  bool streams() const override { return streams_; }
  void start(double hz) override { add("start " + std::to_string(static_cast<int>(hz))); }
  void stop() override { add("stop"); }
  void render(double seconds) override {
    {
      std::lock_guard lock(record_->mutex);
      record_->rendered += seconds;
    }
    record_->changed.notify_all();
  }
  void idle() override { add("idle"); }

 private:
  void add(const std::string& call) {
    {
      std::lock_guard lock(record_->mutex);
      record_->calls.push_back(call);
    }
    record_->changed.notify_all();
  }
  std::shared_ptr<Record> record_;
  bool streams_;
};

class ToneThreadBesideTheMainThread : public testing::Test {
 protected:
  ManualTimeSource time{*parseStartMoment("1993-01-15 10:00:00", 0)};
  ProgramClock clock{time};
  HandToneClock toneClock;
  std::shared_ptr<RecordingBackend::Record> record = std::make_shared<RecordingBackend::Record>();
};

TEST_F(ToneThreadBesideTheMainThread, AStreamingDeviceGetsTheNotesQueuedWhileItPlays) {
  {
    TerminalSpeaker speaker(std::make_unique<RecordingBackend>(record, true), clock, nullptr,
                            toneClock);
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
