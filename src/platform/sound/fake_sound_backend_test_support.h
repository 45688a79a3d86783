// Test helpers for the tone thread: a tone clock set by hand and a sound
// back-end that records what the thread made it do.
#pragma once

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

#include "platform/sound/sound_backends.h"
#include "platform/sound/terminal_speaker.h"

namespace qx {

// Time set by hand. The thread's waits look at it every millisecond of real
// time and whenever the queue is woken; settle() returns once the thread has
// looked at the time and its queue since the call and is waiting again, so
// that a test sees what follows from each step before it takes the next.
class HandToneClock : public ToneClock {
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

// "0.1099": a moment on the tone clock as the records show it.
inline std::string at(double t) {
  char text[16];
  std::snprintf(text, sizeof text, "%.4f", t);
  return text;
}

// A sound as the user hears it: "440 from 0.0000 to 0.1099".
inline std::string sound(double hz, double from, double to) {
  return std::to_string(static_cast<int>(hz)) + " from " + at(from) + " to " + at(to);
}

using Heard = std::vector<std::string>;

// What the back-end made of its calls: each sound with its start and end,
// "idle at T" where the device was let go, and the renders with the seconds
// of samples they took. It lives apart from the back-end, which a thread left
// behind at exit may still hold.
struct Hearing {
  std::mutex mutex;
  std::condition_variable changed;
  std::optional<std::pair<double, double>> sounding;  // hz, since
  Heard heard;
  int renders = 0;
  double rendered = 0;  // seconds of samples taken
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
// real device would (unless told to leave the clock standing); it can run a
// hook on the tone thread after its nth render, and hold its renders until a
// gate opens.
class FakeSoundBackend : public SoundBackend {
 public:
  enum class Clock { moves, standsStill };
  FakeSoundBackend(std::shared_ptr<Hearing> hearing, HandToneClock& clock, bool streams,
                   Clock renders = Clock::moves)
      : hearing_(std::move(hearing)),
        clock_(clock),
        streams_(streams),
        movesClock_(renders == Clock::moves) {}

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
    if (movesClock_) clock_.advance(seconds);
    mark(false);
    std::function<void()> hook;
    {
      std::lock_guard lock(hearing_->mutex);
      hearing_->rendered += seconds;
      if (++hearing_->renders == hookAfter) hook = std::move(onRender);
    }
    hearing_->changed.notify_all();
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
  HandToneClock& clock_;
  bool streams_;
  bool movesClock_;
};

}  // namespace qx
