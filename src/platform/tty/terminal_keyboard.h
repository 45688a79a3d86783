// The keyboard of a real terminal: the Keyboard interface over the
// terminal's event loop, which every wait and key read goes through. Keys
// queue here until read.
//
// While the F10 trap is armed an F10 is not queued: it fires the trap and
// ends a running timed wait at once. Once the terminal has gone and the
// program was told to end, every read is Esc, so that whatever still asks
// for a key runs on to the normal end.
//
// While the keys are shut (the terminal shows the size notice instead of the
// calendar), no key reaches the program, since the user cannot see what it
// would do: Esc ends it, wherever it is, and any other key is refused and
// dropped. Time goes on meanwhile: the clock, the alarm and the idle time
// that starts the screen saver.
#pragma once

#include <deque>
#include <functional>
#include <utility>

#include "platform/keyboard.h"
#include "platform/os/log_file.h"
#include "platform/tty/event_loop.h"

namespace qx {

// Esc while the keys are shut: the program ends as Esc on the main screen
// ends it.
struct QuitRequested {};

class TerminalKeyboard : public Keyboard {
 public:
  // Takes the loop's keys.
  explicit TerminalKeyboard(EventLoop& loop);

  Key poll(double waitSeconds = 0.0) override;
  int readChar() override;
  void discardPending() override;
  void armF10Trap(bool escapeToo) override;
  void disarmF10Trap() override { trapArmed_ = false; }
  bool f10TrapFired() override { return trapFired_; }

  bool wait(double seconds) override;

  // Each decoded key's name, one a line (a debugging aid for terminals).
  void setKeyLog(LogFile* log) { keyLog_ = log; }
  // Asked of every key as it comes: whether the keys are shut, and what a
  // refused key sounds.
  void shutKeysWhile(std::function<bool()> shut, std::function<void()> refuse) {
    shut_ = std::move(shut);
    refuse_ = std::move(refuse);
  }

 private:
  EventLoop::TimePoint after(double seconds) const;
  void take(Key k);
  // What a wait or a read asks each round: the Esc once the terminal has
  // gone, then whether a key is there or the trap fired.
  void leadToEnd();
  bool keyReady();
  bool trapFired();

  EventLoop& loop_;
  std::deque<Key> keys_;
  bool trapArmed_ = false;
  bool trapFired_ = false;
  bool trapTakesEsc_ = false;
  LogFile* keyLog_ = nullptr;
  std::function<bool()> shut_;
  std::function<void()> refuse_;
};

}  // namespace qx
