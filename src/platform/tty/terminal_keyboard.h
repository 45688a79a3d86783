// The keyboard of a real terminal: the Keyboard interface over the
// terminal's event loop, which every wait and key read goes through. Keys
// queue here until read.
//
// While the F10 trap is armed an F10 is not queued: it fires the trap and
// ends a running timed wait at once. Once the terminal has gone and the
// program was told to end, every read is Esc, so that whatever still asks
// for a key runs on to the normal end.
#pragma once

#include <deque>

#include "platform/keyboard.h"
#include "platform/os/log_file.h"
#include "platform/tty/event_loop.h"

namespace qx {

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
};

}  // namespace qx
