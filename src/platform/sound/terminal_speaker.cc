#include "platform/sound/terminal_speaker.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <limits>
#include <system_error>

#include "platform/sound/sound_log.h"
#include "platform/tone_schedule.h"

namespace qx {
namespace {

using Clock = std::chrono::steady_clock;

double steadySeconds() {
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

Clock::time_point pointOf(double seconds) {
  return Clock::time_point(
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
}

// How long the device stays open after the queue ran dry, so that tones
// queued one after the other do not reopen it.
constexpr double kDeviceHold = 1.0;
// A streaming backend gets its samples in slices this long, so a mute or the
// end of the program is heard within one slice.
constexpr double kSlice = 0.01;

constexpr double kForever = std::numeric_limits<double>::infinity();

class SteadyToneClock : public ToneClock {
 public:
  double now() override { return steadySeconds(); }
  void waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake, double until,
                 const std::function<bool()>& done) override {
    if (until == kForever) {
      wake.wait(lock, done);
    } else {
      wake.wait_until(lock, pointOf(until), done);
    }
  }
};

}  // namespace

ToneClock& steadyToneClock() {
  // Never destroyed: a tone thread left behind at exit may still ask it.
  static auto* clock = new SteadyToneClock;
  return *clock;
}

struct TerminalSpeaker::Queue {
  struct Segment {
    double hz;
    double start;  // tone clock seconds
    double end;
  };

  Queue(std::unique_ptr<SoundBackend> b, ToneClock& c) : backend(std::move(b)), clock(c) {}

  void wait(std::unique_lock<std::mutex>& lock, double until, const std::function<bool()>& done) {
    clock.waitUntil(lock, wake, until, done);
  }
  void run();

  std::unique_ptr<SoundBackend> backend;
  ToneClock& clock;
  ToneSchedule schedule;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Segment> segments;
  bool muted = false;
  bool stopping = false;
  bool finished = false;  // the thread has let go of the device
};

TerminalSpeaker::TerminalSpeaker(std::unique_ptr<SoundBackend> backend, ProgramClock& clock,
                                 LogFile* log, ToneClock& toneClock, double exitGraceSeconds)
    : clock_(clock),
      log_(log),
      exitGraceSeconds_(exitGraceSeconds),
      queue_(std::make_shared<Queue>(std::move(backend), toneClock)) {
  // Waiting from the start, the thread takes a tone the moment it is queued;
  // started with the first one, it would cut that tone's beginning. A
  // backend that never sounds needs none.
  if (queue_->backend->silent()) return;
  try {
    thread_ = std::thread([q = queue_] {
      q->run();
      q->backend->stop();
      q->backend->idle();
      std::lock_guard lock(q->mutex);
      q->finished = true;
      q->wake.notify_all();
    });
  } catch (const std::system_error&) {
    // No thread to be had (the process limit reached): the calendar goes on
    // in silence, its tones timed and logged as ever.
  }
}

TerminalSpeaker::~TerminalSpeaker() {
  if (!thread_.joinable()) return;
  std::unique_lock lock(queue_->mutex);
  queue_->stopping = true;
  queue_->wake.notify_all();
  // A thread held by its device (an open or a write that does not return)
  // must not hold the program's end: it is left behind with what it uses.
  bool finished = queue_->wake.wait_for(lock, std::chrono::duration<double>(exitGraceSeconds_),
                                        [&] { return queue_->finished; });
  lock.unlock();
  if (finished) {
    thread_.join();
  } else {
    thread_.detach();
  }
}

void TerminalSpeaker::log(const std::string& line) {
  if (log_) log_->write(line);
}

void TerminalSpeaker::tone(double hz, double ticks) {
  log(soundLogTone(clock_.now(), hz, ticks));
  queue(hz, ticks / kTicksPerSecond);
}

void TerminalSpeaker::note(double hz, double soundSeconds, double silenceSeconds) {
  log(soundLogNote(clock_.now(), hz, soundSeconds, silenceSeconds));
  queue(hz, soundSeconds);
  queue(0, silenceSeconds);
}

void TerminalSpeaker::rest(double seconds) {
  log(soundLogRest(clock_.now(), seconds));
  queue(0, seconds);
}

double TerminalSpeaker::queuedSeconds() {
  std::lock_guard lock(queue_->mutex);
  return queue_->schedule.remaining(queue_->clock.now());
}

void TerminalSpeaker::queue(double hz, double seconds) {
  if (seconds <= 0) return;
  {
    std::lock_guard lock(queue_->mutex);
    double start = queue_->schedule.push(queue_->clock.now(), seconds);
    // Without a device, or a thread to play it, the schedule is all there is
    // to keep.
    if (!thread_.joinable()) return;
    queue_->segments.push_back({hz, start, start + seconds});
  }
  queue_->wake.notify_all();
}

void TerminalSpeaker::setMuted(bool muted) {
  {
    std::lock_guard lock(queue_->mutex);
    queue_->muted = muted;
    // A console speaker sounds until told otherwise, and the caller may be
    // about to stop the whole process: silence it now, not when the thread
    // next runs. The thread starts such tones under this lock, so it cannot
    // start one behind our back.
    if (muted && !queue_->backend->streams()) queue_->backend->stop();
  }
  queue_->wake.notify_all();
}

void TerminalSpeaker::Queue::run() {
  std::unique_lock lock(mutex);
  bool deviceInUse = false;
  double streamEnd = 0;
  for (;;) {
    if (segments.empty()) {
      if (deviceInUse) {
        // Hold the device a moment after its last sound has played, for the
        // next tone, then let it go.
        double until = std::max(clock.now(), streamEnd) + kDeviceHold;
        wait(lock, until, [&] { return stopping || !segments.empty(); });
        if (segments.empty()) {
          lock.unlock();
          backend->idle();
          lock.lock();
          deviceInUse = false;
        }
      } else {
        wait(lock, kForever, [&] { return stopping || !segments.empty(); });
      }
      if (stopping) return;
      continue;
    }
    Segment s = segments.front();
    segments.pop_front();
    double now = clock.now();
    if (muted) {
      wait(lock, s.end, [&] { return stopping || !muted; });
    } else if (backend->streams()) {
      // A streaming device is fed in its own time: streamEnd is where what
      // it was given so far ends. Sounds queued back to back follow on
      // without a break, and a tone keeps its length in samples however
      // fast the device takes them (a file takes them at once). A device
      // that ran dry starts again now; a sound the thread reached a moment
      // after it was due still plays whole, that moment late, rather than
      // losing its first milliseconds. One already over is skipped.
      if (!deviceInUse || streamEnd < now) streamEnd = s.start < now && now < s.end ? s.start : now;
      deviceInUse = true;
      double from = std::max(s.start, streamEnd);
      if (s.end <= from) continue;
      lock.unlock();
      if (s.start > streamEnd) {
        backend->start(0);
        backend->render(s.start - streamEnd);
      }
      backend->start(s.hz);
      for (double left = s.end - from; left > 1e-9; left -= kSlice) {
        backend->render(std::min(left, kSlice));
        std::lock_guard check(mutex);
        if (stopping || muted) break;
      }
      backend->stop();
      lock.lock();
      streamEnd = s.end;
    } else {
      // A sound that should have ended already (the thread was held up) is
      // skipped, so the sound never falls behind the schedule.
      if (s.end <= now) continue;
      wait(lock, s.start, [&] { return stopping; });
      if (stopping) return;
      deviceInUse = true;
      backend->start(s.hz);
      wait(lock, s.end, [&] { return stopping || muted; });
      backend->stop();
    }
    if (stopping) return;
  }
}

}  // namespace qx
