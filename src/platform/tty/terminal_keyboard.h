// The keyboard of a real terminal. Every wait of the program ends up here:
// the screen is presented, then one poll() sleeps on the terminal and the
// signal pipe until a byte, a signal or the deadline comes, so an idle
// calendar wakes only when its caller asked to. Bytes go through the key
// decoder; keys queue until read.
//
// While the F10 trap is armed an F10 is not queued: it fires the trap and
// ends a running timed wait at once. SIGTERM, SIGHUP, SIGINT, SIGQUIT and a
// terminal that went away make the next wait throw TerminationRequested
// (once); a window change, a stop and a continue are handled here.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <vector>

#include "platform/keyboard.h"
#include "platform/os/log_file.h"
#include "platform/tty/key_decoder.h"
#include "platform/tty/terminal_screen.h"

namespace qx {

class TerminalKeyboard : public Keyboard {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  TerminalKeyboard(TerminalScreen& screen, int fd);

  Key poll(double waitSeconds = 0.0) override;
  int readChar() override;
  void discardPending() override;
  void armF10Trap(bool escapeToo) override;
  void disarmF10Trap() override { trapArmed_ = false; }
  bool f10TrapFired() override { return trapFired_; }

  bool wait(double seconds) override;

  // The terminal's own key strings, read before the built-in dialects; set
  // before the first read.
  void setKeyStrings(std::vector<KeyString> strings) { decoder_ = KeyDecoder(std::move(strings)); }
  // Each decoded key's name, one a line (a debugging aid for terminals).
  void setKeyLog(LogFile* log) { keyLog_ = log; }
  // Run around a stop of the whole program (Ctrl-Z from outside).
  std::function<void()> beforeStop, afterStop;

 private:
  enum class Until { key, trap };
  // Reads and handles input and signals until the condition holds or the
  // deadline passes; true when the condition holds.
  bool pump(Until until, const TimePoint* deadline);
  void readInput();
  void collectKeys();
  void handleSignals();

  TerminalScreen& screen_;
  int fd_;
  bool inputOpen_ = true;
  KeyDecoder decoder_;
  TimePoint escDeadline_{};
  std::deque<Key> keys_;
  bool trapArmed_ = false;
  bool trapFired_ = false;
  bool trapTakesEsc_ = false;
  int terminationPending_ = -1;  // a signal number or 0 (closed); -1 none
  bool terminationThrown_ = false;
  LogFile* keyLog_ = nullptr;
};

}  // namespace qx
