#include "platform/sound/terminal_speaker.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless_platform.h"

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

// Time set by hand. The thread's waits look at it every millisecond of real
// time; settle() returns once the thread has looked at the time and its
// queue since the call and is waiting again, so that a test sees what
// follows from each step before it takes the next.
class HandClock : public ToneClock {
 public:
  double now() override {
    std::lock_guard lock(mutex_);
    return now_;
  }
  void waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake, double until,
                 const std::function<bool()>& done) override {
    while (!done() && now() < until) {
      {
        std::lock_guard mine(mutex_);
        ++looks_;
      }
      looked_.notify_all();
      wake.wait_for(lock, std::chrono::milliseconds(1));
    }
  }
  void set(double seconds) {
    std::lock_guard lock(mutex_);
    now_ = seconds;
  }
  void advance(double seconds) {
    std::lock_guard lock(mutex_);
    now_ += seconds;
  }
  void settle() {
    std::unique_lock lock(mutex_);
    long seen = looks_;
    ASSERT_TRUE(looked_.wait_for(lock, std::chrono::seconds(20), [&] {
      return looks_ >= seen + 2;
    })) << "the tone thread waits no more";
  }

 private:
  std::mutex mutex_;
  std::condition_variable looked_;
  double now_ = 0;
  long looks_ = 0;
};

std::string at(double t) {
  char text[16];
  std::snprintf(text, sizeof text, "%.4f", t);
  return text;
}

// A sound as the user hears it: "440 from 0.0000 to 0.1099".
std::string sound(double hz, double from, double to) {
  return std::to_string(static_cast<int>(hz)) + " from " + at(from) + " to " + at(to);
}

using Heard = std::vector<std::string>;

// What the back-end made of its calls: each sound with its start and end, and
// "idle at T" where the device was let go. It lives apart from the back-end,
// which a thread left behind at exit may still hold.
struct Hearing {
  std::mutex mutex;
  std::condition_variable changed;
  std::optional<std::pair<double, double>> sounding;  // hz, since
  Heard heard;
  int renders = 0;
  bool inRender = false;

  void end(double t) {
    if (sounding) heard.push_back(sound(sounding->first, sounding->second, t));
    sounding.reset();
  }
  Heard get() {
    std::lock_guard lock(mutex);
    return heard;
  }
  template <typename Predicate>
  bool waitFor(Predicate p) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(20), [&] { return p(*this); });
  }
};

// A streaming fake takes its samples in their own time, moving the clock as a
// real device would; it can run a hook on the tone thread after its nth
// render, and hold its renders until a gate opens.
class FakeBackend : public SoundBackend {
 public:
  FakeBackend(std::shared_ptr<Hearing> hearing, HandClock& clock, bool streams)
      : hearing_(std::move(hearing)), clock_(clock), streams_(streams) {}

  bool streams() const override { return streams_; }
  void start(double hz) override {
    std::lock_guard lock(hearing_->mutex);
    hearing_->end(clock_.now());
    if (hz >= 37) hearing_->sounding = {{hz, clock_.now()}};
  }
  void stop() override {
    std::lock_guard lock(hearing_->mutex);
    hearing_->end(clock_.now());
  }
  void render(double seconds) override {
    mark(true);
    if (gate) gate->wait();
    clock_.advance(seconds);
    mark(false);
    std::function<void()> hook;
    {
      std::lock_guard lock(hearing_->mutex);
      if (++hearing_->renders == hookAfter) hook = std::move(onRender);
    }
    if (hook) hook();
  }
  void idle() override {
    std::lock_guard lock(hearing_->mutex);
    hearing_->end(clock_.now());
    hearing_->heard.push_back("idle at " + at(clock_.now()));
    hearing_->changed.notify_all();
  }

  // Set before the thread renders.
  int hookAfter = 0;
  std::function<void()> onRender;
  std::optional<std::shared_future<void>> gate;

 private:
  void mark(bool inRender) {
    std::lock_guard lock(hearing_->mutex);
    hearing_->inRender = inRender;
    hearing_->changed.notify_all();
  }

  std::shared_ptr<Hearing> hearing_;
  HandClock& clock_;
  bool streams_;
};

struct ToneThread {
  explicit ToneThread(bool streams) {
    auto owned = std::make_unique<FakeBackend>(hearing, hand, streams);
    backend = owned.get();
    speaker = std::make_unique<TerminalSpeaker>(std::move(owned), clock, nullptr, hand, 0.05);
  }

  ManualTimeSource time{*parseStartMoment("1993-01-15 10:00:00", 0)};
  ProgramClock clock{time};
  HandClock hand;  // declared before the speaker: it must outlive the thread
  std::shared_ptr<Hearing> hearing = std::make_shared<Hearing>();
  FakeBackend* backend = nullptr;
  std::unique_ptr<TerminalSpeaker> speaker;
};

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
