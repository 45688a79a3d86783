#include "platform/tty/event_loop.h"

#include <algorithm>
#include <climits>

namespace qx {
namespace {

// How far a deadline may lie after a change of the picture for one wake-up
// to serve both.
constexpr auto kSharedWake = std::chrono::milliseconds(20);

// Milliseconds until t, rounded up so that a wait never ends just short of
// its deadline and comes back for a zero-length poll.
int millisUntil(EventLoop::TimePoint t, EventLoop::TimePoint now) {
  if (t <= now) return 0;
  auto us = std::chrono::duration_cast<std::chrono::microseconds>(t - now).count();
  long long ms = (us + 999) / 1000;
  return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
}

}  // namespace

EventLoop::EventLoop(PresentedScreen& screen, LoopInput& input, Now now)
    : screen_(screen), input_(input), now_(std::move(now)) {}

bool EventLoop::run(const std::function<bool()>& done, std::optional<TimePoint> deadline) {
  for (bool first = true;; first = false) {
    handleSignals();
    if (done()) return true;
    TimePoint now = now_();
    if (!first && deadline && now >= *deadline) return false;
    screen_.present();
    if (input_.wait(inputOpen_, timeoutFor(deadline, now))) readInput();
    if (decoder_.pending() && now_() >= escDeadline_) decoder_.expire();
    collectKeys();
  }
}

int EventLoop::timeoutFor(const std::optional<TimePoint>& deadline, TimePoint now) {
  int timeout = deadline ? millisUntil(*deadline, now) : -1;
  // A soft blink changes the picture by itself. Its phase changes at the
  // half seconds the clock text turns on, so a deadline just after one
  // (the clock's wake-up) serves both.
  if (double change = screen_.secondsToNextChange(); change >= 0) {
    TimePoint at = now + std::chrono::microseconds(static_cast<long long>(change * 1e6));
    if (!deadline || *deadline > at + kSharedWake) {
      int ms = millisUntil(at, now);
      timeout = timeout < 0 ? ms : std::min(timeout, ms);
    }
  }
  if (decoder_.pending()) {
    int esc = millisUntil(escDeadline_, now);
    timeout = timeout < 0 ? esc : std::min(timeout, esc);
  }
  return timeout;
}

void EventLoop::drain() {
  while (inputOpen_ && input_.wait(true, 0)) readInput();
  collectKeys();
}

void EventLoop::readInput() {
  switch (input_.read(bytes_)) {
    case LoopInput::Read::bytes:
      decoder_.feed(bytes_);
      escDeadline_ = now_() + kEscDelay;
      return;
    case LoopInput::Read::nothing:
      return;
    case LoopInput::Read::closed:
      inputOpen_ = false;
      if (terminationPending_ < 0) terminationPending_ = 0;
      return;
  }
}

void EventLoop::collectKeys() {
  while (decoder_.hasKey()) {
    Key k = decoder_.take();
    if (onKey) onKey(k);
  }
}

void EventLoop::handleSignals() {
  SignalEvents e = input_.takeSignals();
  if (e.terminate && terminationPending_ < 0) terminationPending_ = e.terminate;
  if (e.resize) screen_.resized();
  if (e.suspend) {
    if (beforeStop) beforeStop();
    screen_.suspend();
    input_.stopSelf();
    screen_.resume();
    if (afterStop) afterStop();
  }
  if (e.continued) screen_.continued();
  if (terminationPending_ >= 0 && !terminationThrown_) {
    terminationThrown_ = true;
    throw TerminationRequested{terminationPending_};
  }
}

}  // namespace qx
