#include "platform/sound/terminal_speaker.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/sound/fake_sound_backend_test_support.h"

namespace qx {
namespace {

std::string contents(std::FILE* f) {
  std::rewind(f);
  std::string out;
  for (int c; (c = std::fgetc(f)) != EOF;) out += static_cast<char>(c);
  return out;
}

// Without a sound device the queue still keeps the timing, and the log has a
// line for each sound with the program clock's time.
TEST(TerminalSpeaker, ASilentMachineKeepsTheQueuesTimingAndLogsEverySound) {
  ManualTimeSource time(*parseStartMoment("1993-01-15 10:00:00", 0));
  ProgramClock clock(time);
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  {
    LogFile log(dup(fileno(file)));
    TerminalSpeaker speaker(makeSoundBackend("none", -1), clock, &log);
    EXPECT_EQ(speaker.queuedSeconds(), 0.0);
    speaker.tone(175, 4);
    speaker.tone(125, 2);
    time.advance(1.5);  // the log's clock, not the queue's
    speaker.note(440, 0.4375, 0.0625);
    speaker.rest(0.25);
    // 6 ticks and 0.75 s queued; only microseconds have passed since.
    EXPECT_NEAR(speaker.queuedSeconds(), 6 / kTicksPerSecond + 0.75, 0.05);
  }
  EXPECT_EQ(contents(file),
            "10:00:00.00 tone 175 4\n"
            "10:00:00.00 tone 125 2\n"
            "10:00:01.50 note 440 438 63\n"
            "10:00:01.50 rest 250\n");
  std::fclose(file);
}

// --- the tone thread, on a back-end that records its calls -----------------

struct ToneThread {
  explicit ToneThread(bool streams) {
    auto owned = std::make_unique<FakeSoundBackend>(hearing, hand, streams);
    backend = owned.get();
    speaker = std::make_unique<TerminalSpeaker>(std::move(owned), clock, nullptr, hand, 0.05);
  }

