// Fakes of the event loop's devices for its tests and the keyboard's: a
// screen that notes each call, and a terminal on a clock of its own, whose
// bytes and signals come when the test says.
#pragma once

#include <algorithm>
#include <chrono>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/tty/event_loop.h"

namespace qx {

// Every call the loop makes on its devices, in order, as words.
using Calls = std::vector<std::string>;

struct FakeScreen : PresentedScreen {
  explicit FakeScreen(Calls& calls) : calls(calls) {}
  void present() override { calls.push_back("present"); }
  double secondsToNextChange() override { return nextChange; }
  void resized() override { calls.push_back("resized"); }
  void suspend() override { calls.push_back("suspend"); }
  void resume() override { calls.push_back("resume"); }
  void continued() override { calls.push_back("continued"); }

  Calls& calls;
  double nextChange = -1;
};

// A terminal on a clock of its own: a sleep ends at its timeout, or earlier
// when bytes or signals are due, and moves the clock to that moment.
struct FakeInput : LoopInput {
  struct Arrival {
    std::chrono::microseconds at;  // after the start
    std::string bytes;
    SignalEvents signals;
  };

  explicit FakeInput(Calls& calls) : calls(calls) {}

  bool wait(bool watchInput, int timeoutMs) override {
    waits.push_back(timeoutMs);
    if (waits.size() > 100) throw std::logic_error("the loop spins");
    auto readable = [&] { return watchInput && (!typed.empty() || closed); };
    if (readable()) return true;
    if (pendingSignals()) return false;  // the signal pipe is readable: no sleep
    EventLoop::TimePoint until = now + std::chrono::milliseconds(timeoutMs);
    if (!due.empty() && (timeoutMs < 0 || start + due.front().at <= until)) {
      now = std::max(now, start + due.front().at);
      typed += due.front().bytes;
      signals = due.front().signals;
      due.pop_front();
      return readable();
    }
    if (timeoutMs < 0) throw std::logic_error("the loop would sleep for ever");
    now = until;
    return false;
  }
  // A few bytes a read, as a terminal's bytes may come in pieces.
  Read read(std::string& bytes) override {
    if (typed.empty()) return closed ? Read::closed : Read::nothing;
    bytes = typed.substr(0, 4);
    typed.erase(0, 4);
    return Read::bytes;
  }
  SignalEvents takeSignals() override {
    SignalEvents e = signals;
    signals = {};
    return e;
  }
  void stopSelf() override { calls.push_back("stopped"); }

  bool pendingSignals() const {
    return signals.terminate || signals.resize || signals.suspend || signals.continued;
  }
  std::chrono::milliseconds elapsed() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now - start);
  }

  Calls& calls;
  EventLoop::TimePoint start{std::chrono::hours(1)};
  EventLoop::TimePoint now = start;
  std::string typed;  // what the terminal has to read now
  bool closed = false;
  SignalEvents signals;
  std::deque<Arrival> due;
  std::vector<int> waits;  // the timeout of every sleep, in milliseconds
};

}  // namespace qx
