#include "platform/tty/terminal_keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/os/terminal_signals.h"

namespace qx {
namespace {

using SteadyClock = std::chrono::steady_clock;

// How far a deadline may lie after a change of the picture for one wake-up
// to serve both.
constexpr auto kSharedWake = std::chrono::milliseconds(20);

// Milliseconds until t, rounded up so that a wait never ends just short of
// its deadline and comes back for a zero-length poll.
int millisUntil(SteadyClock::time_point t, SteadyClock::time_point now) {
  if (t <= now) return 0;
  auto us = std::chrono::duration_cast<std::chrono::microseconds>(t - now).count();
  long long ms = (us + 999) / 1000;
  return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
}

}  // namespace

TerminalKeyboard::TerminalKeyboard(TerminalScreen& screen, int fd) : screen_(screen), fd_(fd) {}

Key TerminalKeyboard::poll(double waitSeconds) {
  TimePoint deadline =
      SteadyClock::now() +
      std::chrono::microseconds(static_cast<long long>(std::max(0.0, waitSeconds) * 1e6));
  if (!pump(Until::key, &deadline)) return Key{};
  Key k = keys_.front();
  keys_.pop_front();
  return k;
}

int TerminalKeyboard::readChar() {
  pump(Until::key, nullptr);
  Key k = keys_.front();
  keys_.pop_front();
  return k.isExtended() ? 0 : k.code;
}

void TerminalKeyboard::discardPending() {
  pollfd p{inputOpen_ ? fd_ : -1, POLLIN, 0};
  while (inputOpen_ && ::poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR))) {
    readInput();
  }
  collectKeys();
  keys_.clear();
}

void TerminalKeyboard::armF10Trap(bool escapeToo) {
  trapArmed_ = true;
  trapFired_ = false;
  trapTakesEsc_ = escapeToo;
}

bool TerminalKeyboard::wait(double seconds) {
  if (trapArmed_ && trapFired_) return false;
  TimePoint deadline =
      SteadyClock::now() +
      std::chrono::microseconds(static_cast<long long>(std::max(0.0, seconds) * 1e6));
  pump(Until::trap, &deadline);
  return !(trapArmed_ && trapFired_);
}

bool TerminalKeyboard::pump(Until until, const TimePoint* deadline) {
  // The first round always looks at the terminal, so a poll without a wait
  // still sees what has been typed.
  for (bool first = true;; first = false) {
    handleSignals();
    // With the terminal gone and the program told to end, every read is Esc,
    // so whatever still asks for a key runs on to the normal end.
    if (!inputOpen_ && terminationThrown_ && keys_.empty()) {
      keys_.push_back(Key::character(ch::kEsc));
    }
    if (until == Until::key && !keys_.empty()) return true;
    if (until == Until::trap && trapArmed_ && trapFired_) return true;
    TimePoint now = SteadyClock::now();
    if (!first && deadline && now >= *deadline) return false;
    screen_.present();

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
    pollfd fds[2] = {{inputOpen_ ? fd_ : -1, POLLIN, 0}, {terminal_signals::wakeFd(), POLLIN, 0}};
    int ready = ::poll(fds, 2, timeout);
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) readInput();
    if (decoder_.pending() && SteadyClock::now() >= escDeadline_) decoder_.expire();
    collectKeys();
  }
}

void TerminalKeyboard::readInput() {
  char buf[256];
  ssize_t n = read(fd_, buf, sizeof buf);
  if (n > 0) {
    decoder_.feed(std::string_view(buf, static_cast<std::size_t>(n)));
    escDeadline_ = SteadyClock::now() + kEscDelay;
    return;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  // End of input or an error: the terminal has gone (a hang-up).
  inputOpen_ = false;
  if (terminationPending_ < 0) terminationPending_ = 0;
}

void TerminalKeyboard::collectKeys() {
  while (decoder_.hasKey()) {
    Key k = decoder_.take();
    if (keyLog_) keyLog_->write(keyName(k) + "\n");
    if (trapArmed_ && (k.isExtended(scan::kF10) || (trapTakesEsc_ && k.isCharacter(ch::kEsc)))) {
      trapFired_ = true;
    } else {
      keys_.push_back(k);
    }
  }
}

void TerminalKeyboard::handleSignals() {
  SignalEvents e = terminal_signals::take();
  if (e.terminate && terminationPending_ < 0) terminationPending_ = e.terminate;
  if (e.resize) screen_.resized();
  if (e.suspend) {
    if (beforeStop) beforeStop();
    screen_.suspend();
    terminal_signals::stopSelf();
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
