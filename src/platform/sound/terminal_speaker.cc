#include "platform/sound/terminal_speaker.h"

#include <algorithm>
#include <chrono>

#include "platform/sound/sound_log.h"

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

}  // namespace

TerminalSpeaker::TerminalSpeaker(std::unique_ptr<SoundBackend> backend, ProgramClock& clock,
                                 LogFile* log)
    : backend_(std::move(backend)), clock_(clock), log_(log) {
  // Waiting from the start, the thread takes a tone the moment it is queued;
  // started with the first one, it would cut that tone's beginning. A
  // backend that never sounds needs none.
  if (!backend_->silent()) thread_ = std::thread([this] { run(); });
}

TerminalSpeaker::~TerminalSpeaker() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
  backend_->stop();
  backend_->idle();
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
  std::lock_guard lock(mutex_);
  return schedule_.remaining(steadySeconds());
}

void TerminalSpeaker::queue(double hz, double seconds) {
  if (seconds <= 0) return;
  {
    std::lock_guard lock(mutex_);
    double start = schedule_.push(steadySeconds(), seconds);
    // Without a device the schedule is all there is to keep.
    if (backend_->silent()) return;
    segments_.push_back({hz, start, start + seconds});
  }
  wake_.notify_all();
}

void TerminalSpeaker::setMuted(bool muted) {
  {
    std::lock_guard lock(mutex_);
    muted_ = muted;
    // A console speaker sounds until told otherwise, and the caller may be
    // about to stop the whole process: silence it now, not when the thread
    // next runs. The thread starts such tones under this lock, so it cannot
    // start one behind our back.
    if (muted && !backend_->streams()) backend_->stop();
  }
  wake_.notify_all();
}

void TerminalSpeaker::run() {
  std::unique_lock lock(mutex_);
  bool deviceInUse = false;
  double streamEnd = 0;
  for (;;) {
    if (segments_.empty()) {
      if (deviceInUse) {
        // Hold the device a moment after its last sound has played, for the
        // next tone, then let it go.
        double until = std::max(steadySeconds(), streamEnd) + kDeviceHold;
        wake_.wait_until(lock, pointOf(until), [&] { return stopping_ || !segments_.empty(); });
        if (segments_.empty()) {
          lock.unlock();
          backend_->idle();
          lock.lock();
          deviceInUse = false;
        }
      } else {
        wake_.wait(lock, [&] { return stopping_ || !segments_.empty(); });
      }
      if (stopping_) return;
      continue;
    }
    Segment s = segments_.front();
    segments_.pop_front();
    double now = steadySeconds();
    if (muted_) {
      wake_.wait_until(lock, pointOf(s.end), [&] { return stopping_ || !muted_; });
    } else if (backend_->streams()) {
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
        backend_->start(0);
        backend_->render(s.start - streamEnd);
      }
      backend_->start(s.hz);
      for (double left = s.end - from; left > 1e-9; left -= kSlice) {
        backend_->render(std::min(left, kSlice));
        std::lock_guard check(mutex_);
        if (stopping_ || muted_) break;
      }
      backend_->stop();
      lock.lock();
      streamEnd = s.end;
    } else {
      // A sound that should have ended already (the thread was held up) is
      // skipped, so the sound never falls behind the schedule.
      if (s.end <= now) continue;
      wake_.wait_until(lock, pointOf(s.start), [&] { return stopping_; });
      if (stopping_) return;
      deviceInUse = true;
      backend_->start(s.hz);
      wake_.wait_until(lock, pointOf(s.end), [&] { return stopping_ || muted_; });
      backend_->stop();
    }
    if (stopping_) return;
  }
}

}  // namespace qx