  ManualTimeSource time{*parseStartMoment("1993-01-15 10:00:00", 0)};
  ProgramClock clock{time};
  HandToneClock hand;  // declared before the speaker: it must outlive the thread
  std::shared_ptr<Hearing> hearing = std::make_shared<Hearing>();
  FakeSoundBackend* backend = nullptr;
  std::unique_ptr<TerminalSpeaker> speaker;
};

// Where no thread can be made (the process limit reached), tones go
// unheard and the calendar goes on: the queue keeps their time. The test
// runs once more with every thread refused (ctest -L faults), where the
// speaker must not die of the refusal.
TEST(SpeakerWhenRefused, AThreadTheTonesKeepTheirTimeUnheard) {
  ToneThread t(false);
  t.speaker->tone(175, 4);
  EXPECT_DOUBLE_EQ(t.speaker->queuedSeconds(), 4 / kTicksPerSecond);
  t.speaker->setMuted(true);
  t.speaker->setMuted(false);
  t.speaker->tone(125, 2);
  EXPECT_DOUBLE_EQ(t.speaker->queuedSeconds(), 6 / kTicksPerSecond);
  t.speaker.reset();
}

// A streaming device (ALSA's) is not to be used from two threads at once:
// a mute and its end reach it through the tone thread alone, never from the
// thread that asks for them.
class ThreadNotingBackend : public FakeSoundBackend {
 public:
  using FakeSoundBackend::FakeSoundBackend;
  void stop() override {
    if (std::this_thread::get_id() == caller) ++stopsFromCaller;
    FakeSoundBackend::stop();
  }
  std::thread::id caller = std::this_thread::get_id();
  std::atomic<int> stopsFromCaller{0};
};

TEST(ToneThread, AStreamingDeviceIsToldOfAMuteOnlyByTheToneThread) {
  ManualTimeSource time{*parseStartMoment("1993-01-15 10:00:00", 0)};
  ProgramClock clock{time};
  HandToneClock hand;
  auto hearing = std::make_shared<Hearing>();
  auto owned = std::make_unique<ThreadNotingBackend>(hearing, hand, true);
  ThreadNotingBackend* backend = owned.get();
  TerminalSpeaker speaker(std::move(owned), clock, nullptr, hand, 0.05);
  speaker.tone(440, 2);
  speaker.setMuted(true);
  speaker.setMuted(false);
  speaker.tone(440, 2);
  speaker.setMuted(true);
  EXPECT_EQ(backend->stopsFromCaller, 0);
}

constexpr double kTwoTicks = 2 / kTicksPerSecond;
constexpr double kOneTick = 1 / kTicksPerSecond;

// The console speaker's way: each tone switched on when it is due and off
// when it ends, by the queue's clock, one after the other; the device is let
// go a second after the last.
TEST(ToneThread, OnOffTonesStartAndEndOnTheQueuesSchedule) {
  ToneThread t(false);
  t.speaker->tone(440, 2);
  t.speaker->tone(880, 1);
  double end = kTwoTicks + kOneTick;
  const struct {
    double time;
    Heard heard;
  } steps[] = {
      {0, {}},
      {kTwoTicks - 0.001, {}},
      {kTwoTicks, {sound(440, 0, kTwoTicks)}},
      {end, {sound(440, 0, kTwoTicks), sound(880, kTwoTicks, end)}},
      {end + 0.999, {sound(440, 0, kTwoTicks), sound(880, kTwoTicks, end)}},
      {end + 1, {sound(440, 0, kTwoTicks), sound(880, kTwoTicks, end), "idle at " + at(end + 1)}},
  };
  for (const auto& step : steps) {
    t.hand.set(step.time);
    t.hand.settle();
    EXPECT_EQ(t.hearing->get(), step.heard) << "at " << step.time;
  }
}

// Muted, the queue keeps its timing and nothing sounds: a console tone is
// silenced at once, a tone due in the mute passes in silence, and the first
// one queued after it sounds when the schedule says.
TEST(ToneThread, MutedTheQueueKeepsItsTimeAndNothingSounds) {
  ToneThread t(false);
  t.speaker->tone(440, 2);
  t.hand.settle();
  t.hand.set(kOneTick);
  t.speaker->setMuted(true);
  EXPECT_EQ(t.hearing->get(), Heard{sound(440, 0, kOneTick)}) << "silenced by the mute itself";
  t.speaker->tone(660, 2);  // from two ticks to four
  t.hand.set(kTwoTicks + kOneTick);
  t.hand.settle();
  t.speaker->setMuted(false);
  t.speaker->tone(880, 1);  // behind the 660
  EXPECT_NEAR(t.speaker->queuedSeconds(), kTwoTicks, 1e-9);
  double from = kTwoTicks + kTwoTicks;
  t.hand.settle();
  t.hand.set(from);
  t.hand.settle();
  t.hand.set(from + kOneTick);
  t.hand.settle();
  EXPECT_EQ(t.hearing->get(), (Heard{sound(440, 0, kOneTick), sound(880, from, from + kOneTick)}));
}

// A streaming device is fed each sound's whole length in samples, back to
// back, a rest as silence between; a mute is heard within one slice of
// samples, and what is queued in the mute is not played.
TEST(ToneThread, StreamingFeedsEachSoundItsLengthAndAMuteWithinASlice) {
  ToneThread t(true);
  t.speaker->tone(440, 2);
  t.speaker->rest(0.05);
  t.speaker->tone(880, 1);
  t.hand.settle();
  double second = kTwoTicks + 0.05;
  EXPECT_EQ(t.hearing->get(),
            (Heard{sound(440, 0, kTwoTicks), sound(880, second, second + kOneTick)}));

  int rendered = 0;
  {
    std::lock_guard lock(t.hearing->mutex);
    rendered = t.hearing->renders;
  }
  t.backend->hookAfter = rendered + 3;
  t.backend->onRender = [&] { t.speaker->setMuted(true); };
  double now = t.hand.now();
  t.speaker->tone(660, 2);
  t.hand.settle();
  t.speaker->tone(550, 2);
  t.hand.advance(0.5);
  t.hand.settle();
  Heard heard = t.hearing->get();
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard.back(), sound(660, now, now + 0.03));
}

// A device that holds the tone thread (a write that does not return) does
// not hold the speaker's end: the thread is left behind with what it uses,
// and lets the device go when it comes back.
TEST(ToneThread, TheEndDoesNotWaitForAThreadHeldByItsDevice) {
  ToneThread t(true);
  std::promise<void> open;
  t.backend->gate = open.get_future().share();
  t.speaker->tone(440, 2);
  ASSERT_TRUE(t.hearing->waitFor([](Hearing& h) { return h.inRender; }));
  t.speaker.reset();  // returns, with the thread still in its render
  open.set_value();
  EXPECT_TRUE(t.hearing->waitFor([](Hearing& h) {
    return !h.heard.empty() && h.heard.back().rfind("idle", 0) == 0;
  })) << "the thread left behind ends";
}

}  // namespace
}  // namespace qx
